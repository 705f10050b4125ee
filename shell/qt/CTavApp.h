#pragma once

namespace tav::qt {

// The application: reads the command line, installs the screen services and
// the media layer, creates the frame (which shows the splash) and runs the
// event loop until the frame is closed.
class CTavApp {
  public:
    static int Run(int argc, char** argv);

    // False when the program was started embedded or for automation
    // ("-Embedding", "-Automation") or with "--no-splash".
    static bool ShowSplashFromArguments(int argc, char** argv);
};

}  // namespace tav::qt

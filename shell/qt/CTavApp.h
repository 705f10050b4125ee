#pragma once

#include <memory>

namespace tav::qt {

class CMainFrame;
class QtUiServices;

// The application: reads the command line, starts the media layer, installs
// the screen services, creates the frame (which shows the splash), attaches
// the video window and runs the event loop until the frame is closed.
class CTavApp {
  public:
    static int Run(int argc, char** argv);

    // False when the program was started embedded or for automation
    // ("-Embedding", "-Automation") or with "--no-splash".
    static bool ShowSplashFromArguments(int argc, char** argv);

    // Installs Qt's own Japanese translations (qtbase_ja) so the standard
    // dialogs and buttons speak the program's language whatever the
    // system's locale. False when they are not installed.
    static bool LoadQtTranslations();

    // The running program's windows and services, put together in start-up
    // order: screen services, frame, video window, the video commands and
    // the still step of the view timer. Destroying it closes the frame
    // (disconnecting a live link) before the services go.
    struct Program {
        Program();
        ~Program();
        std::unique_ptr<QtUiServices> ui;
        std::unique_ptr<CMainFrame> frame;
        bool withVideo = false;
    };

    // Builds the program; `withVideo` attaches the GStreamer video window
    // (the media layer must have been started).
    static std::unique_ptr<Program> Create(bool withVideo);
};

}  // namespace tav::qt

#include "shell/qt/CTavApp.h"

#include <QApplication>
#include <cstring>

#include "shell/message_services.h"
#include "shell/qt/CMainFrame.h"

namespace tav::qt {

bool CTavApp::ShowSplashFromArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        for (const char* quiet :
             {"-Embedding", "/Embedding", "-Automation", "/Automation", "--no-splash"}) {
            if (std::strcmp(argv[i], quiet) == 0) return false;
        }
    }
    return true;
}

int CTavApp::Run(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tavrin"));
    CMainFrame frame;
    frame.show();
    const int code = app.exec();
    SetUiServices(nullptr);
    return code;
}

}  // namespace tav::qt

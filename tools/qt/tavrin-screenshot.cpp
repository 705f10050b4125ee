// tavrin-screenshot: starts the program in a program folder, connects (F1),
// lets the live bar and the camera picture fill for a few seconds and saves
// the frame window as a PNG picture. Used for the README's picture; run it
// under a display (or xvfb-run).
//
//   tavrin-screenshot PROGRAM_FOLDER OUTPUT.png [SECONDS]

#include <unistd.h>

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CSplashWnd.h"
#include "shell/qt/CTavApp.h"
#include "shell/qt/media_composition.h"
#include "shell/qt/video_window.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tavrin-screenshot PROGRAM_FOLDER OUTPUT.png [SECONDS]\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 5;
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    QApplication app(argc, argv);
    tav::qt::CSplashWnd::EnableSplashScreen(false);
    tav::qt::InitializeMediaLayerOrExit();
    auto program = tav::qt::CTavApp::Create(true);
    program->frame->show();
    int status = 1;
    QTimer::singleShot(1000, [&] { tav::RunCommand(tav::kCmdConnect); });
    QTimer::singleShot((1 + seconds) * 1000, [&] {
        const QPixmap picture = program->frame->grab();
        status = picture.save(output) ? 0 : 1;
        if (status != 0) std::fprintf(stderr, "cannot write %s\n", argv[2]);
        program->frame->close();
        app.quit();
    });
    app.exec();
    program.reset();
    return status;
}

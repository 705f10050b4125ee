/*
 * Starts the program and tears it down in a fixed order. Run creates the QApplication, installs
 * Qt's Japanese translations, decides on the splash from the arguments and starts the media layer.
 * Create then installs the screen services, the command hooks, the monitor painters and the still
 * timer step before it builds the frame and attaches the video window. A Program owns the services
 * and the frame, and its destructor undoes Create in reverse order.
 */
#include "shell/qt/CTavApp.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstring>

#include "base/message_services.h"
#include "review/qt/monitor_view.h"
#include "shell/commands.h"
#include "shell/crash_handler.h"
#include "shell/frame_link.h"
#include "shell/graph_commands.h"
#include "shell/monitor_commands.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CSplashWnd.h"
#include "shell/qt/CTavView.h"
#include "shell/qt/graph_view.h"
#include "shell/qt/media_composition.h"
#include "shell/qt/qt_ui_services.h"
#include "shell/video_commands.h"
#include "state/display_state.h"
#include "state/program_folder.h"
#include "video/video_engine.h"

namespace tav::qt {

CTavApp::Program::Program() = default;

CTavApp::Program::~Program() {
    // The video ends before the windows go: a recording is finished, and no
    // media thread can reach a window that is gone.
    if (withVideo) ShutDownVideo();
    // Destroyed before SetUiServices(nullptr) and before ui itself, since the services were given
    // the frame as their parent window.
    frame.reset();
    SetVideoEngine(nullptr);
    ClearCommandHooks();
    CTavView::ClearTimerSteps();
    SetUiServices(nullptr);
}

// Checks every argument after the program name; an exact, case-sensitive match of any of the five
// switches turns the splash off.
bool CTavApp::ShowSplashFromArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        for (const char* quiet :
             {"-Embedding", "/Embedding", "-Automation", "/Automation", "--no-splash"}) {
            if (std::strcmp(argv[i], quiet) == 0) return false;
        }
    }
    return true;
}

std::unique_ptr<CTavApp::Program> CTavApp::Create(bool withVideo) {
    auto program = std::make_unique<Program>();
    program->ui = std::make_unique<QtUiServices>();
    SetUiServices(program->ui.get());
    // Clearing first means repeated Create calls do not register each hook twice; the timer steps
    // are cleared the same way.
    ClearCommandHooks();
    AddCommandHook(kVideoCommandHook);
    AddCommandHook(kGraphCommandHook);
    InstallGraphView();
    AddCommandHook(kMonitorCommandHook);
    // Both monitor modes share one painter.
    CTavView::SetModePainter(kViewMonitor, PaintMonitorView);
    CTavView::SetModePainter(kViewMonitorPending, PaintMonitorView);
    CTavView::ClearTimerSteps();
    CTavView::AddTimerStep(RunPendingStill);
    program->frame = std::make_unique<CMainFrame>();
    program->ui->SetParentWindow(program->frame.get());
    if (withVideo) {
        program->withVideo = true;
        AttachVideoWindow(program->frame.get());
        LayOutFrameNow();
    }
    return program;
}

bool CTavApp::LoadQtTranslations() {
    if (QCoreApplication::instance() == nullptr) return false;
    // Parented to the application, so a translator that loads lives as long as the application
    // does; one that fails is deleted at once.
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Tries file names built from qtbase, "_" and the Japanese locale in Qt's own translations
    // folder, whatever the system locale is.
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

int CTavApp::Run(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tavrin"));
    LoadQtTranslations();
    // Decided before Create, because the frame shows the splash while it is built.
    CSplashWnd::EnableSplashScreen(ShowSplashFromArguments(argc, argv));
    InitializeMediaLayerOrExit();
    std::unique_ptr<Program> program = Create(true);
    // The program folder is known now (the frame's start-up): report a crash
    // of the last run, then keep the record of this one ready.
    if (!ProgramFolder.path.empty()) {
        ReportRecordedCrash(ProgramFolder.path);
        InstallCrashHandler(ProgramFolder.path);
    }
    program->frame->show();
    const int code = app.exec();
    // Destroyed while app still exists, since Qt widgets must go before their QApplication.
    program.reset();
    return code;
}

}  // namespace tav::qt

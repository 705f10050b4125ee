// The program as it starts: CTavApp::Create in the folder it was started
// in, with no program folder known beforehand. The access lock of that
// folder greys its commands everywhere; the close box and a second F4 while
// F4 waits for the link start nothing in its middle; the exit command
// closes the frame; the arguments that start the program without a splash.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <memory>

#include "base/error_log.h"
#include "base/message_services.h"
#include "shell/access_lock_file.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CSplashWnd.h"
#include "shell/qt/CTavApp.h"
#include "shell/qt/command_actions.h"
#include "state/program_folder.h"
#include "state/shared_state.h"
#include "tests/test_support.h"

namespace tav::qt {
namespace {

class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSharedState();
        ResetMessageServices();
        SetProgramFolder("");  // nothing known before the program starts
        std::filesystem::current_path(folder_.path());
    }
    void TearDown() override {
        program_.reset();
        CSplashWnd::EnableSplashScreen(true);
        std::filesystem::current_path(std::filesystem::temp_directory_path());  // ours goes
        SetProgramFolder("");
        ResetSharedState();
        ResetMessageServices();
    }

    // CTavApp::Run without the media layer and the event loop.
    void Start() {
        const char* argv[] = {"tavrin", "--no-splash"};
        CSplashWnd::EnableSplashScreen(
            CTavApp::ShowSplashFromArguments(2, const_cast<char**>(argv)));
        program_ = CTavApp::Create(false);
        Frame().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    }
    CMainFrame& Frame() { return *program_->frame; }
    void Key(Qt::Key key) {
        QTest::keyClick(&Frame(), key);
        QApplication::processEvents();
    }

    test::TempFolder folder_;
    std::unique_ptr<CTavApp::Program> program_;
};

TEST_F(StartupTest, TheStartFolderLocksItsCommandsInMenuKeyAndButton) {
    std::string flags(kAccessLockFileSize, '\0');
    flags[15 * 4] = 1;  // group 16, 画面切り替え: the camera display 32828
    test::WriteBytes(folder_.File(kAccessLockFileName), flags);
    Start();
    EXPECT_EQ(ProgramFolder.path, std::filesystem::canonical(folder_.path()).string());
    EXPECT_EQ(AccessLock.lockFlags[15], 1);

    SetViewMode(kViewDataList);
    Frame().Tick(kCycleTimerHalf);
    QAction* button = Frame().actions()->Action(kCmdCameraDisplay);
    QAction* entry = Frame().actions()->MenuEntry(kCmdCameraDisplay);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(entry->isEnabled());
    QWidget* toolButton = Frame().toolbar()->widgetForAction(button);
    ASSERT_NE(toolButton, nullptr);
    EXPECT_FALSE(toolButton->isEnabled());

    Key(Qt::Key_F3);
    QTest::mouseClick(toolButton, Qt::LeftButton);
    entry->trigger();
    button->trigger();
    QApplication::processEvents();
    EXPECT_EQ(DisplayState.viewMode, kViewDataList) << "locked: key, button and menu do nothing";

    // The same key with the lock open.
    AccessLock.unlocked = 1;
    Frame().Tick(kCycleTimerHalf);
    EXPECT_TRUE(entry->isEnabled());
    Key(Qt::Key_F3);
    EXPECT_EQ(DisplayState.viewMode, kViewLiveCamera);
}

TEST_F(StartupTest, AShortLockFileIsLoggedInTheStartFolder) {
    test::WriteBytes(folder_.File(kAccessLockFileName), std::string(10, '\1'));
    Start();
    for (int32_t flag : AccessLock.lockFlags) EXPECT_EQ(flag, 0);
    EXPECT_NE(test::ReadBytes(folder_.File(kErrorLogName)).find(kAccessLockFileName),
              std::string::npos);
}

// F4 waits a second for the link; the close box and F4 again, pressed in
// that second, start nothing in its middle. The frame closes when F4 is done.
TEST_F(StartupTest, CloseAndASecondF4DuringTheDisconnectWait) {
    Start();
    LinkState.LinkConnected = 1;
    LinkState.LinkReady = 1;
    Frame().Tick(kCycleTimerHalf);
    ASSERT_TRUE(Frame().actions()->Action(kCmdDisconnect)->isEnabled());

    bool fired = false, runningDuringWait = false, visibleAfterClose = false;
    int connectedAfterClose = -1, connectedAfterSecondF4 = -1;
    QTimer::singleShot(200, &Frame(), [&] {
        fired = true;
        runningDuringWait = CommandRunning();
        Frame().close();
        visibleAfterClose = Frame().isVisible();
        connectedAfterClose = LinkState.LinkConnected;
        QTest::keyClick(&Frame(), Qt::Key_F4);
        connectedAfterSecondF4 = LinkState.LinkConnected;
    });
    Key(Qt::Key_F4);
    ASSERT_TRUE(fired) << "the timer fires inside F4's wait";
    EXPECT_TRUE(runningDuringWait);
    EXPECT_TRUE(visibleAfterClose) << "the close waits for F4";
    EXPECT_EQ(connectedAfterClose, 1) << "no disconnect inside the disconnect";
    EXPECT_EQ(connectedAfterSecondF4, 1) << "no second F4 inside the first";
    EXPECT_EQ(LinkState.LinkConnected, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Frame().isVisible(); }, 2000))
        << "the frame closes once F4 is done";
}

TEST_F(StartupTest, TheExitMenuEntryClosesTheFrame) {
    Start();
    QAction* exit = Frame().actions()->MenuEntry(kCmdExit);
    ASSERT_NE(exit, nullptr);
    ASSERT_TRUE(exit->isEnabled());
    exit->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Frame().isVisible(); }, 2000));
}

TEST(SplashArgumentsTest, TheQuietArgumentsStartWithoutASplash) {
    const struct {
        std::vector<const char*> args;
        bool splash;
    } cases[] = {
        {{"tavrin"}, true},
        {{"tavrin", "--no-splash"}, false},
        {{"tavrin", "-Embedding"}, false},
        {{"tavrin", "/Embedding"}, false},
        {{"tavrin", "-Automation"}, false},
        {{"tavrin", "/Automation"}, false},
        {{"tavrin", "data.DAT", "--no-splash"}, false},
        {{"tavrin", "--splash"}, true},
        {{"tavrin", "-embedding"}, true},
        {{"--no-splash"}, true},  // the program's own name is no argument
    };
    for (const auto& c : cases) {
        std::vector<char*> argv;
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        EXPECT_EQ(CTavApp::ShowSplashFromArguments(static_cast<int>(argv.size()), argv.data()),
                  c.splash)
            << c.args.back();
    }
}

}  // namespace
}  // namespace tav::qt

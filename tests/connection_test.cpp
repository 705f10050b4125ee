#include "comm/connection.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "shell/commands.h"
#include "state/live_data.h"
#include "tests/terminal_link_fixture.h"

namespace tav {
namespace {

using test::TerminalLinkTest;

// Waits (up to five seconds) until `LinkReady` is raised again.
bool WaitForReady() {
    for (int i = 0; i < 500 && LinkState.LinkReady == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return LinkState.LinkReady != 0;
}

TEST_F(TerminalLinkTest, DirectLineConnectsPollsAndDisconnects) {
    SetTerminalPortOpening(true);
    LinkState.connectionType = kLineDirect;

    Connect();

    EXPECT_EQ(LinkState.LinkConnected, 1);
    EXPECT_EQ(LinkState.LinkReady, 1);
    EXPECT_EQ(LinkState.LinkBusy, 0);
    EXPECT_EQ(LinkState.DataTerminalPort, kTerminalPort);
    EXPECT_EQ(LinkState.GpsPort, -1);
    EXPECT_EQ(ui_.workerDialogs, std::vector<std::string>{"通信回線接続中．．．"});
    ASSERT_EQ(ui_.boxes.size(), 1u);  // the GPS port has no device
    EXPECT_EQ(ui_.boxes[0].text, "GPSの接続に失敗しました。\r\n通信ポートを確認してください。");
    EXPECT_EQ(ui_.boxes[0].icon, BoxIcon::Exclamation);
    EXPECT_EQ(terminal_.Received(), std::vector<std::string>{"CONNECT"});

    // Two polls: the second hands the first one's record to the processing.
    Poll();
    const std::string first(LiveData.Snapshot().lineBuffer.data());
    EXPECT_EQ(first.size(), 77u);
    Poll();
    EXPECT_EQ(std::string(LiveData.Snapshot().timeText.data()), first.substr(0, 19));
    EXPECT_GE(terminal_.CountReceived("TEST"), 2);

    Disconnect();
    EXPECT_EQ(LinkState.LinkConnected, 0);
    EXPECT_EQ(LinkState.LinkReady, 0);
    EXPECT_EQ(LinkState.DataTerminalPort, -1);
    EXPECT_FALSE(IsPortOpen(kTerminalPort));
    EXPECT_EQ(ReceivedAtLeast(1).back(), "+");
}

TEST_F(TerminalLinkTest, LiveDirectLineLeavesTheTerminalPortClosed) {
    LinkState.connectionType = kLineDirect;
    ui_.cancelDialogs = {true};
    Connect();
    EXPECT_FALSE(IsPortOpen(kTerminalPort));
    EXPECT_EQ(LinkState.DataTerminalPort, -1);
}

TEST_F(TerminalLinkTest, ConnectWhileConnectedDoesNothing) {
    LinkState.connectionType = kLineDirect;
    LinkState.LinkConnected = 1;
    Connect();
    EXPECT_TRUE(ui_.workerDialogs.empty());
    EXPECT_TRUE(ui_.boxes.empty());
    EXPECT_EQ(LinkState.LinkReady, 0);
}

TEST_F(TerminalLinkTest, LineTypesOutsideOneToFourAreRefused) {
    for (int16_t type : {int16_t{0}, int16_t{5}, int16_t{-1}}) {
        ui_.boxes.clear();
        LinkState.connectionType = type;
        Connect();
        ASSERT_EQ(ui_.boxes.size(), 1u) << type;
        EXPECT_EQ(ui_.boxes[0].text, "回線接続  エラー");
        EXPECT_TRUE(ui_.workerDialogs.empty());
        EXPECT_EQ(LinkState.LinkConnected, 0);
        EXPECT_EQ(LinkState.LinkReady, 0);
        EXPECT_FALSE(IsPortOpen(kTerminalPort));
    }
}

TEST_F(TerminalLinkTest, CancelOfTheConnectDialogEndsTheConnect) {
    SetTerminalPortOpening(true);
    LinkState.connectionType = kLineDirect;
    ui_.cancelDialogs = {true};

    const auto start = std::chrono::steady_clock::now();
    Connect();
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(LinkState.LinkConnected, 0);
    EXPECT_EQ(LinkState.LinkReady, 0);
    EXPECT_FALSE(IsPortOpen(kTerminalPort));
    EXPECT_EQ(ui_.workerDialogs.size(), 1u);  // no second attempt
    ASSERT_EQ(ui_.boxes.size(), 1u);          // only the GPS warning
    EXPECT_EQ(terminal_.CountReceived("CONNECT"), 0);
    EXPECT_LT(elapsed, std::chrono::seconds(3));  // the 1 s goodbye, no handshake
}

// The program leaves after a direct-line connect that failed or was
// cancelled: no thread of the link is left running or unjoined (an unjoined
// one ends the program with std::terminate, SIGABRT, instead of exit code 0).
TEST_F(TerminalLinkTest, LeavingAfterAFailedOrCancelledConnectEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool cancel : {false, true}) {
        EXPECT_EXIT(
            {
                SetTerminalPortOpening(true);
                // Failed: the terminal's port has no device; cancelled: the
                // port opens and the connect dialog is cancelled.
                if (!cancel)
                    test::WriteBytes(File("devices.txt"), "COM3=" + File("nothing") + "\r\n");
                LinkState.connectionType = kLineDirect;
                ui_.cancelDialogs = {cancel};
                Connect();
                if (LinkState.LinkConnected != 0) std::_Exit(3);
                StartPollIfReady();  // the frame's cycle goes on ticking
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                StartPollIfReady();
                DisconnectLink();  // what the frame does when it closes
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "")
            << (cancel ? "cancelled" : "failed");
    }
}

TEST_F(TerminalLinkTest, MonitorLineHoldsLinkBusyWhileAcquisitionRuns) {
    LinkState.connectionType = kLineMonitor;
    ui_.cancelDialogs = {true};  // the monitor line does not look at Cancel

    Connect();

    EXPECT_EQ(LinkState.LinkConnected, 1);
    EXPECT_EQ(LinkState.LinkReady, 1);
    EXPECT_EQ(LinkState.LinkBusy, 1);
    EXPECT_EQ(LinkState.DataTerminalPort, -1);

    // An operator command comes and goes; the acquisition keeps the link.
    EXPECT_EQ(AcquireLink(false), 0);
    ReleaseLink();
    EXPECT_EQ(LinkState.LinkBusy, 1);
    StartPollIfReady();
    EXPECT_EQ(LinkState.LinkReady, 1);  // no TEST poll beside the acquisition

    Disconnect();
    EXPECT_EQ(LinkState.LinkBusy, 0);
    EXPECT_EQ(LinkState.LinkReady, 0);
    EXPECT_EQ(LinkState.LinkConnected, 0);
    EXPECT_TRUE(terminal_.Received().empty());
}

TEST_F(TerminalLinkTest, FailedPollReconnectsToTheTerminal) {
    SetTerminalPortOpening(true);
    OpenConnectedTerminal();
    terminal_.Script("TEST", {"GARBLED"});

    StartPollIfReady();
    ASSERT_TRUE(WaitForReady());
    JoinPollThread();

    EXPECT_EQ(LinkState.LinkConnected, 1);
    EXPECT_TRUE(IsPortOpen(kTerminalPort));
    EXPECT_EQ(ui_.workerDialogs.size(), 1u);
    EXPECT_TRUE(ErrorLogHas("通信障害(TEST受信文字)  エラー"));
    const std::vector<std::string> received = terminal_.Received();
    ASSERT_GE(received.size(), 3u);
    EXPECT_EQ(received[1], "+");
    EXPECT_EQ(received.back(), "CONNECT");
}

}  // namespace
}  // namespace tav

/*
 * Tests the terminal link: choosing a record format from a line's length, sorting poll replies,
 * and operator commands run against the simulated terminal of TerminalLinkTest. Each fixture test
 * opens a connected terminal and queues the terminal's answer lines for a command prefix with
 * terminal_.Script, where a second Script for the same prefix answers the next send of it. It then
 * runs Poll or a command and checks what the terminal received, the LinkState flags, the line
 * stored in LiveData and the dialogs, questions and message boxes recorded in ui_.
 */
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "comm/collection_transfer.h"
#include "comm/operator_commands.h"
#include "recording/record_line.h"
#include "state/live_data.h"
#include "tests/terminal_link_fixture.h"

namespace tav {
namespace {

using test::TerminalLinkTest;

// Builds a simulated record line from a time stamp and a length; the lengths from the known-format
// table make a record, while 76 and 78 make a bad length.
std::string Record(const std::string& stamp, std::size_t length) {
    return sim::TerminalSim::RecordLine(stamp, length);
}

std::string StoredLine() {
    // The stored line is read from a snapshot of LiveData, up to the first NUL in its line buffer.
    const LiveValues live = LiveData.Snapshot();
    return std::string(live.lineBuffer.data());
}

TEST(RecordFormatTest, LengthSelectsTheChannelCount) {
    struct Case {
        std::size_t length;
        int channels;
        bool known;
    };
    // The seven known lengths give 7 to 28 channels; any other length, 0 included, gives 12
    // channels with known false.
    const Case cases[] = {{51, 7, true},    {62, 10, true},  {77, 12, true},  {87, 15, true},
                          {102, 18, true},  {142, 26, true}, {189, 28, true}, {78, 12, false},
                          {190, 12, false}, {0, 12, false}};
    for (const Case& c : cases) {
        const RecordFormat format = RecordFormatOfLength(c.length);
        EXPECT_EQ(format.channels, c.channels) << c.length;
        EXPECT_EQ(format.known, c.known) << c.length;
    }
}

TEST(PollReplyTest, ClassifiesTheReply) {
    struct Case {
        std::string line;
        char last;
        PollReply kind;
        char digit;
    };
    // A record is accepted only when its seconds digit differs from `last`, and that digit is
    // returned; every other kind returns '\0'. A stamp with a two-digit year is still a record.
    const std::vector<Case> cases = {
        {Record("2024/05/01 12:34:56,", 77), '5', PollReply::Record, '6'},
        {Record("24/05/01 12:34:57,", 189), '5', PollReply::Record, '7'},
        {Record("2024/05/01 12:34:56,", 77), '6', PollReply::SameSecond, '\0'},
        {Record("2024/05/01 12:34:56,", 76), '5', PollReply::BadLength, '\0'},
        {"12/4", '5', PollReply::BadLength, '\0'},  // too short to hold the seconds
        {"???", '5', PollReply::Skip, '\0'},
        {"OK", '5', PollReply::NoDate, '\0'},
        {"", '5', PollReply::NoDate, '\0'},
    };
    for (const Case& c : cases) {
        const PollReplyCheck check = CheckPollReply(c.line, c.last);
        EXPECT_EQ(check.kind, c.kind) << c.line;
        EXPECT_EQ(check.secondDigit, c.digit) << c.line;
    }
}

TEST_F(TerminalLinkTest, PollAsksAgainWhileTheSecondsDigitRepeats) {
    OpenConnectedTerminal();
    SetLastSecondDigit('6');
    const std::string repeated = Record("2024/05/01 12:34:56,", 77);
    const std::string fresh = Record("2024/05/01 12:34:57,", 77);
    terminal_.Script("TEST", {"???", repeated});
    terminal_.Script("TEST", {fresh});

    Poll();

    EXPECT_EQ(terminal_.CountReceived("TEST"), 2);
    EXPECT_EQ(LastSecondDigit(), '7');
    EXPECT_EQ(StoredLine(), fresh);
    EXPECT_EQ(LinkState.LinkReady, 1);
    EXPECT_EQ(LinkState.LinkConnected, 1);
}

TEST_F(TerminalLinkTest, PollKeepsRecordsOfEveryYearFormAndSetsTheFieldCount) {
    struct Case {
        std::string line;
        int fields;
        char digit;
    };
    const std::vector<Case> cases = {
        {Record("2024/05/01 12:34:51,", 77), 12, '1'},
        {Record("24/05/01 12:34:52,", 189), 28, '2'},
        {Record("2024/05/01 12:34:53,", 51), 7, '3'},
    };
    OpenConnectedTerminal();
    // Each poll keeps the line and sets the field count from its length: 77 gives 12, 189 gives
    // 28, 51 gives 7.
    for (const Case& c : cases) {
        terminal_.Script("TEST", {c.line});
        Poll();
        EXPECT_EQ(StoredLine(), c.line);
        EXPECT_EQ(recordFieldCount, c.fields);
        EXPECT_EQ(LastSecondDigit(), c.digit);
    }
}

TEST_F(TerminalLinkTest, NextPollHandsThePreviousRecordToTheProcessing) {
    OpenConnectedTerminal();
    terminal_.Script("TEST", {Record("2024/05/01 12:34:51,", 77)});
    terminal_.Script("TEST", {Record("2024/05/01 12:34:52,", 77)});
    // The processing lags one poll: after the first poll the time text is still empty, and the
    // second poll hands on the first record's time.
    Poll();
    EXPECT_EQ(std::string(LiveData.Snapshot().timeText.data()), "");
    Poll();
    EXPECT_EQ(std::string(LiveData.Snapshot().timeText.data()), "2024/05/01 12:34:51");
}

TEST_F(TerminalLinkTest, BadPollReplyIsLoggedAndItsReconnectCanBeCancelled) {
    struct Case {
        std::string reply;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {Record("2024/05/01 12:34:51,", 78), "通信障害(TEST受信文字列長)  エラー"},
        {"NO DATE HERE", "通信障害(TEST受信文字)  エラー"},
    };
    for (const Case& c : cases) {
        OpenConnectedTerminal();
        terminal_.Script("TEST", {c.reply});
        // Cancelling the reconnect dialog leaves the link down and the port closed, with the
        // connect dialog as the last worker dialog.
        ui_.cancelDialogs = {true};
        Poll();
        EXPECT_TRUE(ErrorLogHas(c.logged)) << c.logged;
        EXPECT_EQ(LinkState.LinkConnected, 0);
        EXPECT_EQ(LinkState.LinkReady, 0);
        EXPECT_EQ(StoredLine(), "");
        EXPECT_FALSE(IsPortOpen(kTerminalPort));
        EXPECT_EQ(ui_.workerDialogs.back(), kConnectDialogText);
    }
    // The offending line follows (its start fills the entry's first slot).
    EXPECT_TRUE(ErrorLogHas(Record("2024/05/01 12:34:51,", 78).substr(0, 40)));
}

TEST_F(TerminalLinkTest, MeasurementModeStopsAtTheFirstReplyThatIsNotOk) {
    // Channels 12 to 27 get modes 0, 1, 2, 0, … and each is sent as "SET=n,mode" with n from 1;
    // the terminal answers "NG" to the third, so sending stops there.
    for (int i = 0; i < 16; ++i) currentSite.channels[12 + i].measurementMode = int16_t(i % 3);
    OpenConnectedTerminal();
    terminal_.Script("SET=3,", {"NG"});

    EXPECT_EQ(MeasurementModeCommand(), -1);

    EXPECT_EQ(terminal_.CountReceived("SET="), 3);
    const std::vector<std::string> received = terminal_.Received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0], "SET=1,0");
    EXPECT_EQ(received[1], "SET=2,1");
    EXPECT_EQ(received[2], "SET=3,2");
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, kCommandFailedText);
    EXPECT_EQ(ui_.questions, std::vector<std::string>{kLinkQuestionText});
    // The failure path still releases the link: LinkBusy is back to 0.
    EXPECT_EQ(LinkState.LinkBusy, 0);
}

TEST_F(TerminalLinkTest, MeasurementModeAnsweredOkThroughoutSendsAllSixteen) {
    OpenConnectedTerminal();
    EXPECT_EQ(MeasurementModeCommand(), 0);
    EXPECT_EQ(terminal_.CountReceived("SET="), 16);
    // The sixteenth send is "SET=16,0", so every channel's mode was sent in order.
    EXPECT_EQ(terminal_.Received().back(), "SET=16,0");
    EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(TerminalLinkTest, FullCollectionEndsAtTheLineBeginningWithE) {
    OpenConnectedTerminal();
    const std::string first = Record("2024/05/01 10:00:00,", 77);
    const std::string second = Record("24/05/01 11:00:00,", 77);
    const std::string third = Record("2024/05/01 12:00:00,", 77);
    terminal_.Script("DATA", {"???", first, "NOT A RECORD", Record("2024/05/01 10:30:00,", 78),
                              second, "", third, "E", Record("2024/05/01 13:00:00,", 77)});
    std::vector<std::string> stored;

    const int result = FullCollectionCommand([&](const std::vector<std::string>& lines) {
        stored = lines;
        return true;
    });

    EXPECT_EQ(result, kTransferDone);
    EXPECT_EQ(stored, (std::vector<std::string>{first, second, third}));
    EXPECT_EQ(ui_.shownLines, stored);
    EXPECT_EQ(ui_.workerDialogs, std::vector<std::string>{kTransferDialogText});
    const std::vector<std::string> received = ReceivedAtLeast(2);
    ASSERT_GE(received.size(), 2u);
    // A day is 24 hours here: the full collection asks for 5 × 24 = 120, the day collection below
    // for 24.
    EXPECT_EQ(received[0], "DATA 120");  // five days
    EXPECT_EQ(received[1], "CONNECT");
    EXPECT_EQ(LinkState.LinkConnected, 1);
    EXPECT_EQ(LinkState.LinkBusy, 0);
}

TEST_F(TerminalLinkTest, CancelledCollectionStopsTheTerminalAndKeepsTheLink) {
    // With oldTerminal set, the day collection sends "DAY-DATA" instead of "DATA 24", and a cancel
    // then sends "STOP" while the link stays connected.
    currentSite.tail.oldTerminal = 1;
    OpenConnectedTerminal();
    ui_.cancelDialogs = {true};
    bool sinkCalled = false;

    const int result = DayCollectionCommand([&](const std::vector<std::string>&) {
        sinkCalled = true;
        return true;
    });

    EXPECT_EQ(result, kTransferCancelled);
    EXPECT_FALSE(sinkCalled);
    EXPECT_EQ(ReceivedAtLeast(2), (std::vector<std::string>{"DAY-DATA", "STOP"}));
    EXPECT_EQ(LinkState.LinkConnected, 1);
}

TEST_F(TerminalLinkTest, FileWriteFailureIsShown) {
    OpenConnectedTerminal();
    // A sink that fails to write still ends the transfer as done, but a file-creation error box is
    // shown.
    EXPECT_EQ(DayCollectionCommand([](const std::vector<std::string>&) { return false; }),
              kTransferDone);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "データファイル作成  エラー");
    EXPECT_EQ(terminal_.Received().front(), "DATA 24");
}

TEST_F(TerminalLinkTest, FanOnWhileOnSwitchesTheFanOff) {
    OpenConnectedTerminal();
    EXPECT_EQ(FanOnCommand(), 0);
    EXPECT_EQ(LinkState.FanOn, 1);
    // A second FanOn while the fan is on sends "FAN OFF" and clears the flag; each call asks its
    // own question.
    EXPECT_EQ(FanOnCommand(), 0);
    EXPECT_EQ(LinkState.FanOn, 0);
    EXPECT_EQ(terminal_.Received(), (std::vector<std::string>{"FAN ON", "FAN OFF"}));
    EXPECT_EQ(ui_.questions.size(), 2u);
}

TEST_F(TerminalLinkTest, NoToTheQuestionLeavesTheTerminalAlone) {
    OpenConnectedTerminal();
    ui_.answers = {false};
    EXPECT_EQ(FanOnCommand(), -1);
    EXPECT_EQ(LinkState.FanOn, 0);
    EXPECT_EQ(LinkState.LinkBusy, 0);
    // The pause gives the link time to deliver anything that might have been sent before the
    // terminal's received list is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(terminal_.Received().empty());
}

TEST_F(TerminalLinkTest, OldTerminalDateDropsTheCentury) {
    currentSite.tail.oldTerminal = 1;
    OpenConnectedTerminal();
    // The old terminal gets the date with the century dropped, "24/05/01"; the time is sent
    // unchanged.
    EXPECT_EQ(DateSetCommand("2024/05/01"), 0);
    EXPECT_EQ(TimeSetCommand("12:34:56"), 0);
    EXPECT_EQ(ReceivedAtLeast(2), (std::vector<std::string>{"DATE=24/05/01", "TIME=12:34:56"}));
}

TEST_F(TerminalLinkTest, AcquireLinkGivesUpWhenTheLinkDropsWhileWaiting) {
    LinkState.LinkConnected = 1;
    // With LinkReady 0, AcquireLink waits; the thread drops LinkConnected after 50 ms, and
    // AcquireLink must then return -1 with LinkBusy left at 0.
    LinkState.LinkReady = 0;  // a poll is running
    std::thread poll([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        LinkState.LinkConnected = 0;  // its reconnect was cancelled
    });
    EXPECT_EQ(AcquireLink(false), -1);
    poll.join();
    EXPECT_EQ(LinkState.LinkBusy, 0);
}

}  // namespace
}  // namespace tav

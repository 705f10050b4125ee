/*
 * Tests for the data recorder. StartDataRecording opens a set of files named after PcClock
 * (yymmddhhmmss): a .DAT data file and a .KP file with its header, and it picks a .wmv video name.
 * WriteRecord then writes the lines that the save interval code makes due, either to that file or
 * to a per-day yymmdd.DAT file. WriteKpLine and the start and stop write KP anchors, and
 * StopDataRecording ends the set. The shared RecordingState, VideoState and KpState, together with
 * the message boxes collected in ui_, show what happened. Each test starts with a reset recorder
 * and the clock at 2010/03/15 14:25:07.
 */
#include "recording/recorder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "recording/correction_tables.h"
#include "recording/record_line.h"
#include "state/shared_state.h"
#include "tests/drive_fixture.h"

namespace tav {
namespace {

// The exact message texts that the recorder shows in ui_.boxes.
constexpr const char* kLimitMessage = " 瞬時データファイル  最大数取得(32000) ";
constexpr const char* kDataOpenMessage = " 瞬時データファイル  オープンエラー ";
constexpr const char* kKpOpenMessage = "データファイル  オープンエラー";

class RecorderTest : public test::DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        ResetRecorder();
        start_ = {2010, 3, 15, 14, 25, 7};
        PcClock.Set(start_);
    }
    void TearDown() override {
        ResetRecorder();
        DriveTest::TearDown();
    }

    // The interval code has to be in the site record before the start: an invalid code refuses to
    // start (see code 15 below).
    void Start(int intervalCode) {
        currentSite.tail.saveInterval = static_cast<int16_t>(intervalCode);
        StartDataRecording();
    }
    // Processes one second: its stamp for the KP lines, then the recorder.
    void Second(const ClockTime& t) {
        // SetRecordStamp comes before WriteRecord because KP anchors take their stamp from it. The
        // data line is 24 bytes before its CR LF.
        std::string line = test::StampText(t) + ", 12,\n";
        SetRecordStamp(line);
        WriteRecord(line);
    }
    // Processes one second as the acquisition does: the stamp as the clock
    // gave it, then the line relabelled at midnight.
    void ClockSecond(const ClockTime& t) {
        // The zero-filled buffer keeps a NUL after the copied text. The stamp is taken before
        // relabelling, and only the written line carries 24:00 in place of 00:00 of the new day.
        RecordLine line{};
        const std::string text = test::StampText(t) + ", 12,\n";
        text.copy(line.data(), text.size());
        SetRecordStamp(text);
        RelabelMidnight(line);
        WriteRecord(line.data());
    }
    // A path that cannot be opened for writing, not even by root: its
    // parent is a regular file.
    std::string Unopenable() {
        test::WriteBytes(File("plain"), "x");
        return File("plain") + "/x";
    }
    // Splits on CR LF; a trailing piece without CR LF fails the test and is left out.
    std::vector<std::string> Lines(const std::string& name) {
        std::string text = test::ReadBytes(File(name));
        std::vector<std::string> lines;
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find("\r\n", pos);
            EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
            if (end == std::string::npos) break;
            lines.push_back(text.substr(pos, end - pos));
            pos = end + 2;
        }
        return lines;
    }
    std::vector<std::string> Stamps(const std::string& name) {
        std::vector<std::string> out;
        for (const std::string& l : Lines(name)) out.push_back(l.substr(0, 19));
        return out;
    }

    ClockTime start_;
};

TEST_F(RecorderTest, StartCreatesTheFileSetNamedAfterTheClock) {
    // The clock's 2010/03/15 14:25:07 gives the name 100315142507. linesLeft starts at 32000, and
    // the KP file holds only its header until the first anchor.
    Start(1);
    EXPECT_EQ(RecordingState.recording, 1);
    EXPECT_EQ(RecordingState.linesLeft, 32000);
    EXPECT_TRUE(std::filesystem::exists(File("100315142507.DAT")));
    EXPECT_EQ(Lines("100315142507.KP"), std::vector<std::string>{Utf8ToCp932("KP補正データ")});
    std::lock_guard names(RecordingState.namesMutex);
    EXPECT_EQ(std::filesystem::path(RecordingState.videoFileName).filename(), "100315142507.wmv");
}

TEST_F(RecorderTest, TheKpHeaderCarriesTheVisibilityOffsetAndLp) {
    // With a visibility channel set and the LP flag on, the offset is printed into the header in
    // place of the plain header text.
    ChannelRoles.visibility = 4;
    systemSettings.kpHeaderLp = 1;
    SetVisibilityOffset(123.0);
    Start(1);
    EXPECT_EQ(Lines("100315142507.KP"),
              std::vector<std::string>{Utf8ToCp932("視程　OFFSET[mV] =      123,LP")});
}

TEST_F(RecorderTest, DueRecordsFollowTheSaveInterval) {
    struct Case {
        int code;
        ClockTime first;
        int seconds;
        std::vector<std::string> written;  // stamps
        bool perDay;
    };
    // Codes 1, 2 and 3 write every 1, 2 and 5 seconds to the clock-named file, keeping only
    // seconds that fall on the step (14:25:08 and :10 for code 2). Codes 4, 8 and 11 write every
    // 10 s, 1 min and 10 min, on the clock's round times, to the per-day file.
    const std::vector<Case> cases = {
        {1,
         {2010, 3, 15, 14, 25, 7},
         3,
         {"2010/03/15 14:25:07", "2010/03/15 14:25:08", "2010/03/15 14:25:09"},
         false},
        {2, {2010, 3, 15, 14, 25, 7}, 5, {"2010/03/15 14:25:08", "2010/03/15 14:25:10"}, false},
        {3, {2010, 3, 15, 14, 25, 58}, 9, {"2010/03/15 14:26:00", "2010/03/15 14:26:05"}, false},
        {4,
         {2010, 3, 15, 14, 25, 55},
         30,
         {"2010/03/15 14:26:00", "2010/03/15 14:26:10", "2010/03/15 14:26:20"},
         true},
        {8,
         {2010, 3, 15, 14, 25, 58},
         130,
         {"2010/03/15 14:26:00", "2010/03/15 14:27:00", "2010/03/15 14:28:00"},
         true},
        {11, {2010, 3, 15, 14, 19, 59}, 700, {"2010/03/15 14:20:00", "2010/03/15 14:30:00"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("interval code " + std::to_string(c.code));
        // Each case starts with an empty folder, so files from an earlier case cannot add lines.
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            std::filesystem::remove(entry.path());
        }
        PcClock.Set(c.first);
        // With the video running, the video gate lets every due line through.
        VideoState.controlCode = kVideoRun;
        Start(c.code);
        ASSERT_EQ(RecordingState.recording, 1);
        for (int s = 0; s < c.seconds; ++s) Second(test::AddSeconds(c.first, s));
        char named[32];
        // Every case starts in hour 14, so a fixed "1" followed by hour % 10 gives the hour's two
        // digits.
        std::snprintf(named, sizeof named, "1003151%d%02d%02d.DAT", c.first.hour % 10,
                      c.first.minute, c.first.second);
        if (c.perDay) {
            EXPECT_EQ(Stamps("100315.DAT"), c.written);
            // In per-day mode the clock-named data file is still created, but it stays empty.
            EXPECT_EQ(std::filesystem::file_size(File(named)), 0u);
        } else {
            EXPECT_EQ(Stamps(named), c.written);
        }
        StopDataRecording();
    }
}

TEST_F(RecorderTest, ARecordAtSecond00And01OfTheSameDueMinuteGivesOneLine) {
    VideoState.controlCode = kVideoRun;
    Start(8);
    Second({2010, 3, 15, 14, 26, 0});
    Second({2010, 3, 15, 14, 26, 1});
    Second({2010, 3, 15, 14, 26, 2});
    // The minute 14:27 had no second 00, so its second 01 still gets the line. 14:26:01 and :02
    // write nothing, because 14:26 already has its line.
    Second({2010, 3, 15, 14, 27, 1});  // the 00 of this minute was skipped
    EXPECT_EQ(Stamps("100315.DAT"),
              (std::vector<std::string>{"2010/03/15 14:26:00", "2010/03/15 14:27:01"}));
}

// 00:00 of a day is the window of 24:00 of the day before: it gets one
// line, in the day before's file, and none in the new day's file.
TEST_F(RecorderTest, ALongIntervalWritesOneLinePerWindowAcrossMidnight) {
    struct Case {
        int code;
        int seconds;  // from 2010/02/28 23:59:58
        std::vector<std::string> before;
        std::vector<std::string> after;
    };
    // Starting at 23:59:58, 65 seconds reach 00:01:02, and 605 seconds reach 00:10:02.
    const std::vector<Case> cases = {
        {8, 65, {"2010/02/28 24:00:00"}, {"2010/03/01 00:01:00"}},
        {11, 605, {"2010/02/28 24:00:00"}, {"2010/03/01 00:10:00"}},
    };
    const ClockTime first{2010, 2, 28, 23, 59, 58};
    for (const Case& c : cases) {
        SCOPED_TRACE("interval code " + std::to_string(c.code));
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            std::filesystem::remove(entry.path());
        }
        PcClock.Set(first);
        VideoState.controlCode = kVideoRun;
        Start(c.code);
        ASSERT_EQ(RecordingState.recording, 1);
        for (int s = 0; s < c.seconds; ++s) ClockSecond(test::AddSeconds(first, s));
        StopDataRecording();
        EXPECT_EQ(Stamps("100228.DAT"), c.before);
        EXPECT_EQ(Stamps("100301.DAT"), c.after);
    }
}

// KP sets at 00:00:00 and 00:00:01 carry the stamps of the data lines of
// their seconds, so the review matches them (and every anchor after them).
TEST_F(RecorderTest, AnchorsAtMidnightCarryTheStampsOfTheirDataLines) {
    const ClockTime first{2010, 2, 28, 23, 59, 59};
    PcClock.Set(first);
    VideoState.controlCode = kVideoRun;
    Start(1);
    for (int s = 0; s < 4; ++s) {
        ClockSecond(test::AddSeconds(first, s));
        WriteKpLine(10.0 + s);
    }
    StopDataRecording();
    // Only 00:00:00 and 00:00:01 become 24:00 of 2010/02/28; 00:00:02 keeps the new date. The code
    // 1 file keeps its name from the start, even after midnight.
    const std::vector<std::string> data = {"2010/02/28 23:59:59", "2010/02/28 24:00:00",
                                           "2010/02/28 24:00:01", "2010/03/01 00:00:02"};
    EXPECT_EQ(Stamps("100228235959.DAT"), data);
    std::vector<std::string> anchors = Stamps("100228235959.KP");
    anchors.erase(anchors.begin());  // the header
    EXPECT_EQ(anchors, (std::vector<std::string>{data[0], data[0], data[1], data[2], data[3],
                                                 data[3]}));  // start, 4 sets, stop

    // A KP set before the first record takes the clock's second, relabelled too.
    ResetRecorder();
    PcClock.Set({2010, 3, 1, 0, 0, 1});
    Start(1);
    WriteKpLine(7.0);
    StopDataRecording();
    // The KP value is printed with three decimals after the comma.
    EXPECT_EQ(Lines("100301000001.KP").at(1), "2010/02/28 24:00:01,    7.000");
}

TEST_F(RecorderTest, TheVideoGateHoldsRecordsUntilTheVideoIsArmedOrRunning) {
    Start(1);
    // After the reset the video is neither armed nor running, so the due line is dropped.
    Second(start_);  // no video graph: nothing is written
    EXPECT_EQ(std::filesystem::file_size(File("100315142507.DAT")), 0u);
    VideoState.controlCode = kVideoArm;
    Second(test::AddSeconds(start_, 1));  // the first line starts the video
    EXPECT_EQ(VideoState.controlCode, kVideoRun);
    EXPECT_EQ(Stamps("100315142507.DAT"), std::vector<std::string>{"2010/03/15 14:25:08"});
}

TEST_F(RecorderTest, KpAnchorsMarkTheFirstLineTheKpSetsAndTheStop) {
    VideoState.controlCode = kVideoRun;
    // The start anchor uses the current KP (5.000) and the clock's second. Each later anchor takes
    // the latest record stamp.
    KpState.currentKp = 5.0;
    Start(1);
    Second(start_);
    KpState.currentKp = 12.345;
    WriteKpLine(KpState.currentKp);
    Second(test::AddSeconds(start_, 1));
    KpState.currentKp = 12.4;
    StopDataRecording();
    EXPECT_EQ(Lines("100315142507.KP"),
              (std::vector<std::string>{
                  Utf8ToCp932("KP補正データ"), "2010/03/15 14:25:07,    5.000",
                  "2010/03/15 14:25:07,   12.345", "2010/03/15 14:25:08,   12.400"}));
    // Once the recording has stopped, WriteKpLine does nothing.
    WriteKpLine(1.0);  // not recording: nothing
    EXPECT_EQ(Lines("100315142507.KP").size(), 4u);
}

TEST_F(RecorderTest, StoppingFillsTheGapsOfTheDataFile) {
    VideoState.controlCode = kVideoRun;
    Start(1);
    Second(start_);
    Second(test::AddSeconds(start_, 1));
    // Seconds 09 and 10 are never written by the test, yet the file ends up with one line for
    // every second from 07 to 11.
    Second(test::AddSeconds(start_, 4));
    StopDataRecording();
    EXPECT_EQ(RecordingState.recording, 0);
    EXPECT_EQ(Stamps("100315142507.DAT"),
              (std::vector<std::string>{"2010/03/15 14:25:07", "2010/03/15 14:25:08",
                                        "2010/03/15 14:25:09", "2010/03/15 14:25:10",
                                        "2010/03/15 14:25:11"}));
}

TEST_F(RecorderTest, StartingInTheSameSecondReplacesTheEarlierSet) {
    VideoState.controlCode = kVideoRun;
    Start(1);
    Second(start_);
    StopDataRecording();
    // A leftover video file with the set's name is deleted when a new set starts in the same
    // second.
    test::WriteBytes(File("100315142507.wmv"), "video");
    Start(1);
    EXPECT_EQ(std::filesystem::file_size(File("100315142507.DAT")), 0u);
    EXPECT_EQ(Lines("100315142507.KP").size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(File("100315142507.wmv")));
}

TEST_F(RecorderTest, AnInvalidIntervalOrAnUnwritableFolderRefusesToStart) {
    Start(15);
    EXPECT_EQ(RecordingState.recording, 0);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, " 保存間隔設定が無効 ");
    // A relative folder that does not exist, so the data file cannot be created and the start is
    // refused with the open error.
    PadCopy(currentSite.tail.outputFolder.data(), 120, "no/such/folder");
    Start(1);
    EXPECT_EQ(RecordingState.recording, 0);
    ASSERT_EQ(ui_.boxes.size(), 2u);
    EXPECT_EQ(ui_.boxes[1].text, " 瞬時データファイル  オープンエラー ");
}

TEST_F(RecorderTest, AKpFileThatCannotBeCreatedRefusesToStart) {
    // The KP name is a link to a path whose parent is a regular file, so creating the KP file
    // fails.
    std::filesystem::create_symlink(Unopenable(), File("100315142507.KP"));
    Start(1);
    EXPECT_EQ(RecordingState.recording, 0);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, kKpOpenMessage);
}

TEST_F(RecorderTest, AnAnchorThatCannotBeWrittenStopsTheRecording) {
    VideoState.controlCode = kVideoRun;
    Start(1);
    Second(start_);
    std::filesystem::remove(File("100315142507.KP"));
    // A directory in place of the KP file makes the anchor write fail. The recording stops, and
    // the next second adds no data line.
    std::filesystem::create_directory(File("100315142507.KP"));
    WriteKpLine(3.0);
    EXPECT_EQ(RecordingState.recording, 0);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, kKpOpenMessage);
    Second(test::AddSeconds(start_, 1));
    EXPECT_EQ(Lines("100315142507.DAT").size(), 1u);
}

// The per-day file is opened for each line: a file that cannot be opened or
// written stops the recording and says so.
TEST_F(RecorderTest, APerDayFileThatCannotBeWrittenStopsTheRecording) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "disk full" : "cannot be opened");
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            std::filesystem::remove(entry.path());
        }
        ui_.boxes.clear();
        // /dev/full opens but fails every write, while the other path fails already at opening.
        // Both stop the recording at the first due line, 14:25:10.
        std::filesystem::create_symlink(full ? "/dev/full" : Unopenable(), File("100315.DAT"));
        VideoState.controlCode = kVideoRun;
        Start(4);  // 10 s
        ASSERT_EQ(RecordingState.recording, 1);
        Second({2010, 3, 15, 14, 25, 10});
        EXPECT_EQ(RecordingState.recording, 0);
        ASSERT_EQ(ui_.boxes.size(), 1u);
        EXPECT_EQ(ui_.boxes[0].text, kDataOpenMessage);
        EXPECT_EQ(LinesRecorded(), 0);
    }
}

// A disk that fills up under the continuous file: the recording stops at the
// failed line, without a message, and the lines before it are kept.
TEST_F(RecorderTest, AFailedWriteOfTheContinuousFileStopsTheRecording) {
    std::string kept;  // the three lines that fit
    for (int s = 0; s < 3; ++s) kept += test::StampText(test::AddSeconds(start_, s)) + ", 12,\r\n";
    // The file size limit applies only to the forked child, so the test process can still write.
    // The child reports each failed check as one bit of its exit code.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        // Room for three lines and part of the fourth; the KP file (header
        // and two anchors, 76 bytes) fits.
        const rlim_t size = kept.size() + 10;
        rlimit limit{size, size};
        setrlimit(RLIMIT_FSIZE, &limit);
        VideoState.controlCode = kVideoRun;
        Start(1);
        for (int s = 0; s < 10; ++s) Second(test::AddSeconds(start_, s));
        int failures = 0;
        if (RecordingState.recording != 0) failures |= 1;
        if (!ui_.boxes.empty()) failures |= 2;
        if (LinesRecorded() != 3) failures |= 4;
        _exit(failures);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: still recording, 2: a message, 4: line count";
    // The part of the fourth line that fit may follow the three kept lines, so only the first 78
    // bytes are compared.
    EXPECT_EQ(test::ReadBytes(File("100315142507.DAT")).substr(0, kept.size()), kept);
    EXPECT_EQ(Lines("100315142507.KP").size(), 3u);  // header, start and stop anchors
}

TEST_F(RecorderTest, TheContinuousFileStopsAt31999Lines) {
    VideoState.controlCode = kVideoRun;
    Start(1);
    // linesLeft starts at 32000, and the line that would bring it to zero stops the recording with
    // the limit message instead of being written.
    for (int s = 0; s < 32000; ++s) Second(test::AddSeconds(start_, s));
    EXPECT_EQ(RecordingState.recording, 0);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, kLimitMessage);
    EXPECT_EQ(Lines("100315142507.DAT").size(), 31999u);
    // The stop wrote its anchor: start and stop.
    EXPECT_EQ(Lines("100315142507.KP").size(), 3u);
}

// The acquisition thread writes while the user sets the KP and stops.
TEST_F(RecorderTest, WritesFromTheAcquisitionThreadAndCommandsAreSerialised) {
    VideoState.controlCode = kVideoRun;
    Start(1);
    std::atomic<bool> stop{false};
    std::thread acquisition([&] {
        // s % 30000 keeps the stamps within 30000 seconds of the start while the thread keeps
        // writing.
        for (int s = 0; !stop; ++s) Second(test::AddSeconds(start_, s % 30000));
    });
    for (int i = 0; i < 20; ++i) {
        WriteKpLine(i * 0.1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    StopDataRecording();
    stop = true;
    acquisition.join();
    EXPECT_EQ(RecordingState.recording, 0);
    EXPECT_EQ(Lines("100315142507.KP").size(), 1u + 1u + 20u + 1u);  // header, start, sets, stop
    // Every data line keeps its 24 bytes, so writes from the two threads never mix inside a line.
    for (const std::string& line : Lines("100315142507.DAT")) EXPECT_EQ(line.size(), 24u);
}

// A recording process killed in the middle keeps every line it finished.
TEST_F(RecorderTest, AKilledRecordingKeepsEveryCompletedLine) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        VideoState.controlCode = kVideoRun;
        Start(1);
        for (int s = 0;; ++s) {
            Second(test::AddSeconds(start_, s));
            // The child reports a second only after WriteRecord has returned for it.
            if (write(report[1], &s, sizeof s) != sizeof s) _exit(1);
        }
    }
    close(report[1]);
    int done = -1;
    // Each read waits for the child's next report, so after 200 reads the lines for seconds 0 to
    // 199 have been written.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(read(report[0], &done, sizeof done), (ssize_t)sizeof done);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(report[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::vector<std::string> stamps = Stamps("100315142507.DAT");
    // Stopping a process with SIGKILL runs no exit code, so each reported line must already be in
    // the file, together with its stamp.
    ASSERT_GE(stamps.size(), static_cast<std::size_t>(done + 1));
    for (int s = 0; s <= done; ++s)
        EXPECT_EQ(stamps[s], test::StampText(test::AddSeconds(start_, s)));
}

}  // namespace
}  // namespace tav

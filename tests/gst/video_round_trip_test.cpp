/*
 * Records a few seconds through the fixture, then checks the data file's line count and how
 * GStreamer's own player sees the video. It then drives playback through the shell's video
 * commands: start, pause, steps, a slider seek, a still capture and the end of playback. After
 * each step, the live data's shown time is compared against the stamp of a stored record. Two
 * further tests follow failure paths: a removed profile leaves the data recording running without
 * any video, and playback of a file that does not exist puts up an error box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "base/text_codec.h"
#include "review/record_store.h"
#include "shell/command_table.h"
#include "shell/video_commands.h"
#include "tests/video_recording_fixture.h"
#include "video/camera_setup.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

// Counts '\n' bytes, so a last line without a newline is not counted.
int CountLines(const std::string& path) {
    const std::string text = test::ReadBytes(path);
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// Reads a little-endian 32-bit value starting at byte `at`. Each byte goes through unsigned char
// so bytes above 0x7F do not sign-extend. The caller must ensure four bytes exist there; the still
// test asserts at least 54 bytes first.
uint32_t Le32(const std::string& b, std::size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// The time the live data shows, as set by the last step, seek or sync.
std::string TimeText() { return LiveData.Snapshot().timeText.data(); }

class VideoRoundTripTest : public test::VideoRecordingTest {
  protected:
    // The clock stamp of stored record n, to compare with TimeText after moving playback.
    std::string RecordStamp(int n) { return ClockStamp(DataRecords.Time(n)); }
};

TEST_F(VideoRoundTripTest, FiveSecondsRecordPlayStepSeekAndStill) {
    const std::string dataFile = Record(5).dataFile;
    EXPECT_EQ(VideoState.controlCode, 0) << "the recording graph is torn down";
    EXPECT_EQ(VideoState.runState, 3);
    const int lines = CountLines(File(dataFile));
    // One line a second, with at most one more line than the seconds recorded.
    EXPECT_GE(lines, 5);
    EXPECT_LE(lines, 6);

    // The file plays in GStreamer's own player: every picture reaches the
    // sink, from the start, with the true length.
    const test::PlayedFile played = test::PlayThrough(File(videoFile_));
    EXPECT_NEAR(played.duration, 5.0, 0.5);
    // 30 pictures a second: a 5.0 s file expects 150 frames, give or take 15.
    EXPECT_NEAR(played.videoFrames, played.duration * 30, 15);
    EXPECT_LT(played.firstFrame, 0.1);
    EXPECT_LT(played.largestGap, 0.2);

    // Playback from second 1: record 1 shows.
    ASSERT_EQ(LoadDataFile(File(dataFile)), 0);
    ASSERT_TRUE(RunVideoCommand(kCmdPlaybackStart));
    ASSERT_TRUE(engine_.HasGraph()) << (ui_.boxes.empty() ? "" : ui_.boxes[0].text);
    EXPECT_EQ(VideoState.playing, 1);
    EXPECT_EQ(VideoState.runState, 2);
    EXPECT_EQ(DisplayState.viewMode, kViewVideoPlayback);
    int aspectHeight = 0, aspectWidth = 0;
    engine_.VideoAspect(aspectHeight, aspectWidth);
    EXPECT_EQ(aspectHeight, 360);
    EXPECT_EQ(aspectWidth, 640);

    // Paused at second 1: step back does nothing, steps move whole seconds.
    RunVideoCommand(kCmdVideoPause);
    EXPECT_EQ(VideoState.runState, 1);
    RunVideoCommand(kCmdVideoStepBack);  // may have passed into second 1 only now
    RunVideoCommand(kCmdVideoStepBack);
    EXPECT_EQ(TimeText(), RecordStamp(1));
    EXPECT_EQ(VideoState.controlCode, kVideoPause);
    RunVideoCommand(kCmdVideoStepForward);
    EXPECT_EQ(TimeText(), RecordStamp(2));
    RunVideoCommand(kCmdVideoStepForward);
    EXPECT_EQ(TimeText(), RecordStamp(3));
    RunVideoCommand(kCmdVideoStepBack);
    EXPECT_EQ(TimeText(), RecordStamp(2));
    EXPECT_EQ(VideoState.controlCode, kVideoPause);

    // The slider released at 50 seeks to half the length.
    SeekToPercent(50);
    SyncDataToVideo();
    EXPECT_EQ(VideoState.playbackPercent, 50);
    // Half the length truncated to a record index, e.g. 5.0 s gives 2.5005, so record 2; the added
    // 0.0005 keeps a half lying a hair below a whole second from dropping one record.
    EXPECT_EQ(TimeText(), RecordStamp(static_cast<int>(played.duration / 2 + 0.0005)));

    // A still of the paused picture, saved under the second's time.
    RunVideoCommand(kCmdVideoStepBack);
    const std::string shown = TimeText();
    ASSERT_TRUE(RunVideoCommand(kCmdStillSave));
    EXPECT_EQ(DisplayState.viewMode, kViewStillSave);
    const std::string bmp = test::ReadBytes(File(kStillBitmapName));
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(Le32(bmp, 18), 640u);
    EXPECT_EQ(Le32(bmp, 22), 360u);
    // A 54-byte header plus 640 × 360 pixels at 3 bytes each, with no row padding because 1920 is
    // a multiple of 4: 691254 bytes.
    EXPECT_EQ(bmp.size(), 54u + 640 * 3 * 360);
    // The 9 + 19 bytes are the three 3-byte UTF-8 characters of the label and the 19-character
    // time stamp.
    EXPECT_EQ(Cp932ToUtf8(test::ReadBytes(File(kStillCaptionName))).substr(0, 9 + 19),
              "日時：" + shown);
    EXPECT_TRUE(StillPending());
    RunPendingStill();
    const std::string saved = StillFileName("./", shown);
    EXPECT_TRUE(fs::exists(File(saved)));
    // The companion file has the same name with its 4-character extension replaced by ".doc".
    EXPECT_TRUE(fs::exists(File(saved.substr(0, saved.size() - 4) + ".doc")));
    EXPECT_EQ(DisplayState.viewMode, kViewVideoPlayback);

    // Play on; step while running does nothing; end of playback.
    RunVideoCommand(kCmdVideoPlay);
    EXPECT_EQ(VideoState.runState, 2);
    RunVideoCommand(kCmdVideoStepForward);
    EXPECT_EQ(VideoState.runState, 2);
    EXPECT_EQ(VideoState.controlCode, kVideoStepForward);
    RunVideoCommand(kCmdPlaybackEnd);
    EXPECT_EQ(VideoState.playing, 0);
    EXPECT_EQ(VideoState.runState, 3);
    EXPECT_FALSE(engine_.HasGraph());
    EXPECT_EQ(DisplayState.viewMode, kViewLiveCamera);
    EXPECT_TRUE(ui_.boxes.empty()) << ui_.boxes[0].text;
}

TEST_F(VideoRoundTripTest, AMissingProfileFailsTheBuildAndTheDataAreRecordedWithoutVideo) {
    fs::remove(File("cbr640.prx"));
    PcClock.Set(ReadLocalTime());
    StartDataRecording();
    StartRecording();
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text,
              "ConfigureFilterUsingProfileASF Writer を構成する。\r\n\r\nhr=0x2");
    EXPECT_EQ(ui_.boxes[0].caption, "RovaZid Message");
    EXPECT_EQ(ui_.boxes[0].icon, BoxIcon::Error);
    EXPECT_FALSE(engine_.HasGraph());
    // The video failed, yet the data recording keeps running.
    EXPECT_EQ(VideoState.controlCode, kVideoRun) << "the data lines go on";
    EXPECT_EQ(VideoState.runState, 3);

    // The line is recorded, and no video written.
    const ClockTime t = ReadLocalTime();
    WriteRecord(test::RecordLineText(t, test::MissingValues()));
    std::string dataFile, videoFile;
    {
        // The names are read under the mutex that guards them, and before the stop.
        std::lock_guard names(RecordingState.namesMutex);
        dataFile = RecordingState.dataFileName;
        videoFile = RecordingState.videoFileName;
    }
    StopRecording();
    StopDataRecording();
    // Exactly the one line written above, with no video file beside it.
    EXPECT_EQ(CountLines(File(dataFile)), 1);
    EXPECT_FALSE(fs::exists(File(videoFile)));
}

TEST_F(VideoRoundTripTest, PreviewRunsAndStopsAndAMissingFileFailsPlayback) {
    StartPreview();
    ASSERT_TRUE(engine_.HasGraph()) << (ui_.boxes.empty() ? "" : ui_.boxes[0].text);
    EXPECT_EQ(VideoState.runState, 2);
    StopPreview();
    EXPECT_FALSE(engine_.HasGraph());
    EXPECT_EQ(VideoState.runState, 3);

    ReviewState.selectedDataFile = File("nothing.DAT");
    StartPlayback();
    EXPECT_FALSE(engine_.HasGraph());
    ASSERT_EQ(ui_.boxes.size(), 1u);
    // rfind with position 0 is a starts-with test; the error code after the prefix is not checked.
    EXPECT_EQ(ui_.boxes[0].text.rfind("Couldn't RenderFile!  hr=0x", 0), 0u);
    EXPECT_EQ(ui_.boxes[0].caption, "RovaZid Message");
    StopPlayback();
}

}  // namespace
}  // namespace tav

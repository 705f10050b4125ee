#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/video_recording_fixture.h"

// A long drive: ten minutes of data lines with their video from the test
// sources through the live path. The video must neither gain nor lose time
// against the data lines. Runs once, in the default build (skipped under
// the sanitizers and when TAV_SKIP_LONG_TESTS is set).

namespace tav {
namespace {

int CountLines(const std::string& path) {
    int n = 0;
    for (char c : test::ReadBytes(path)) n += c == '\n';
    return n;
}

class VideoDriftTest : public test::VideoRecordingTest {};

TEST_F(VideoDriftTest, TenMinutesKeepVideoAndDataLinesTogether) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ten minutes of real time: default build only";
#endif
    if (std::getenv("TAV_SKIP_LONG_TESTS") != nullptr) GTEST_SKIP() << "TAV_SKIP_LONG_TESTS";
    using namespace std::chrono;
    constexpr int kSeconds = 600;
    const Recorded r = Record(kSeconds);
    // A second the writer missed under load is filled when the recording stops.
    const int lines = CountLines(File(r.dataFile));
    EXPECT_GE(lines, kSeconds);
    EXPECT_LE(lines, kSeconds + 1);

    // The video's time 0 is the first line; its end is the stop.
    const double recorded = duration<double>(r.stopped - r.firstLine).count();
    const test::PlayedFile played = test::PlayThrough(File(videoFile_));
    std::printf(
        "video: %d frames, first %.3f s, last %.3f s, length %.3f s; "
        "recorded %.3f s; largest gap %.3f s\n",
        played.videoFrames, played.firstFrame, played.lastFrame, played.duration, recorded,
        played.largestGap);
    const double offset =
        duration<double>(r.firstLineWall - r.firstSecondWall).count() + played.firstFrame;
    std::printf("first data line's second to the video's first frame: %.0f ms\n", offset * 1000);
    RecordProperty("first_frame_offset_ms", static_cast<int>(offset * 1000));

    // At the start as at the end within one second, with every second filled.
    EXPECT_LT(played.firstFrame, 0.1);
    EXPECT_NEAR(played.duration, recorded, 1.0);
    EXPECT_NEAR(played.lastFrame, recorded, 1.0);
    EXPECT_NEAR(played.videoFrames, played.duration * 30, 30);
    EXPECT_LT(played.largestGap, 0.5);
    EXPECT_LT(offset, 0.1);
}

}  // namespace
}  // namespace tav

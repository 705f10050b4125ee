#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "base/error_log.h"
#include "base/text_codec.h"
#include "tests/video_recording_fixture.h"
#include "video/gst/gst_graph.h"

// Every way a recording ends leaves a finished video: one whose length is
// the data lines' and which seeks. Real pipelines from the test camera and
// microphone, through the program's own recording path.

namespace tav {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using test::CountLines;

class RecordingEndTest : public test::VideoRecordingTest {
  protected:
    // F5: the data recording, then the armed recording graph.
    void StartRecordingAsF5Does() {
        PcClock.Set(ReadLocalTime());
        StopPreview();
        StartDataRecording();
        StartRecording();
        std::lock_guard names(RecordingState.namesMutex);
        dataFile_ = RecordingState.dataFileName;
        videoFile_ = RecordingState.videoFileName;
    }
    // One data line per wall-clock second, as the acquisition thread hands
    // them over, with the frame's timer step after each.
    void WriteSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            const ClockTime t = NextSecond();
            PcClock.Set(t);
            const std::string line = test::RecordLineText(t, test::MissingValues());
            SetRecordStamp(line);
            WriteRecord(line);
            SyncDataToVideo();
        }
        std::this_thread::sleep_for(500ms);  // the stop comes during the last second
    }
    void ExpectFinishedVideo() {
        test::ExpectFinishedVideo(File(videoFile_), CountLines(File(dataFile_)));
    }
    std::string ErrorLog() { return Cp932ToUtf8(test::ReadBytes(File(kErrorLogName))); }

    std::string dataFile_;
};

TEST_F(RecordingEndTest, EveryWayARecordingEndsLeavesAFinishedVideo) {
    const struct {
        const char* way;
        std::function<void(VideoEngineCore&)> end;
    } cases[] = {
        {"F6 (record stop)",
         [](VideoEngineCore&) {
             StopRecording();
             StopDataRecording();
         }},
        {"F4 or closing the window while connected (disconnect)",
         [](VideoEngineCore&) {
             StopDataRecording();
             StopPreview();
         }},
        {"program exit", [](VideoEngineCore& e) { e.Shutdown(); }},
        {"the line limit, then F5",
         [](VideoEngineCore& e) {
             RecordingState.linesLeft = 1;  // the next line reaches the limit
             WriteRecord(test::RecordLineText(NextSecond(), test::MissingValues()));
             EXPECT_EQ(RecordingState.recording, 0) << "the recorder stopped itself";
             EXPECT_FALSE(e.HasGraph()) << "and the video with it";
             PcClock.Set(ReadLocalTime());
             StopPreview();
             StartDataRecording();
             StartRecording();
             StopRecording();
             StopDataRecording();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        StartRecordingAsF5Does();
        ASSERT_EQ(VideoState.controlCode, kVideoArm);
        WriteSeconds(3);
        c.end(engine_);
        StopDataRecording();
        ExpectFinishedVideo();
        engine_.SetWindowHost(nullptr);
        NextSecond();  // the next set gets a name of its own
    }
    for (const auto& box : ui_.boxes) {
        EXPECT_EQ(box.text, " 瞬時データファイル  最大数取得(32000) ") << "only the line limit's";
    }
}

TEST_F(RecordingEndTest, AFailedStartNeverTouchesTheVideoOfTheDriveBefore) {
    StartRecordingAsF5Does();
    WriteSeconds(2);
    StopRecording();
    StopDataRecording();
    const std::string before = test::ReadBytes(File(videoFile_));
    ASSERT_GT(before.size(), 0u);

    // F5 with an invalid save interval fails before this recording's names exist.
    currentSite.tail.saveInterval = 15;
    StopPreview();
    StartDataRecording();
    StartRecording();
    EXPECT_EQ(RecordingState.recording, 0);
    EXPECT_NE(VideoState.controlCode, kVideoArm);
    StopRecording();
    EXPECT_EQ(test::ReadBytes(File(videoFile_)), before);
}

TEST_F(RecordingEndTest, AVideoFileThatIsAlreadyThereIsNeverOpened) {
    PcClock.Set(ReadLocalTime());
    StartDataRecording();
    std::string videoFile;
    {
        std::lock_guard names(RecordingState.namesMutex);
        videoFile = RecordingState.videoFileName;
    }
    test::WriteBytes(File(videoFile), "an earlier drive's video");
    StartRecording();
    EXPECT_FALSE(engine_.HasGraph());
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_NE(ui_.boxes[0].text.find("SetOutputFileName"), std::string::npos);
    EXPECT_EQ(VideoState.controlCode, kVideoRun) << "the data lines are still recorded";
    StopRecording();
    StopDataRecording();
    EXPECT_EQ(test::ReadBytes(File(videoFile)), "an earlier drive's video");
}

// A disk that fills during the recording, made by a file size limit: the
// video stops with one message and a log entry, the data lines go on, and
// the stop returns at once.
TEST_F(RecordingEndTest, AFullDiskEndsTheVideoOnceAndKeepsEveryDataLine) {
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 40 * 1024;  // about a second of video
    setrlimit(RLIMIT_FSIZE, &small);

    StartRecordingAsF5Does();
    WriteSeconds(5);
    const auto stopping = std::chrono::steady_clock::now();
    StopRecording();
    StopDataRecording();
    const double stopSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - stopping).count();
    setrlimit(RLIMIT_FSIZE, &old);
    sigaction(SIGXFSZ, &previous, nullptr);

    std::printf("stop after the disk filled: %.3f s\nERR.LOG:\n%s\n", stopSeconds,
                ErrorLog().c_str());
    EXPECT_LT(stopSeconds, 6.0);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text.rfind("ビデオ録画を続けられません。", 0), 0u) << ui_.boxes[0].text;
    EXPECT_EQ(ui_.boxes[0].caption, "RovaZid Message");
    EXPECT_NE(ErrorLog().find("VIDEO "), std::string::npos);
    EXPECT_EQ(CountLines(File(dataFile_)), 5) << "every data line is kept";
    EXPECT_LE(fs::file_size(File(videoFile_)), 40u * 1024);
}

// An element that offers its pipeline a clock of its own, running 10 %
// fast, as a sound card's crystal does (greatly exaggerated).
struct FastClockElement {
    GstElement parent;
};
struct FastClockElementClass {
    GstElementClass parent_class;
};
G_DEFINE_TYPE(FastClockElement, fast_clock_element, GST_TYPE_ELEMENT)

GstClock* ProvideFastClock(GstElement*) {
    GstClock* clock = GST_CLOCK(g_object_new(GST_TYPE_SYSTEM_CLOCK, "name", "fast", nullptr));
    const GstClockTime now = gst_clock_get_internal_time(clock);
    gst_clock_set_calibration(clock, now, now, 11, 10);
    return clock;
}

void fast_clock_element_class_init(FastClockElementClass* c) {
    GST_ELEMENT_CLASS(c)->provide_clock = ProvideFastClock;
}

void fast_clock_element_init(FastClockElement* self) {
    GST_OBJECT_FLAG_SET(self, GST_ELEMENT_FLAG_PROVIDE_CLOCK);
}

TEST_F(RecordingEndTest, TheVideoKeepsTheSystemClockWhateverClockASourceOffers) {
    StartRecordingAsF5Does();
    ASSERT_EQ(VideoState.controlCode, kVideoArm);
    gst::GstBackend backend;
    ProfileLoad profile;
    profile.profile = *ReadVideoProfile("cbr640.prx", profile.error);
    StopRecording();
    fs::remove(File(videoFile_));
    GraphBuild build =
        backend.BuildRecording(CameraSetupFor(0), profile, videoFile_, true, [](FramePtr) {});
    ASSERT_TRUE(build.graph) << build.failure;
    auto* graph = dynamic_cast<gst::GstGraph*>(build.graph.get());
    ASSERT_NE(graph, nullptr);
    GstElement* offering = GST_ELEMENT(g_object_new(fast_clock_element_get_type(), nullptr));
    gst_bin_add(GST_BIN(graph->pipeline()), offering);
    gst_element_sync_state_with_parent(offering);

    // Six seconds here; scripts/measure_video_clock.sh runs it for ten minutes.
    const char* seconds = std::getenv("TAV_CLOCK_SECONDS");
    const auto length = std::chrono::seconds(seconds != nullptr ? std::atoi(seconds) : 6);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(graph->Run());
    std::this_thread::sleep_for(length);
    ASSERT_EQ(graph->Finish(), FinishResult::kComplete);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    GstClock* used = gst_element_get_clock(graph->pipeline());
    GstClock* system = gst_system_clock_obtain();
    EXPECT_EQ(used, system);
    gst_object_unref(system);
    if (used != nullptr) gst_object_unref(used);
    build.graph.reset();
    StopDataRecording();

    const test::PlayedFile played = test::PlayThrough(File(videoFile_));
    std::printf("wall clock %.3f s, video %.3f s (last picture %.3f s, %d pictures)\n", wall,
                played.duration, played.lastFrame, played.videoFrames);
    EXPECT_NEAR(played.duration, wall, 0.25) << "a 10 % fast clock would give " << wall * 1.1;
}

}  // namespace
}  // namespace tav

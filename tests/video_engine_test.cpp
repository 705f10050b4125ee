/*
 * Drives VideoEngineCore through its free command functions and the shared state records, against
 * a backend whose graphs write every run, pause, seek, finish and teardown into one GraphLog, and
 * against a window host that records where it was placed. The fixture installs the engine as the
 * program's engine, so Control, StartPlayback, SyncDataToVideo and the view commands all reach it.
 * Each test then checks what the engine asked of the graph and the run state, control code, boxes
 * and log lines it left behind. RecordingEndTest adds the ways a running recording can end, each
 * of which must finish the graph while it still runs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "base/error_log.h"
#include "base/text_codec.h"
#include "config/site_record.h"
#include "review/record_store.h"
#include "shell/command_table.h"
#include "shell/video_commands.h"
#include "state/shared_state.h"
#include "state/video_control.h"
#include "tests/test_support.h"
#include "video/camera_setup.h"
#include "video/video_engine_core.h"

// The engine's logic on a stand-in media layer: the graph records what the
// engine asked of it. The real pipelines are tested in tests/gst.

namespace tav {
namespace {

// One log is shared by the backend and whatever graph it built last. Each successful build starts
// it over, so its counts describe only the newest graph.
struct GraphLog {
    bool running = false;
    double position = 0;
    double duration = 600;
    int runs = 0;
    int pauses = 0;
    std::vector<double> seeks;
    bool destroyed = false;
    int finishes = 0;
    // The running flag as it was at the latest Finish, which tells whether the engine paused the
    // graph before finishing it.
    bool finishedWhileRunning = false;
    std::optional<GraphFailure> failure;  // reported by the next TakeFailure
};

// Holds references to the backend's log and counter, so the backend must outlive every graph it
// hands out.
class StandInGraph : public MediaGraph {
  public:
    StandInGraph(GraphLog& log, int& finishedRunning)
        : log_(log), finishedRunning_(finishedRunning) {}
    // Teardown is detected only through this flag.
    ~StandInGraph() override { log_.destroyed = true; }
    bool Run() override {
        ++log_.runs;
        log_.running = true;
        return true;
    }
    bool Pause() override {
        ++log_.pauses;
        log_.running = false;
        return true;
    }
    double Position() override { return log_.position; }
    double Duration() override { return log_.duration; }
    bool SetPosition(double s) override {
        log_.seeks.push_back(s);
        log_.position = s;
        return true;
    }
    FinishResult Finish() override {
        ++log_.finishes;
        log_.finishedWhileRunning = log_.running;
        if (log_.running) ++finishedRunning_;
        // Finishing a paused graph reports kNotRunning, the case a recording must avoid.
        return log_.running ? FinishResult::kComplete : FinishResult::kNotRunning;
    }
    std::optional<GraphFailure> TakeFailure() override {
        // A moved-from optional still holds a value, so the reset is what makes each failure
        // reported once and later calls return none.
        std::optional<GraphFailure> f = std::move(log_.failure);
        log_.failure.reset();
        return f;
    }
    // No picture is ever held, and no frame is ever sent to a sink.
    FramePtr HeldFrame() override { return nullptr; }

  private:
    GraphLog& log_;
    int& finishedRunning_;
};

// Every kind of build goes through Make, except a recording with sound while microphoneFailure is
// set, which fails with only the microphone named as the failed part.
class StandInBackend : public MediaBackend {
  public:
    GraphLog log;
    std::string failure;  // the next build fails with this text
    std::string recordingFile;
    ProfileLoad profile;
    int recordingBuilds = 0;
    // Kept outside GraphLog, which each new build resets, so a finish by a graph that was replaced
    // is still counted.
    int finishedRunning = 0;  // graphs finished while running, over every build
    std::vector<bool> soundRequested;
    std::string microphoneFailure;  // a recording build with sound fails with this text

    // With a failure text set, returns a build with no graph, only the text and the video caption,
    // and leaves the log untouched, so the log still belongs to the graph built before. Otherwise
    // it resets the log and returns a new graph with a 640 × 360 picture.
    GraphBuild Make() {
        GraphBuild b;
        if (!failure.empty()) {
            b.failure = failure;
            b.caption = kVideoMessageCaption;
            return b;
        }
        log = GraphLog{};
        b.graph = std::make_unique<StandInGraph>(log, finishedRunning);
        b.pictureWidth = 640;
        b.pictureHeight = 360;
        return b;
    }
    GraphBuild BuildPreview(const CameraSetup&, FrameSink) override { return Make(); }
    GraphBuild BuildRecording(const CameraSetup&, const ProfileLoad& p, const std::string& file,
                              bool withSound, FrameSink) override {
        profile = p;
        recordingFile = file;
        ++recordingBuilds;
        soundRequested.push_back(withSound);
        // The engine is expected to build again without sound; the microphone test sees the
        // requests true, then false.
        if (withSound && !microphoneFailure.empty()) {
            GraphBuild b;
            b.failure = microphoneFailure;
            b.caption = kVideoMessageCaption;
            b.failedPart = GraphBuild::Part::kMicrophone;
            return b;
        }
        return Make();
    }
    GraphBuild BuildPlayback(const std::string&, FrameSink) override { return Make(); }
};

// The client origin is fixed at left 10, top 20, so every expected placement adds these offsets.
class StandInWindow : public VideoWindowHost {
  public:
    WindowPlacement placed;
    bool visible = false;
    void ClientOrigin(int& left, int& top) override {
        left = 10;
        top = 20;
    }
    // Placing a window shows it; only Hide makes it invisible again.
    void Place(const WindowPlacement& p) override {
        placed = p;
        visible = true;
    }
    void Hide() override { visible = false; }
    void ShowFrame(FramePtr) override {}
    void ShowNoPicture() override { ++noPictureMarks; }
    int noPictureMarks = 0;
};

class VideoEngineTest : public test::ProgramFolderTest {
  protected:
    // The engine gets its window host and is installed after the base class has reset the shared
    // state and settings, so each test starts with no graph.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        systemSettings = SystemSettings{};
        engine_.SetWindowHost(&window_);
        InstallVideoEngine(&engine_);
    }
    void TearDown() override {
        // Uninstalled before the base teardown, so nothing reaches the engine while the shared
        // state is being reset.
        InstallVideoEngine(nullptr);
        ProgramFolderTest::TearDown();
    }
    // A played file, paused (or running) at `position`.
    void PlayAt(double position, bool running) {
        // Playback refuses to start without a loaded data file, so one record is claimed.
        ReviewState.recordCount = 1;
        ReviewState.selectedDataFile = File("100315142507.DAT");
        StartPlayback();
        ASSERT_TRUE(engine_.HasGraph());
        // The playback starts running and seeked to second 1; clearing the seeks afterwards leaves
        // only those the control code makes under test.
        if (!running) Control(kVideoPause);
        backend_.log.position = position;
        backend_.log.seeks.clear();
    }

    StandInBackend backend_;
    StandInWindow window_;  // outlives the engine, which hides it when it goes
    // Declared after backend_ and window_, so the engine is built after both and destroyed before
    // both.
    VideoEngineCore engine_{backend_};
};

// The control codes on a paused or running playback.
struct ControlCase {
    bool running;
    double position;
    int32_t code;
    // The cases use 0 for stopped, 1 for paused and 2 for running; other tests show 3 once no
    // graph is left.
    int32_t runState;           // afterwards
    std::vector<double> seeks;  // positions set
    int32_t controlCode;        // stored afterwards
};

TEST_F(VideoEngineTest, ControlCodesFollowTheTable) {
    // Stop seeks back to second 1. A paused step lands on a whole second: 3.4 goes to 4.0 or 2.0,
    // 3.9999 goes to 5.0, and stepping back from 1.7 or 0.9999 takes no step at all. A paused step
    // is stored as kVideoPause; while running, steps, arm and an unknown code are only stored.
    const ControlCase cases[] = {
        {false, 3.4, kVideoPlay, 2, {}, kVideoPlay},
        {false, 3.4, kVideoRun, 2, {}, kVideoRun},
        {true, 3.4, kVideoPlay, 2, {}, kVideoPlay},
        {true, 3.4, kVideoPause, 1, {}, kVideoPause},
        {false, 3.4, kVideoPause, 1, {}, kVideoPause},
        {true, 3.4, kVideoStop, 0, {1.0}, kVideoStop},
        {false, 3.4, kVideoStop, 0, {1.0}, kVideoStop},
        {false, 3.4, kVideoStepForward, 1, {4.0}, kVideoPause},
        {false, 3.9999, kVideoStepForward, 1, {5.0}, kVideoPause},  // read just below 4
        {false, 3.4, kVideoStepBack, 1, {2.0}, kVideoPause},
        {false, 1.7, kVideoStepBack, 1, {}, kVideoPause},
        {false, 0.9999, kVideoStepBack, 1, {}, kVideoPause},
        {true, 3.4, kVideoStepForward, 2, {}, kVideoStepForward},
        {true, 3.4, kVideoStepBack, 2, {}, kVideoStepBack},
        {true, 3.4, kVideoArm, 2, {}, kVideoArm},
        {true, 3.4, 1234, 2, {}, 1234},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "code " << c.code << " running " << c.running << " at " << c.position);
        // Each case starts a fresh playback and stops it at the end, so no case sees another's
        // graph.
        PlayAt(c.position, c.running);
        EXPECT_EQ(Control(c.code), 0);
        EXPECT_EQ(VideoState.runState, c.runState);
        EXPECT_EQ(backend_.log.seeks, c.seeks);
        EXPECT_EQ(VideoState.controlCode, c.controlCode);
        StopPlayback();
    }
}

TEST_F(VideoEngineTest, StopWhileStoppedDoesNothingAndCodesWithoutAGraphAreOnlyStored) {
    // After the first Stop the graph is stopped; the second Stop is checked to pause nothing and
    // seek nowhere.
    PlayAt(5, false);
    Control(kVideoStop);
    const int pauses = backend_.log.pauses;
    backend_.log.seeks.clear();
    Control(kVideoStop);
    EXPECT_EQ(backend_.log.pauses, pauses);
    EXPECT_TRUE(backend_.log.seeks.empty());
    StopPlayback();

    // With no graph a code still returns 0 and is stored, and the run state reads 3.
    EXPECT_EQ(Control(kVideoPlay), 0);
    EXPECT_EQ(VideoState.controlCode, kVideoPlay);
    EXPECT_EQ(VideoState.runState, 3);
}

TEST_F(VideoEngineTest, PlaybackStartsAtSecondOneAndRunning) {
    ReviewState.recordCount = 1;
    StartPlayback();
    // A new playback seeks to second 1 and runs once, and playing is set to 1.
    EXPECT_EQ(backend_.log.seeks, std::vector<double>{1.0});
    EXPECT_EQ(backend_.log.runs, 1);
    EXPECT_EQ(VideoState.runState, 2);
    EXPECT_EQ(VideoState.playing, 1);
}

TEST_F(VideoEngineTest, RecordingIsArmedAndTheFirstRunStartsIt) {
    {
        // The file name is written only while namesMutex is held.
        std::lock_guard names(RecordingState.namesMutex);
        RecordingState.videoFileName = "data/100315142507.wmv";
    }
    RecordingState.recording = 1;
    StartRecording();
    EXPECT_EQ(backend_.recordingFile, "data/100315142507.wmv");
    // Building the recording only arms it; no Run happens until the first kVideoRun, as the
    // recorder sends with its first data line.
    EXPECT_EQ(VideoState.controlCode, kVideoArm);
    EXPECT_EQ(backend_.log.runs, 0);
    EXPECT_NE(backend_.profile.error, 0) << "no profile file in the folder";
    Control(kVideoRun);
    EXPECT_EQ(backend_.log.runs, 1);
    EXPECT_EQ(VideoState.runState, 2);
    // Stopping the recording destroys the graph, clears the control code, leaves run state 3 and
    // hides the window.
    StopRecording();
    EXPECT_TRUE(backend_.log.destroyed);
    EXPECT_EQ(VideoState.controlCode, 0);
    EXPECT_EQ(VideoState.runState, 3);
    EXPECT_FALSE(window_.visible);
}

TEST_F(VideoEngineTest, AFailedBuildShowsItsBoxAndIsTornDown) {
    StartPreview();
    window_.visible = true;
    // The preview is built first with no failure set; the playback build that follows then fails.
    backend_.failure = "Couldn't RenderFile!  hr=0x1";
    ReviewState.recordCount = 1;
    StartPlayback();
    EXPECT_FALSE(engine_.HasGraph());
    // The failed build never reset the log, so this flag is the preview's, which shows the preview
    // was torn down before the build.
    EXPECT_TRUE(backend_.log.destroyed) << "the preview went before the build";
    EXPECT_FALSE(window_.visible);
    EXPECT_EQ(VideoState.controlCode, 0);
    EXPECT_EQ(VideoState.runState, 3);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "Couldn't RenderFile!  hr=0x1");
    // The caption is the one Make puts on every failed build.
    EXPECT_EQ(ui_.boxes[0].caption, "RovaZid Message");
    EXPECT_EQ(ui_.boxes[0].icon, BoxIcon::Error);
}

// Window placement for every camera setting (left 10, top 20 client origin).
TEST_F(VideoEngineTest, TheVideoWindowIsPlacedByTheCameraSetting) {
    struct Case {
        int setting;
        int width;
        int left;
    };
    // Settings 0 and 1 give a 1016-wide window 2 pixels in from the left; every other setting,
    // including the out-of-range 255, gives 762 wide and 129 in. The height is 572 and the top 52
    // down in each case.
    const Case cases[] = {{0, 1016, 10 + 2},  {1, 1016, 10 + 2},  {2, 762, 10 + 129},
                          {3, 762, 10 + 129}, {4, 762, 10 + 129}, {255, 762, 10 + 129}};
    DisplayState.viewMode = kViewLiveCamera;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        systemSettings.cameraResolution = static_cast<uint8_t>(c.setting);
        StartPreview();
        ShowVideoWindow(true);
        EXPECT_TRUE(window_.visible);
        EXPECT_EQ(window_.placed.width, c.width);
        EXPECT_EQ(window_.placed.height, 572);
        EXPECT_EQ(window_.placed.left, c.left);
        EXPECT_EQ(window_.placed.top, 20 + 52);
        ShowVideoWindow(false);
        EXPECT_FALSE(window_.visible);
        StopPreview();
    }
    // In the playback mode the played picture gives the aspect (640 × 360).
    DisplayState.viewMode = kViewVideoPlayback;
    // The played file's 640 × 360 picture gets the 1016 width that settings 0 and 1 get.
    PlayAt(1, true);
    ShowVideoWindow(true);
    EXPECT_EQ(window_.placed.width, 1016);
    // Without a graph nothing is shown.
    StopPlayback();
    window_.visible = false;
    // Without a graph, asking to show the window leaves it hidden.
    ShowVideoWindow(true);
    EXPECT_FALSE(window_.visible);
}

TEST(VideoCameraSetup, SettingsChooseSizeAndProfile) {
    EXPECT_STREQ(CameraSetupFor(0).profileFile, "cbr640.prx");
    EXPECT_STREQ(CameraSetupFor(1).profileFile, "cbr800.prx");
    EXPECT_STREQ(CameraSetupFor(2).profileFile, "cbr640480.prx");
    EXPECT_STREQ(CameraSetupFor(3).profileFile, "cbr960720.prx");
    // A negative setting falls back to the same profile as setting 2.
    EXPECT_STREQ(CameraSetupFor(-1).profileFile, "cbr640480.prx");
    EXPECT_EQ(CameraSetupFor(1).width, 800);
    EXPECT_EQ(CameraSetupFor(1).height, 450);
}

TEST_F(VideoEngineTest, PlaybackNeedsALoadedDataFile) {
    DisplayState.viewMode = kViewLiveCamera;
    ReviewState.recordCount = 0;
    // The command returns true even though it was refused for having no records; it only shows the
    // information box, and the view mode stays where it was.
    EXPECT_TRUE(RunVideoCommand(kCmdPlaybackStart));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text,
              "データファイルが選択されていません！！\r\n\r\n気象データを同時に表示する場合、"
              "記録時のデータファイルを、\r\n選択してください。\r\n");
    EXPECT_EQ(ui_.boxes[0].icon, BoxIcon::Information);
    EXPECT_FALSE(engine_.HasGraph());
    EXPECT_EQ(VideoState.playing, 0);
    EXPECT_EQ(DisplayState.viewMode, kViewLiveCamera);

    ReviewState.recordCount = 3;
    // With records loaded, the same command builds the playback, switches the view and marks the
    // toolbar for redrawing; ending playback goes back to the live camera view.
    RunVideoCommand(kCmdPlaybackStart);
    EXPECT_TRUE(engine_.HasGraph());
    EXPECT_EQ(VideoState.playing, 1);
    EXPECT_EQ(DisplayState.viewMode, kViewVideoPlayback);
    EXPECT_EQ(DisplayState.toolbarDirty, 1);
    RunVideoCommand(kCmdPlaybackEnd);
    EXPECT_FALSE(engine_.HasGraph());
    EXPECT_EQ(VideoState.playing, 0);
    EXPECT_EQ(DisplayState.viewMode, kViewLiveCamera);
}

TEST_F(VideoEngineTest, ControlsInStillPrintModeOnlyReturnToPlayback) {
    PlayAt(3, false);
    SetViewMode(kViewStillPrint);
    // In still-print mode the first step command only brings back the playback view, without a
    // seek; the second is a real step from second 3 to 4.
    RunVideoCommand(kCmdVideoStepForward);
    EXPECT_TRUE(backend_.log.seeks.empty());
    EXPECT_EQ(DisplayState.viewMode, kViewVideoPlayback);
    EXPECT_EQ(DisplayState.lastViewCommand, kViewVideoPlayback);
    RunVideoCommand(kCmdVideoStepForward);
    EXPECT_EQ(backend_.log.seeks, std::vector<double>{4.0});
}

TEST_F(VideoEngineTest, TheDataCursorShowsRecordNAtSecondN) {
    DataRecords.Clear();
    for (int i = 0; i < 3; ++i) {
        // Three records at 14:25:07, :08 and :09, each with every value missing.
        StoredRecord r{{2010, 3, 15, 14, 25, static_cast<int16_t>(7 + i)}, {}};
        r.values.fill(kMissingValue);
        DataRecords.Append(r);
    }
    PlayAt(2.5, false);
    ReviewState.recordCount = 3;
    // Position 2.5 shows the third record, the one at :09. The percent is taken over the 600 s
    // duration, so 2.5 s gives 0 and 300 s gives 50.
    SyncDataToVideo();
    EXPECT_STREQ(LiveData.Snapshot().timeText.data(), "2010/03/15 14:25:09");
    EXPECT_EQ(VideoState.playbackPercent, 0) << "2.5 s of 600";
    backend_.log.position = 300;
    SyncDataToVideo();
    // Past the last record, the time field shows the second itself rather than a record's time.
    EXPECT_STREQ(LiveData.Snapshot().timeText.data(), "300") << "a second outside the data";
    EXPECT_EQ(VideoState.playbackPercent, 50);
    EXPECT_EQ(DisplayState.liveBarDirty, 1);

    // 50 % of the 600 s duration is a seek to 300.
    SeekToPercent(50);
    EXPECT_EQ(backend_.log.seeks, std::vector<double>{300.0});
    // DataRecords is shared state, so the records are cleared before the next test.
    DataRecords.Clear();
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// StartRunningRecording builds and arms a recording in the test folder, then runs it as the first
// data line would. ErrorLog reads the error log back from CP932.
class RecordingEndTest : public VideoEngineTest {
  protected:
    // A recording graph built, armed and started by the first data line.
    void StartRunningRecording() {
        {
            std::lock_guard names(RecordingState.namesMutex);
            RecordingState.videoFileName = File("100315142507.wmv");
        }
        RecordingState.recording = 1;
        StartRecording();
        ASSERT_EQ(VideoState.controlCode, kVideoArm);
        Control(kVideoRun);
        ASSERT_TRUE(backend_.log.running);
    }
    std::string ErrorLog() { return Cp932ToUtf8(test::ReadBytes(File(kErrorLogName))); }
};

// Counted through finishedRunning rather than the log, because cases that build a new graph reset
// the log and would hide the old graph's finish.
TEST_F(RecordingEndTest, EveryWayOutOfARunningRecordingFinishesItWhileItRuns) {
    const struct {
        const char* way;
        void (*end)(VideoEngineCore&);
    } cases[] = {
        {"record stop", [](VideoEngineCore& e) { e.StopRecording(); }},
        {"disconnect or close (preview stop)", [](VideoEngineCore& e) { e.StopPreview(); }},
        {"a new preview", [](VideoEngineCore& e) { e.StartPreview(); }},
        {"a new recording", [](VideoEngineCore& e) { e.StartRecording(); }},
        {"playback started", [](VideoEngineCore& e) { e.StartPlayback(); }},
        {"the data recording ended by itself", [](VideoEngineCore&) { DataRecordingEnded(); }},
        {"program exit", [](VideoEngineCore& e) { e.Shutdown(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        StartRunningRecording();
        const int before = backend_.finishedRunning;
        c.end(engine_);
        // Exactly one finish while running: none would leave the recording unfinished, two would
        // finish it twice.
        EXPECT_EQ(backend_.finishedRunning, before + 1);
        // The host is attached again and the preview stopped before the next case starts its
        // recording.
        engine_.SetWindowHost(&window_);
        engine_.StopPreview();
    }
}

TEST_F(RecordingEndTest, TheFinishComesBeforeAnyPauseOrTeardown) {
    // Only ways that build no new graph are listed, so the log still belongs to the recording
    // graph when it is checked. The last case makes sure a stop code does not pause or rewind the
    // recording before it is finished.
    const struct {
        const char* way;
        void (*end)(VideoEngineCore&);
    } cases[] = {
        {"record stop", [](VideoEngineCore& e) { e.StopRecording(); }},
        {"preview stop", [](VideoEngineCore& e) { e.StopPreview(); }},
        {"data recording ended", [](VideoEngineCore&) { DataRecordingEnded(); }},
        {"shutdown", [](VideoEngineCore& e) { e.Shutdown(); }},
        {"stop code, then record stop",
         [](VideoEngineCore& e) {
             e.Control(kVideoStop);
             e.StopRecording();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        StartRunningRecording();
        c.end(engine_);
        EXPECT_EQ(backend_.log.finishes, 1);
        EXPECT_TRUE(backend_.log.finishedWhileRunning) << "paused before end-of-stream";
        EXPECT_TRUE(backend_.log.seeks.empty()) << "a recording is never rewound";
        EXPECT_TRUE(backend_.log.destroyed);
        EXPECT_FALSE(engine_.HasGraph());
        engine_.SetWindowHost(&window_);
    }
}

TEST_F(RecordingEndTest, AnArmedRecordingThatNeverRanHasNothingToFinish) {
    {
        std::lock_guard names(RecordingState.namesMutex);
        RecordingState.videoFileName = File("100315142507.wmv");
    }
    RecordingState.recording = 1;
    // Stopped while only armed: the graph never ran, so it is destroyed without a Finish.
    StartRecording();
    StopRecording();
    EXPECT_EQ(backend_.log.finishes, 0);
    EXPECT_TRUE(backend_.log.destroyed);
}

TEST_F(RecordingEndTest, AFailedDataRecordingStartBuildsNoRecordingAndKeepsTheCameraLive) {
    {
        std::lock_guard names(RecordingState.namesMutex);
        RecordingState.videoFileName = File("earlier.wmv");  // the previous drive's
    }
    // A zero recording flag means the data recording did not start, so the earlier drive's file
    // name must not lead to a recording build.
    RecordingState.recording = 0;
    StartPreview();
    StartRecording();
    EXPECT_EQ(backend_.recordingBuilds, 0);
    EXPECT_TRUE(engine_.HasGraph()) << "the preview was built again";
    // The preview is rebuilt and running, and the recording is not armed.
    EXPECT_EQ(VideoState.runState, 2);
    EXPECT_NE(VideoState.controlCode, kVideoArm);
}

TEST_F(RecordingEndTest, WithoutACameraTheDataLinesAreRecordedWithoutVideo) {
    RecordingState.recording = 1;
    backend_.failure = "デジタルカメラが検出されません！！";
    // The camera build fails, so the failure box is shown and the control code goes straight to
    // kVideoRun, so that the data lines are still written.
    StartRecording();
    EXPECT_FALSE(engine_.HasGraph());
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, backend_.failure);
    EXPECT_EQ(VideoState.controlCode, kVideoRun) << "the recorder writes its lines";
    EXPECT_NE(ErrorLog().find("映像なしでデータを記録"), std::string::npos) << ErrorLog();
}

TEST_F(RecordingEndTest, WithoutAMicrophoneThePictureIsRecordedWithoutSound) {
    RecordingState.recording = 1;
    backend_.microphoneFailure = "No video capture device was detected.";
    StartRecording();
    // The first recording build asks for sound and fails on the microphone; the second, without
    // sound, gives the graph that is then armed.
    EXPECT_EQ(backend_.soundRequested, (std::vector<bool>{true, false}));
    EXPECT_TRUE(engine_.HasGraph());
    EXPECT_EQ(VideoState.controlCode, kVideoArm);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, backend_.microphoneFailure);
    EXPECT_NE(ErrorLog().find("音声なしで録画"), std::string::npos) << ErrorLog();
}

TEST_F(RecordingEndTest, AFailureWhileRecordingIsShownOnceLoggedAndTheDataGoOn) {
    StartRunningRecording();
    // The failure is only seen when the next SyncDataToVideo takes it from the graph; its code 3
    // shows in the box as hr=0x3.
    backend_.log.failure = GraphFailure{3, "filesink0", "No space left on device", ""};
    SyncDataToVideo();
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text,
              "ビデオ録画を続けられません。データの記録は続けます。\r\n\r\nhr=0x3");
    EXPECT_EQ(ui_.boxes[0].caption, "RovaZid Message");
    EXPECT_FALSE(engine_.HasGraph());
    EXPECT_EQ(VideoState.controlCode, kVideoRun) << "the data lines go on";
    EXPECT_EQ(window_.noPictureMarks, 1);
    // The log entry names the failed part before its message.
    EXPECT_NE(ErrorLog().find("filesink0: No space left on device"), std::string::npos);
    SyncDataToVideo();
    // The failure was already taken and the graph dropped, so a second sync shows no further box.
    EXPECT_EQ(ui_.boxes.size(), 1u) << "shown once";
    // The failed graph is finished only during shutdown, which is what the two checks below depend
    // on.
    engine_.Shutdown();  // waits for the failed graph's finish
    EXPECT_EQ(backend_.log.finishes, 1) << "the writer is finished as far as it can";
    EXPECT_TRUE(backend_.log.destroyed);
}

TEST_F(RecordingEndTest, ALostPreviewIsShownAsNotLive) {
    StartPreview();
    window_.visible = true;
    backend_.log.failure = GraphFailure{0x10, "Video Capture", "Device unplugged", ""};
    SyncDataToVideo();
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "カメラ映像を受信できません。\r\n\r\nhr=0x10");
    EXPECT_FALSE(engine_.HasGraph());
    // A lost preview keeps the window visible over the last picture and marks it as not live; only
    // a preview stop hides it.
    EXPECT_TRUE(window_.visible) << "the last picture stays, marked";
    EXPECT_EQ(window_.noPictureMarks, 1);
    StopPreview();  // disconnect
    EXPECT_FALSE(window_.visible);
}

TEST_F(RecordingEndTest, ALivePictureThatStopsComingCountsAsLost) {
    // These graphs never deliver a frame, so the 0.2 s timeout alone decides when the picture
    // counts as lost.
    engine_.SetPictureTimeout(0.2);
    StartPreview();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SyncDataToVideo();
    // Only 100 ms have gone by, which is within the timeout.
    EXPECT_TRUE(ui_.boxes.empty()) << "not yet";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    SyncDataToVideo();
    ASSERT_EQ(ui_.boxes.size(), 1u);
    // After 300 ms in all the timeout has passed; the loss is reported with code 0x102 and the
    // graph is dropped.
    EXPECT_EQ(ui_.boxes[0].text, "カメラ映像を受信できません。\r\n\r\nhr=0x102");
    EXPECT_EQ(window_.noPictureMarks, 1);
    EXPECT_FALSE(engine_.HasGraph());
}

TEST_F(VideoEngineTest, StepForwardAtTheLastSecondStaysThere) {
    // At 599.2 of a 600 s file the step forward does not move; from 598.5 it lands on 599.0, so a
    // step never goes past the last whole second before the duration.
    PlayAt(599.2, false);
    backend_.log.duration = 600;
    Control(kVideoStepForward);
    EXPECT_TRUE(backend_.log.seeks.empty());
    backend_.log.position = 598.5;
    Control(kVideoStepForward);
    EXPECT_EQ(backend_.log.seeks, std::vector<double>{599.0});
}

}  // namespace
}  // namespace tav

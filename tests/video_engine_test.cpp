#include <gtest/gtest.h>

#include <vector>

#include "config/site_record.h"
#include "review/record_store.h"
#include "shell/command_table.h"
#include "shell/shared_state/shared_state.h"
#include "tests/test_support.h"
#include "video/camera_setup.h"
#include "video/video_commands.h"
#include "video/video_control.h"
#include "video/video_engine_core.h"

// The engine's logic on a stand-in media layer: the graph records what the
// engine asked of it. The real pipelines are tested in tests/gst.

namespace tav {
namespace {

struct GraphLog {
    bool running = false;
    double position = 0;
    double duration = 600;
    int runs = 0;
    int pauses = 0;
    std::vector<double> seeks;
    bool destroyed = false;
};

class StandInGraph : public MediaGraph {
  public:
    explicit StandInGraph(GraphLog& log) : log_(log) {}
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
    void Finish() override {}
    FramePtr HeldFrame() override { return nullptr; }

  private:
    GraphLog& log_;
};

class StandInBackend : public MediaBackend {
  public:
    GraphLog log;
    std::string failure;  // the next build fails with this text
    std::string recordingFile;
    ProfileLoad profile;

    GraphBuild Make() {
        GraphBuild b;
        if (!failure.empty()) {
            b.failure = failure;
            b.caption = kVideoMessageCaption;
            return b;
        }
        log = GraphLog{};
        b.graph = std::make_unique<StandInGraph>(log);
        b.pictureWidth = 640;
        b.pictureHeight = 360;
        return b;
    }
    GraphBuild BuildPreview(const CameraSetup&, FrameSink) override { return Make(); }
    GraphBuild BuildRecording(const CameraSetup&, const ProfileLoad& p, const std::string& file,
                              FrameSink) override {
        profile = p;
        recordingFile = file;
        return Make();
    }
    GraphBuild BuildPlayback(const std::string&, FrameSink) override { return Make(); }
};

class StandInWindow : public VideoWindowHost {
  public:
    WindowPlacement placed;
    bool visible = false;
    void ClientOrigin(int& left, int& top) override {
        left = 10;
        top = 20;
    }
    void Place(const WindowPlacement& p) override {
        placed = p;
        visible = true;
    }
    void Hide() override { visible = false; }
    void ShowFrame(FramePtr) override {}
};

class VideoEngineTest : public test::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        systemSettings = SystemSettings{};
        engine_.SetWindowHost(&window_);
        InstallVideoEngine(&engine_);
    }
    void TearDown() override {
        InstallVideoEngine(nullptr);
        ProgramFolderTest::TearDown();
    }
    // A played file, paused (or running) at `position`.
    void PlayAt(double position, bool running) {
        ReviewState.recordCount = 1;
        ReviewState.selectedDataFile = File("100315142507.DAT");
        StartPlayback();
        ASSERT_TRUE(engine_.HasGraph());
        if (!running) Control(kVideoPause);
        backend_.log.position = position;
        backend_.log.seeks.clear();
    }

    StandInBackend backend_;
    StandInWindow window_;  // outlives the engine, which hides it when it goes
    VideoEngineCore engine_{backend_};
};

// The control codes on a paused or running playback.
struct ControlCase {
    bool running;
    double position;
    int32_t code;
    int32_t runState;           // afterwards
    std::vector<double> seeks;  // positions set
    int32_t controlCode;        // stored afterwards
};

TEST_F(VideoEngineTest, ControlCodesFollowTheTable) {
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
        PlayAt(c.position, c.running);
        EXPECT_EQ(Control(c.code), 0);
        EXPECT_EQ(VideoState.runState, c.runState);
        EXPECT_EQ(backend_.log.seeks, c.seeks);
        EXPECT_EQ(VideoState.controlCode, c.controlCode);
        StopPlayback();
    }
}

TEST_F(VideoEngineTest, StopWhileStoppedDoesNothingAndCodesWithoutAGraphAreOnlyStored) {
    PlayAt(5, false);
    Control(kVideoStop);
    const int pauses = backend_.log.pauses;
    backend_.log.seeks.clear();
    Control(kVideoStop);
    EXPECT_EQ(backend_.log.pauses, pauses);
    EXPECT_TRUE(backend_.log.seeks.empty());
    StopPlayback();

    EXPECT_EQ(Control(kVideoPlay), 0);
    EXPECT_EQ(VideoState.controlCode, kVideoPlay);
    EXPECT_EQ(VideoState.runState, 3);
}

TEST_F(VideoEngineTest, PlaybackStartsAtSecondOneAndRunning) {
    ReviewState.recordCount = 1;
    StartPlayback();
    EXPECT_EQ(backend_.log.seeks, std::vector<double>{1.0});
    EXPECT_EQ(backend_.log.runs, 1);
    EXPECT_EQ(VideoState.runState, 2);
    EXPECT_EQ(VideoState.playing, 1);
}

TEST_F(VideoEngineTest, RecordingIsArmedAndTheFirstRunStartsIt) {
    {
        std::lock_guard names(RecordingState.namesMutex);
        RecordingState.videoFileName = "data/100315142507.wmv";
    }
    StartRecording();
    EXPECT_EQ(backend_.recordingFile, "data/100315142507.wmv");
    EXPECT_EQ(VideoState.controlCode, kVideoArm);
    EXPECT_EQ(backend_.log.runs, 0);
    EXPECT_NE(backend_.profile.error, 0) << "no profile file in the folder";
    Control(kVideoRun);
    EXPECT_EQ(backend_.log.runs, 1);
    EXPECT_EQ(VideoState.runState, 2);
    StopRecording();
    EXPECT_TRUE(backend_.log.destroyed);
    EXPECT_EQ(VideoState.controlCode, 0);
    EXPECT_EQ(VideoState.runState, 3);
    EXPECT_FALSE(window_.visible);
}

TEST_F(VideoEngineTest, AFailedBuildShowsItsBoxAndIsTornDown) {
    StartPreview();
    window_.visible = true;
    backend_.failure = "Couldn't RenderFile!  hr=0x1";
    ReviewState.recordCount = 1;
    StartPlayback();
    EXPECT_FALSE(engine_.HasGraph());
    EXPECT_TRUE(backend_.log.destroyed) << "the preview went before the build";
    EXPECT_FALSE(window_.visible);
    EXPECT_EQ(VideoState.controlCode, 0);
    EXPECT_EQ(VideoState.runState, 3);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "Couldn't RenderFile!  hr=0x1");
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
    PlayAt(1, true);
    ShowVideoWindow(true);
    EXPECT_EQ(window_.placed.width, 1016);
    // Without a graph nothing is shown.
    StopPlayback();
    window_.visible = false;
    ShowVideoWindow(true);
    EXPECT_FALSE(window_.visible);
}

TEST(VideoCameraSetup, SettingsChooseSizeProfileAndCapability) {
    EXPECT_STREQ(CameraSetupFor(0).profileFile, "cbr640.prx");
    EXPECT_STREQ(CameraSetupFor(1).profileFile, "cbr800.prx");
    EXPECT_STREQ(CameraSetupFor(2).profileFile, "cbr640480.prx");
    EXPECT_STREQ(CameraSetupFor(3).profileFile, "cbr960720.prx");
    EXPECT_STREQ(CameraSetupFor(-1).profileFile, "cbr640480.prx");
    EXPECT_EQ(CameraSetupFor(1).width, 800);
    EXPECT_EQ(CameraSetupFor(1).height, 450);

    const std::vector<CaptureCapability> caps = {{320, 240}, {960, 720}, {640, 480}, {1280, 720}};
    EXPECT_EQ(ChooseCapability(caps, 960, 720), 1);
    EXPECT_EQ(ChooseCapability(caps, 640, 480), 2);
    EXPECT_EQ(ChooseCapability(caps, 800, 450), 3) << "the last when none matches";
    EXPECT_EQ(ChooseCapability({}, 640, 480), -1);
}

TEST_F(VideoEngineTest, PlaybackNeedsALoadedDataFile) {
    DisplayState.viewMode = kViewLiveCamera;
    ReviewState.recordCount = 0;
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
        StoredRecord r{{2010, 3, 15, 14, 25, static_cast<int16_t>(7 + i)}, {}};
        r.values.fill(kMissingValue);
        DataRecords.Append(r);
    }
    PlayAt(2.5, false);
    ReviewState.recordCount = 3;
    SyncDataToVideo();
    EXPECT_STREQ(LiveData.Snapshot().timeText.data(), "2010/03/15 14:25:09");
    EXPECT_EQ(VideoState.playbackPercent, 0) << "2.5 s of 600";
    backend_.log.position = 300;
    SyncDataToVideo();
    EXPECT_STREQ(LiveData.Snapshot().timeText.data(), "300") << "a second outside the data";
    EXPECT_EQ(VideoState.playbackPercent, 50);
    EXPECT_EQ(DisplayState.liveBarDirty, 1);

    SeekToPercent(50);
    EXPECT_EQ(backend_.log.seeks, std::vector<double>{300.0});
    DataRecords.Clear();
}

}  // namespace
}  // namespace tav

#include "video/video_engine_core.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "base/error_log.h"
#include "base/file_io.h"
#include "config/site_record.h"
#include "state/display_state.h"
#include "state/recording_state.h"
#include "state/review_state.h"
#include "state/video_control.h"
#include "state/video_state.h"
#include "video/playback_cursor.h"

namespace tav {
namespace {

enum RunState : int32_t { kStopped = 0, kPaused = 1, kRunning = 2, kTornDown = 3 };

// A position read just after a seek to a whole second may come back a hair
// below it; this much counts as the second itself.
constexpr double kSecondTolerance = 0.0005;

int64_t SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool FileExists(const std::string& file) {
    struct stat st {};
    return !file.empty() && ::stat(file.c_str(), &st) == 0;
}

// A video file a failed build left empty is removed, so a set without a
// video is not taken for one with an empty video.
void RemoveIfEmpty(const std::string& file) {
    struct stat st {};
    if (!file.empty() && ::stat(file.c_str(), &st) == 0 && st.st_size == 0) {
        ::unlink(file.c_str());
    }
}

std::atomic<VideoEngineCore*> installed{nullptr};

void ShowBoxes(const std::vector<VideoBox>& boxes) {
    for (const VideoBox& b : boxes) Ui().ShowBox(b.text, b.caption, b.icon);
}

// The failure box of a build, if it failed.
void NoteFailure(const GraphBuild& build, std::vector<VideoBox>& boxes) {
    if (!build.failure.empty()) boxes.push_back({build.failure, build.caption, build.icon});
}

void EndRecordingHandler() {
    if (VideoEngineCore* e = installed.load()) e->EndRecordingGraph();
}

int ForwardControl(int32_t code) {
    if (VideoEngineCore* e = installed.load()) return e->Control(code);
    VideoState.controlCode = code;
    return 0;
}

}  // namespace

const char* FinishResultText(FinishResult result) {
    switch (result) {
        case FinishResult::kComplete:
            return "complete";
        case FinishResult::kError:
            return "failed";
        case FinishResult::kTimedOut:
            return "timed out";
        case FinishResult::kNotRunning:
            return "not running";
    }
    return "";
}

std::string VideoFailureText(const char* format, unsigned code) {
    char text[512];
    std::snprintf(text, sizeof text, format, code);
    return text;
}

std::string PlaybackVideoFile(const std::string& dataFile) {
    const std::string base = dataFile.substr(0, dataFile.size() >= 4 ? dataFile.size() - 4 : 0);
    return FindIgnoringCase(base + ".wmv");
}

VideoEngineCore::VideoEngineCore(MediaBackend& backend)
    : backend_(backend), route_(std::make_shared<FrameRoute>()) {}

VideoEngineCore::~VideoEngineCore() { Shutdown(); }

void VideoEngineCore::SetWindowHost(VideoWindowHost* host) {
    std::lock_guard lock(route_->mutex);
    route_->host = host;
}

template <typename Call>
void VideoEngineCore::WithHost(Call call) {
    std::lock_guard lock(route_->mutex);
    if (route_->host != nullptr) call(*route_->host);
}

FrameSink VideoEngineCore::MakeSink() {
    return [route = route_](FramePtr frame) {
        route->lastPicture = SteadyNanoseconds();
        std::lock_guard lock(route->mutex);
        if (route->host != nullptr) route->host->ShowFrame(std::move(frame));
    };
}

bool VideoEngineCore::Install(GraphBuild& build, Kind kind) {
    if (!build.graph) {
        Teardown();
        return false;
    }
    graph_ = std::move(build.graph);
    kind_ = kind;
    ran_ = false;
    pictureLost_ = false;
    route_->lastPicture = SteadyNanoseconds();
    VideoState.runState = kStopped;
    return true;
}

void VideoEngineCore::FinishRecording(MediaGraph& graph) {
    const FinishResult result = graph.Finish();
    if (result == FinishResult::kComplete) return;
    std::string entry = std::string("VIDEO 録画終了 ") + FinishResultText(result);
    if (std::optional<GraphFailure> f = graph.TakeFailure()) {
        entry += " " + f->element + ": " + f->message;
    }
    LogError(entry);
}

void VideoEngineCore::EndGraph(bool hideWindow) {
    if (graph_ && kind_ == Kind::Recording && ran_) FinishRecording(*graph_);
    Teardown(hideWindow);
}

void VideoEngineCore::RetireFailedGraph() {
    WaitForRetiredGraph();
    const bool finish = kind_ == Kind::Recording && ran_;
    retiring_ = std::thread([graph = std::move(graph_), finish]() mutable {
        if (finish) FinishRecording(*graph);
        graph.reset();
    });
    Teardown(false);
}

void VideoEngineCore::WaitForRetiredGraph() {
    if (retiring_.joinable()) retiring_.join();
}

void VideoEngineCore::Teardown(bool hideWindow) {
    graph_.reset();
    if (hideWindow) {
        WithHost([](VideoWindowHost& h) { h.Hide(); });
        pictureLost_ = false;
    }
    VideoState.controlCode = 0;
    VideoState.runState = kTornDown;
    kind_ = Kind::None;
    ran_ = false;
}

void VideoEngineCore::EndRecordingGraph() {
    std::lock_guard lock(mutex_);
    if (kind_ == Kind::Recording) EndGraph();
}

void VideoEngineCore::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (graph_) EndGraph();
        WaitForRetiredGraph();
    }
    SetWindowHost(nullptr);
}

CameraSetup VideoEngineCore::PrepareCamera() {
    if (graph_) EndGraph();
    const CameraSetup camera = CameraSetupFor(systemSettings.cameraResolution);
    aspectHeight_ = camera.aspectHeight;
    aspectWidth_ = camera.aspectWidth;
    return camera;
}

void VideoEngineCore::BuildPreviewLocked(const CameraSetup& camera, Boxes& boxes) {
    GraphBuild build = backend_.BuildPreview(camera, MakeSink());
    NoteFailure(build, boxes);
    if (Install(build, Kind::Preview)) {
        VideoState.runState = kRunning;  // the preview graph is built running
        ran_ = true;
    }
}

void VideoEngineCore::StartPreview() {
    Boxes boxes;
    {
        std::lock_guard lock(mutex_);
        BuildPreviewLocked(PrepareCamera(), boxes);
    }
    ShowBoxes(boxes);
}

void VideoEngineCore::StopPreview() {
    std::lock_guard lock(mutex_);
    if (kind_ != Kind::Recording) Control(kVideoStop);  // a recording is finished, not paused
    EndGraph();
}

void VideoEngineCore::StartRecording() {
    Boxes boxes;
    {
        std::lock_guard lock(mutex_);
        const CameraSetup camera = PrepareCamera();
        if (RecordingState.recording == 0) {
            // The data recording did not start: there is no file of this
            // recording to write, and the camera stays live.
            BuildPreviewLocked(camera, boxes);
        } else {
            BuildRecordingLocked(camera, boxes);
        }
    }
    ShowBoxes(boxes);
}

// The recording graph of this recording's video file. When the camera, the
// writer or the profile cannot be used the failure is shown and the data
// lines are recorded without video; when only the microphone is missing
// the picture is recorded without sound. Either is written to ERR.LOG.
void VideoEngineCore::BuildRecordingLocked(const CameraSetup& camera, Boxes& boxes) {
    ProfileLoad profile;
    if (std::optional<VideoProfile> p = ReadVideoProfile(camera.profileFile, profile.error)) {
        profile.profile = *p;
    }
    std::string file;
    {
        std::lock_guard names(RecordingState.namesMutex);
        file = RecordingState.videoFileName;
    }
    const bool existed = FileExists(file);
    GraphBuild build = backend_.BuildRecording(camera, profile, file, true, MakeSink());
    if (!build.graph && build.failedPart == GraphBuild::Part::kMicrophone) {
        NoteFailure(build, boxes);
        if (!existed) RemoveIfEmpty(file);
        build = backend_.BuildRecording(camera, profile, file, false, MakeSink());
        if (build.graph) LogError("VIDEO 音声なしで録画します");
    }
    if (Install(build, Kind::Recording)) {
        VideoState.controlCode = kVideoArm;
        return;
    }
    NoteFailure(build, boxes);
    if (!existed) RemoveIfEmpty(file);
    VideoState.controlCode = kVideoRun;  // the data lines go on without video
    LogError("VIDEO 映像なしでデータを記録します");
}

void VideoEngineCore::StopRecording() {
    std::lock_guard lock(mutex_);
    EndGraph();
}

void VideoEngineCore::StartPlayback() {
    Boxes boxes;
    {
        std::lock_guard lock(mutex_);
        VideoState.playing = 1;
        if (graph_) EndGraph();
        GraphBuild build =
            backend_.BuildPlayback(PlaybackVideoFile(ReviewState.selectedDataFile), MakeSink());
        NoteFailure(build, boxes);
        const int width = build.pictureWidth;
        const int height = build.pictureHeight;
        if (Install(build, Kind::Playback)) {
            if (width > 0 && height > 0) {
                aspectHeight_ = height;
                aspectWidth_ = width;
            }
            if (graph_->Duration() <= 0) {
                boxes.push_back({kUnfinishedVideoText, kVideoMessageCaption, BoxIcon::Exclamation});
            }
            graph_->SetPosition(1.0);
            Control(kVideoPlay);
        }
    }
    ShowBoxes(boxes);
}

void VideoEngineCore::StopPlayback() {
    std::lock_guard lock(mutex_);
    VideoState.playing = 0;
    Control(kVideoStop);
    EndGraph();
}

int VideoEngineCore::Control(int32_t code) {
    std::lock_guard lock(mutex_);
    VideoState.controlCode = code;
    if (!graph_) return 0;
    const int result = Apply(code);
    if (result == 0) SyncLocked();
    return result;
}

int VideoEngineCore::Apply(int32_t code) {
    const int32_t state = VideoState.runState;
    switch (code) {
        case kVideoPlay:
        case kVideoRun:
            if (state == kRunning) return 0;
            if (!graph_->Run()) return -1;
            VideoState.runState = kRunning;
            ran_ = true;
            route_->lastPicture = SteadyNanoseconds();  // the watchdog counts from here
            return 0;
        case kVideoStop:
            // A recording is never paused and rewound: it ends by its stop.
            if (state == kStopped || kind_ == Kind::Recording) return 0;
            if (!graph_->Pause()) return -1;
            VideoState.runState = kStopped;
            graph_->SetPosition(1.0);
            return 0;
        case kVideoPause:
            if (state == kPaused) return 0;
            if (!graph_->Pause()) return -1;
            VideoState.runState = kPaused;
            return 0;
        case kVideoStepForward:
        case kVideoStepBack: {
            if (state != kPaused) return 0;
            const double s = std::floor(graph_->Position() + kSecondTolerance);
            const double duration = graph_->Duration();
            if (code == kVideoStepForward) {
                // The last second of the file stays on its picture.
                if (duration <= 0 || s + 1 < duration) graph_->SetPosition(s + 1);
            } else if (s > 1) {
                graph_->SetPosition(s - 1);
            }
            VideoState.controlCode = kVideoPause;
            return 0;
        }
        default:  // Arm: the recording graph waits for Run
            return 0;
    }
}

void VideoEngineCore::ShowVideoWindow(bool visible) {
    std::lock_guard lock(mutex_);
    if (!visible) {
        WithHost([](VideoWindowHost& h) { h.Hide(); });
        return;
    }
    // Shown while there is a graph, or the lost picture of one.
    if (!graph_ && !pictureLost_) return;
    int aspectHeight = aspectHeight_;
    int aspectWidth = aspectWidth_;
    if (DisplayState.viewMode != kViewVideoPlayback) {
        const CameraSetup camera = CameraSetupFor(systemSettings.cameraResolution);
        aspectHeight = camera.aspectHeight;
        aspectWidth = camera.aspectWidth;
    }
    WithHost([&](VideoWindowHost& h) {
        int left = 0;
        int top = 0;
        h.ClientOrigin(left, top);
        h.Place(PlaceVideoWindow(left, top, aspectHeight, aspectWidth));
    });
}

void VideoEngineCore::SyncDataToVideo() {
    Boxes boxes;
    {
        std::lock_guard lock(mutex_);
        WatchGraphLocked(boxes);
        SyncLocked();
    }
    ShowBoxes(boxes);
}

bool VideoEngineCore::PictureStalled() const {
    const bool live = kind_ == Kind::Preview || kind_ == Kind::Recording;
    if (!live || VideoState.runState != kRunning) return false;
    const int64_t quiet = SteadyNanoseconds() - route_->lastPicture.load();
    return static_cast<double>(quiet) > pictureTimeout_ * 1e9;
}

// A failure the running graph reported (camera unplugged, disk full, a
// format that failed to negotiate, a writer error), or a live picture that
// stopped coming: shown once in the engine's box and written to ERR.LOG.
// A live graph ends and its window shows that the picture is no longer
// live; a recording is finished as far as its writer can, and the data
// lines go on without video. A failed playback is torn down.
void VideoEngineCore::WatchGraphLocked(Boxes& boxes) {
    if (!graph_) return;
    std::optional<GraphFailure> failure = graph_->TakeFailure();
    if (!failure && PictureStalled()) {
        failure = GraphFailure{kPictureTimeoutCode, "camera", "no picture", ""};
    }
    if (!failure) return;
    const Kind kind = kind_;
    LogError("VIDEO " + failure->element + ": " + failure->message);
    VideoBox box;
    if (kind == Kind::Playback) {
        box.text = VideoFailureText(kPlaybackLostText, failure->code);
        Teardown();
    } else {
        box.text = VideoFailureText(kind == Kind::Recording ? kRecordingLostText : kPreviewLostText,
                                    failure->code);
        RetireFailedGraph();
        pictureLost_ = true;
        WithHost([](VideoWindowHost& h) { h.ShowNoPicture(); });
        if (kind == Kind::Recording && RecordingState.recording != 0) {
            VideoState.controlCode = kVideoRun;  // the data lines go on
        }
    }
    boxes.push_back(box);
}

void VideoEngineCore::SyncLocked() {
    if (VideoState.playing == 0 || !graph_ || kind_ != Kind::Playback) return;
    const double duration = graph_->Duration();
    const double position = graph_->Position();
    if (position < 0) return;
    if (duration > 0) {
        const double percent = std::clamp(position * 100.0 / duration, 0.0, 100.0);
        VideoState.playbackPercent = static_cast<int16_t>(percent);
    }
    ShowReplayedSecond(static_cast<long>(position + kSecondTolerance));
}

void VideoEngineCore::SeekToPercent(int percent) {
    std::lock_guard lock(mutex_);
    if (VideoState.playing == 0 || !graph_ || kind_ != Kind::Playback) return;
    const double duration = graph_->Duration();
    if (duration <= 0) return;
    graph_->SetPosition(percent * duration / 100.0);
}

FramePtr VideoEngineCore::GrabStill() {
    std::lock_guard lock(mutex_);
    return graph_ ? graph_->HeldFrame() : nullptr;
}

bool VideoEngineCore::HasGraph() const {
    std::lock_guard lock(mutex_);
    return graph_ != nullptr;
}

void VideoEngineCore::VideoAspect(int& heightUnits, int& widthUnits) const {
    std::lock_guard lock(mutex_);
    heightUnits = aspectHeight_;
    widthUnits = aspectWidth_;
}

void InstallVideoEngine(VideoEngineCore* engine) {
    installed = engine;
    SetVideoEngine(engine);
    SetVideoControlHandler(engine != nullptr ? &ForwardControl : nullptr);
    SetRecordingEndHandler(engine != nullptr ? &EndRecordingHandler : nullptr);
}

}  // namespace tav

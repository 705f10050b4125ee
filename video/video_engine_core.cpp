#include "video/video_engine_core.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "config/site_record.h"
#include "shell/file_io.h"
#include "shell/shared_state/display_state.h"
#include "shell/shared_state/recording_state.h"
#include "shell/shared_state/review_state.h"
#include "shell/shared_state/video_state.h"
#include "video/playback_cursor.h"
#include "video/video_control.h"

namespace tav {
namespace {

enum RunState : int32_t { kStopped = 0, kPaused = 1, kRunning = 2, kTornDown = 3 };

// A position read just after a seek to a whole second may come back a hair
// below it; this much counts as the second itself.
constexpr double kSecondTolerance = 0.0005;

void ShowFailure(const GraphBuild& build) {
    if (build.failure.empty()) return;
    Ui().ShowBox(build.failure, build.caption, build.icon);
}

std::atomic<VideoEngineCore*> installed{nullptr};

int ForwardControl(int32_t code) {
    if (VideoEngineCore* e = installed.load()) return e->Control(code);
    VideoState.controlCode = code;
    return 0;
}

}  // namespace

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
    : backend_(backend), host_(std::make_shared<std::atomic<VideoWindowHost*>>(nullptr)) {}

VideoEngineCore::~VideoEngineCore() {
    std::lock_guard lock(mutex_);
    if (graph_) Teardown();
}

void VideoEngineCore::SetWindowHost(VideoWindowHost* host) { host_->store(host); }

FrameSink VideoEngineCore::MakeSink() {
    return [host = host_](FramePtr frame) {
        if (VideoWindowHost* h = host->load()) h->ShowFrame(std::move(frame));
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
    VideoState.runState = kStopped;
    return true;
}

void VideoEngineCore::Teardown() {
    graph_.reset();
    if (VideoWindowHost* h = host_->load()) h->Hide();
    VideoState.controlCode = 0;
    VideoState.runState = kTornDown;
    kind_ = Kind::None;
    ran_ = false;
}

CameraSetup VideoEngineCore::PrepareCamera() {
    if (graph_) Teardown();
    const CameraSetup camera = CameraSetupFor(systemSettings.cameraResolution);
    aspectHeight_ = camera.aspectHeight;
    aspectWidth_ = camera.aspectWidth;
    return camera;
}

void VideoEngineCore::StartPreview() {
    GraphBuild build;
    {
        std::lock_guard lock(mutex_);
        const CameraSetup camera = PrepareCamera();
        build = backend_.BuildPreview(camera, MakeSink());
        if (Install(build, Kind::Preview)) {
            VideoState.runState = kRunning;  // the preview graph is built running
            ran_ = true;
        }
    }
    ShowFailure(build);
}

void VideoEngineCore::StopPreview() {
    std::lock_guard lock(mutex_);
    Control(kVideoStop);
    Teardown();
}

void VideoEngineCore::StartRecording() {
    GraphBuild build;
    {
        std::lock_guard lock(mutex_);
        const CameraSetup camera = PrepareCamera();
        ProfileLoad profile;
        if (std::optional<VideoProfile> p = ReadVideoProfile(camera.profileFile, profile.error)) {
            profile.profile = *p;
        }
        std::string file;
        {
            std::lock_guard names(RecordingState.namesMutex);
            file = RecordingState.videoFileName;
        }
        build = backend_.BuildRecording(camera, profile, file, MakeSink());
        if (Install(build, Kind::Recording)) VideoState.controlCode = kVideoArm;
    }
    ShowFailure(build);
}

void VideoEngineCore::StopRecording() {
    std::lock_guard lock(mutex_);
    if (graph_ && kind_ == Kind::Recording && ran_) graph_->Finish();
    Teardown();
}

void VideoEngineCore::StartPlayback() {
    GraphBuild build;
    {
        std::lock_guard lock(mutex_);
        VideoState.playing = 1;
        if (graph_) Teardown();
        build = backend_.BuildPlayback(PlaybackVideoFile(ReviewState.selectedDataFile), MakeSink());
        const int width = build.pictureWidth;
        const int height = build.pictureHeight;
        if (Install(build, Kind::Playback)) {
            if (width > 0 && height > 0) {
                aspectHeight_ = height;
                aspectWidth_ = width;
            }
            graph_->SetPosition(1.0);
            Control(kVideoPlay);
        }
    }
    ShowFailure(build);
}

void VideoEngineCore::StopPlayback() {
    std::lock_guard lock(mutex_);
    VideoState.playing = 0;
    Control(kVideoStop);
    Teardown();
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
            return 0;
        case kVideoStop:
            if (state == kStopped) return 0;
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
            if (code == kVideoStepForward) {
                graph_->SetPosition(s + 1);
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
    VideoWindowHost* host = host_->load();
    if (host == nullptr || !graph_) return;
    if (!visible) {
        host->Hide();
        return;
    }
    int aspectHeight = aspectHeight_;
    int aspectWidth = aspectWidth_;
    if (DisplayState.viewMode != kViewVideoPlayback) {
        const CameraSetup camera = CameraSetupFor(systemSettings.cameraResolution);
        aspectHeight = camera.aspectHeight;
        aspectWidth = camera.aspectWidth;
    }
    int left = 0;
    int top = 0;
    host->ClientOrigin(left, top);
    host->Place(PlaceVideoWindow(left, top, aspectHeight, aspectWidth));
}

void VideoEngineCore::SyncDataToVideo() {
    std::lock_guard lock(mutex_);
    SyncLocked();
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
}

}  // namespace tav

/*
 * Forwards the program's video calls to whichever engine SetVideoEngine last installed. With none
 * installed, each call returns without effect.
 */
#include "video/video_engine.h"

#include <atomic>

namespace tav {
namespace {

std::atomic<VideoEngine*> engine{nullptr};

template <typename Call>
void WithEngine(Call call) {
    // The pointer is loaded once per call, so the check and the call use the same engine even if
    // SetVideoEngine runs meanwhile.
    if (VideoEngine* e = engine.load()) call(*e);
}

}  // namespace

void SetVideoEngine(VideoEngine* e) { engine = e; }

void StartPreview() {
    WithEngine([](VideoEngine& e) { e.StartPreview(); });
}
void StopPreview() {
    WithEngine([](VideoEngine& e) { e.StopPreview(); });
}
void StartRecording() {
    WithEngine([](VideoEngine& e) { e.StartRecording(); });
}
void StopRecording() {
    WithEngine([](VideoEngine& e) { e.StopRecording(); });
}
void ShowVideoWindow(bool visible) {
    WithEngine([&](VideoEngine& e) { e.ShowVideoWindow(visible); });
}
void StartPlayback() {
    WithEngine([](VideoEngine& e) { e.StartPlayback(); });
}
void StopPlayback() {
    WithEngine([](VideoEngine& e) { e.StopPlayback(); });
}
void SyncDataToVideo() {
    WithEngine([](VideoEngine& e) { e.SyncDataToVideo(); });
}
void SeekToPercent(int percent) {
    WithEngine([&](VideoEngine& e) { e.SeekToPercent(percent); });
}
FramePtr GrabStill() {
    FramePtr frame;
    // Stays null when no engine is installed.
    WithEngine([&](VideoEngine& e) { frame = e.GrabStill(); });
    return frame;
}

}  // namespace tav

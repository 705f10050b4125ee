#pragma once

#include <cstdint>

#include "video/video_frame.h"

// The video engine as the command handlers and the frame's cycle call it:
// camera preview, the recording graph, playback and the video window. The
// media layer installs its engine with SetVideoEngine; until then every call
// does nothing (the control code is still stored by Control), so the program
// runs without a camera.

namespace tav {

class VideoEngine {
  public:
    virtual ~VideoEngine() = default;
    virtual void StartPreview() = 0;
    virtual void StopPreview() = 0;
    virtual void StartRecording() = 0;
    virtual void StopRecording() = 0;
    virtual void ShowVideoWindow(bool visible) = 0;
    // Playback of the loaded data file's video (commands 32839 and 32840),
    // the data cursor step of both frame timers, and the slider's seek.
    virtual void StartPlayback() = 0;
    virtual void StopPlayback() = 0;
    virtual void SyncDataToVideo() = 0;
    virtual void SeekToPercent(int percent) = 0;
    // The paused picture of the playback as a still, or null.
    virtual FramePtr GrabStill() { return nullptr; }
};

void SetVideoEngine(VideoEngine* engine);

void StartPreview();
void StopPreview();
void StartRecording();
void StopRecording();
void ShowVideoWindow(bool visible);
void StartPlayback();
void StopPlayback();
void SyncDataToVideo();
void SeekToPercent(int percent);
FramePtr GrabStill();

}  // namespace tav

#pragma once

#include "video/camera_setup.h"
#include "video/video_frame.h"

// The video window inside the frame, as the engine uses it. The window layer
// implements it and installs it with the engine.

namespace tav {

class VideoWindowHost {
  public:
    virtual ~VideoWindowHost() = default;
    // The top left corner of the frame's client area, in the coordinates
    // Place uses.
    virtual void ClientOrigin(int& left, int& top) = 0;
    // Moves the window and makes it visible.
    virtual void Place(const WindowPlacement& placement) = 0;
    // Hides the window; called on any thread.
    virtual void Hide() = 0;
    // A new picture; called on the media layer's threads.
    virtual void ShowFrame(FramePtr frame) = 0;
    // The live picture has stopped (camera lost, recording failed): the
    // window keeps its place and shows that the picture is no longer live,
    // until the next picture arrives. Called on any thread.
    virtual void ShowNoPicture() {}
};

}  // namespace tav

#pragma once

#include <QWidget>

#include "shell/qt/video_window.h"

// The program's one meeting point of the windows and the media layer: it
// starts GStreamer, makes the video engine on it and hands the engine the
// video window. Nothing else in the window layer names the media layer.

namespace tav::qt {

// Starts GStreamer for the program. When it cannot start, shows
// "CoInitialize Failed!\r\n" in the video engine's box and ends the program
// with code 1.
void InitializeMediaLayerOrExit();

// Creates the video window over `frameWindow`'s client area, installs the
// video engine on GStreamer with it, and the still printer. Called once
// when the frame is created (after InitializeMediaLayerOrExit).
VideoWindow* AttachVideoWindow(QWidget* frameWindow);

// Ends the video engine's graph (a recording is finished) and detaches the
// window: called before the program's windows go.
void ShutDownVideo();

}  // namespace tav::qt

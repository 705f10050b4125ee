#pragma once

#include "video/video_engine_core.h"

// The media layer's start-up: GStreamer itself and the program's video
// engine on it.

namespace tav::gst {

// Initialises GStreamer; false when it cannot start (the program then shows
// "CoInitialize Failed!\r\n" and ends with code 1).
bool InitializeMediaLayer();

// The video engine on GStreamer, made at the first call; it lives until the
// program ends.
VideoEngineCore& MediaEngine();

// Installs MediaEngine() as the program's video engine and returns it.
VideoEngineCore& InstallMediaEngine();

inline constexpr const char* kMediaLayerFailedText = "CoInitialize Failed!\r\n";

}  // namespace tav::gst

#pragma once

#include "video/media_graph.h"

// The GStreamer graphs of the video engine: camera preview, recording into
// an ASF file (WMV 2 video, WMA 2 audio) and playback of a recorded file.

namespace tav::gst {

class GstBackend : public MediaBackend {
  public:
    GraphBuild BuildPreview(const CameraSetup& camera, FrameSink sink) override;
    GraphBuild BuildRecording(const CameraSetup& camera, const ProfileLoad& profile,
                              const std::string& file, bool withSound, FrameSink sink) override;
    GraphBuild BuildPlayback(const std::string& file, FrameSink sink) override;
};

}  // namespace tav::gst

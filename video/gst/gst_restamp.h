#pragma once

#include <gst/gst.h>

// The encoders time their output on a segment that starts far from zero
// (GStreamer's video encoders add 1000 hours, so that no time goes below
// zero); the ASF muxer writes the raw times and a file made so never shows
// its video or reports a length of millions of seconds. A probe on an
// encoder's output moves every time to the pipeline's running time and
// sends a segment from zero instead, so the file's times start where the
// recording started and video and audio stay aligned.

namespace tav::gst {

void MoveTimesToRunningTime(GstPad* pad);

}  // namespace tav::gst

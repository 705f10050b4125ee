#pragma once

#include <gst/gst.h>

#include <optional>
#include <string>

#include "video/media_graph.h"

// One GStreamer pipeline as the engine's graph, and the helpers the graph
// builders share.

namespace tav::gst {

class GstGraph : public MediaGraph {
  public:
    // Takes the pipeline's reference; `videoSink` (an appsink, or null) is
    // the sink whose held sample is the still.
    GstGraph(GstElement* pipeline, GstElement* videoSink);
    ~GstGraph() override;
    GstGraph(const GstGraph&) = delete;
    GstGraph& operator=(const GstGraph&) = delete;

    bool Run() override;
    bool Pause() override;
    double Position() override;
    double Duration() override;
    bool SetPosition(double seconds) override;
    FinishResult Finish() override;
    std::optional<GraphFailure> TakeFailure() override;
    FramePtr HeldFrame() override;

    GstElement* pipeline() const { return pipeline_; }

  private:
    GstElement* pipeline_;
    GstElement* videoSink_;
    std::optional<GraphFailure> pendingFailure_;  // met while finishing
};

// The code of the first error the pipeline's bus holds (popped), or 0.
unsigned TakeBusError(GstElement* pipeline);

// The failure an error message describes.
GraphFailure DescribeError(GstMessage* message);

// Runs the pipeline on the system clock, the clock the data lines are
// stamped by, whatever clock its sources offer (a sound card's crystal
// drifts against it by tenths of a second an hour).
void UseSystemClock(GstElement* pipeline);

// How long a recording may take to finish its file before it is stopped.
inline constexpr GstClockTime kFinishTimeout = 5 * GST_SECOND;

// Moves the pipeline to `state` and waits at most `timeout` for the change.
// Returns 0, or the error code to report (the bus error's, or 1).
unsigned ChangeState(GstElement* pipeline, GstState state, GstClockTime timeout);

// Creates an element of the factory; null when the plugin is missing.
GstElement* MakeElement(const char* factory, const char* name = nullptr);

// The error code reported for a missing element.
inline constexpr unsigned kMissingElementCode = GST_CORE_ERROR_MISSING_PLUGIN;

// An appsink that hands every picture (and the prerolled one) to `sink` as
// B, G, R pixels. `live` drops pictures the window cannot keep up with and
// does not synchronise to the clock.
GstElement* MakeFrameSink(FrameSink sink, bool live, const char* name);

// The picture of a sample.
FramePtr FrameOfSample(GstSample* sample);

}  // namespace tav::gst

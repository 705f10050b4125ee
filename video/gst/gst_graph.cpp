/*
 * Runs a built pipeline as a GstGraph (state changes, position and seeks, finishing a recording,
 * collecting bus errors, the last picture) and provides the helpers the builders use: element and
 * frame-sink creation, state changes that report a bus error code, and conversion of BGR samples
 * to VideoFrame. Frame sinks are appsinks whose callbacks pull each sample, convert it and pass it
 * to a heap-held FrameSink, which the appsink frees through DeleteSink. Errors wait on the
 * pipeline's bus until ChangeState, Finish or TakeFailure pops them.
 */
#include "video/gst/gst_graph.h"

#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

namespace tav::gst {
namespace {

constexpr GstClockTime kStateTimeout = 5 * GST_SECOND;

GstFlowReturn Deliver(GstSample* sample, gpointer data) {
    // A pull gives null when the sink is flushing or at end of stream; that is returned as a flow
    // error.
    if (sample == nullptr) return GST_FLOW_ERROR;
    auto* sink = static_cast<FrameSink*>(data);
    // A sample that is not BGR, or cannot be mapped, gives no frame and is dropped.
    if (FramePtr frame = FrameOfSample(sample)) (*sink)(std::move(frame));
    gst_sample_unref(sample);
    return GST_FLOW_OK;
}

GstFlowReturn OnSample(GstAppSink* appsink, gpointer data) {
    return Deliver(gst_app_sink_pull_sample(appsink), data);
}

GstFlowReturn OnPreroll(GstAppSink* appsink, gpointer data) {
    return Deliver(gst_app_sink_pull_preroll(appsink), data);
}

void DeleteSink(gpointer data) { delete static_cast<FrameSink*>(data); }

}  // namespace

GstGraph::GstGraph(GstElement* pipeline, GstElement* videoSink)
    : pipeline_(pipeline),
      videoSink_(videoSink != nullptr ? GST_ELEMENT(gst_object_ref(videoSink)) : nullptr) {}

GstGraph::~GstGraph() {
    // NULL first, so the streaming threads stop before the references go.
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    if (videoSink_ != nullptr) gst_object_unref(videoSink_);
    gst_object_unref(pipeline_);
}

bool GstGraph::Run() {
    // Does not wait: a change still in progress counts as success.
    return gst_element_set_state(pipeline_, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
}

bool GstGraph::Pause() { return ChangeState(pipeline_, GST_STATE_PAUSED, kStateTimeout) == 0; }

double GstGraph::Position() {
    gint64 t = -1;
    // −1 whenever the query fails or gives a negative time.
    if (!gst_element_query_position(pipeline_, GST_FORMAT_TIME, &t) || t < 0) return -1;
    return static_cast<double>(t) / GST_SECOND;
}

double GstGraph::Duration() {
    gint64 t = -1;
    if (!gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &t) || t < 0) return -1;
    return static_cast<double>(t) / GST_SECOND;
}

bool GstGraph::SetPosition(double seconds) {
    if (seconds < 0) seconds = 0;
    // Negative times clamp to 0, and the + 0.5 rounds to the nearest nanosecond.
    const gint64 t = static_cast<gint64>(seconds * GST_SECOND + 0.5);
    const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    if (!gst_element_seek_simple(pipeline_, GST_FORMAT_TIME, flags, t)) return false;
    // A flushing seek prerolls again; wait for it so that the position reads right.
    return gst_element_get_state(pipeline_, nullptr, nullptr, kStateTimeout) !=
           GST_STATE_CHANGE_FAILURE;
}

// End-of-stream is sent from a thread of its own: when a writer has failed
// (a full disk) a streaming thread may hold the source's stream lock while
// it waits on a full queue, and the send then waits with it. The wait for
// the finished file is bounded; past the bound the pipeline is stopped,
// which releases every streaming thread, and with it the sender.
FinishResult GstGraph::Finish() {
    GstState state = GST_STATE_NULL;
    gst_element_get_state(pipeline_, &state, nullptr, 0);
    // Only a playing graph is finished; an armed or stopped one gets kNotRunning and no
    // end-of-stream.
    if (state != GST_STATE_PLAYING) return FinishResult::kNotRunning;
    GstBus* bus = gst_element_get_bus(pipeline_);
    // The promise is shared so that it outlives this call when the sender is detached.
    auto sent = std::make_shared<std::promise<void>>();
    std::future<void> done = sent->get_future();
    std::thread sender([sent, pipeline = GST_ELEMENT(gst_object_ref(pipeline_))] {
        gst_element_send_event(pipeline, gst_event_new_eos());
        gst_object_unref(pipeline);
        sent->set_value();
    });
    GstMessage* m = gst_bus_timed_pop_filtered(
        bus, kFinishTimeout, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    FinishResult result = FinishResult::kTimedOut;
    if (m != nullptr) {
        if (GST_MESSAGE_TYPE(m) == GST_MESSAGE_EOS) {
            result = FinishResult::kComplete;
        } else {
            result = FinishResult::kError;
            // Kept for the next TakeFailure.
            pendingFailure_ = DescribeError(m);
        }
        gst_message_unref(m);
    }
    gst_object_unref(bus);
    // On error or timeout the pipeline is stopped, which releases a blocked sender; after a
    // complete finish it is left as it is.
    if (result != FinishResult::kComplete) gst_element_set_state(pipeline_, GST_STATE_NULL);
    // The stopped pipeline has let the sender go; should it still hang, it
    // keeps its own reference to the pipeline and ends on its own.
    if (done.wait_for(std::chrono::seconds(2)) == std::future_status::ready) {
        sender.join();
    } else {
        // A sender still running after two seconds is left to end by itself.
        sender.detach();
    }
    return result;
}

std::optional<GraphFailure> GstGraph::TakeFailure() {
    // A failure stored by Finish comes first; the bus is emptied either way, so earlier messages
    // of every type are discarded.
    std::optional<GraphFailure> failure = std::move(pendingFailure_);
    pendingFailure_.reset();
    GstBus* bus = gst_element_get_bus(pipeline_);
    while (GstMessage* m = gst_bus_pop(bus)) {
        if (GST_MESSAGE_TYPE(m) == GST_MESSAGE_ERROR && !failure) failure = DescribeError(m);
        gst_message_unref(m);
    }
    gst_object_unref(bus);
    return failure;
}

FramePtr GstGraph::HeldFrame() {
    if (videoSink_ == nullptr) return nullptr;
    GstSample* sample = nullptr;
    // MakeFrameSink enables last-sample, so the appsink keeps the last picture; the property
    // returns a new reference.
    g_object_get(videoSink_, "last-sample", &sample, nullptr);
    if (sample == nullptr) return nullptr;
    FramePtr frame = FrameOfSample(sample);
    gst_sample_unref(sample);
    return frame;
}

unsigned TakeBusError(GstElement* pipeline) {
    GstBus* bus = gst_element_get_bus(pipeline);
    unsigned code = 0;
    // Pops every error on the bus; only the first one's code is returned.
    while (GstMessage* m = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR)) {
        if (code == 0) {
            GError* error = nullptr;
            gst_message_parse_error(m, &error, nullptr);
            // An error without a code reports 1, so 0 means no error.
            code = error != nullptr && error->code != 0 ? static_cast<unsigned>(error->code) : 1;
            if (error != nullptr) g_error_free(error);
        }
        gst_message_unref(m);
    }
    gst_object_unref(bus);
    return code;
}

GraphFailure DescribeError(GstMessage* m) {
    GError* error = nullptr;
    gchar* debug = nullptr;
    gst_message_parse_error(m, &error, &debug);
    GraphFailure f;
    f.code = error != nullptr && error->code != 0 ? static_cast<unsigned>(error->code) : 1;
    f.element = GST_MESSAGE_SRC(m) != nullptr ? GST_OBJECT_NAME(GST_MESSAGE_SRC(m)) : "";
    f.message = error != nullptr && error->message != nullptr ? error->message : "";
    f.debug = debug != nullptr ? debug : "";
    if (error != nullptr) g_error_free(error);
    g_free(debug);
    return f;
}

void UseSystemClock(GstElement* pipeline) {
    GstClock* clock = gst_system_clock_obtain();
    // The pipeline keeps its own reference to the clock; this one is dropped.
    gst_pipeline_use_clock(GST_PIPELINE(pipeline), clock);
    gst_object_unref(clock);
}

unsigned ChangeState(GstElement* pipeline, GstState state, GstClockTime timeout) {
    GstStateChangeReturn r = gst_element_set_state(pipeline, state);
    // A pending change is waited for up to the timeout; still pending after that counts as
    // failure, as does a failed change.
    if (r == GST_STATE_CHANGE_ASYNC) r = gst_element_get_state(pipeline, nullptr, nullptr, timeout);
    const unsigned error = TakeBusError(pipeline);
    // Bus errors are returned even when the change succeeded.
    if (r == GST_STATE_CHANGE_FAILURE || r == GST_STATE_CHANGE_ASYNC) return error != 0 ? error : 1;
    return error;
}

GstElement* MakeElement(const char* factory, const char* name) {
    return gst_element_factory_make(factory, name);
}

GstElement* MakeFrameSink(FrameSink sink, bool live, const char* name) {
    GstElement* e = MakeElement("appsink", name);
    if (e == nullptr) return nullptr;
    // The caps force BGR, so an upstream videoconvert delivers what FrameOfSample accepts.
    GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGR", nullptr);
    g_object_set(e, "caps", caps, "enable-last-sample", TRUE, nullptr);
    gst_caps_unref(caps);
    // Live: no clock sync, a single buffer and older ones dropped, so a slow consumer never holds
    // up the stream.
    if (live) g_object_set(e, "sync", FALSE, "max-buffers", 1u, "drop", TRUE, nullptr);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = OnSample;
    callbacks.new_preroll = OnPreroll;
    // The FrameSink moves to the heap; the appsink owns it and frees it with DeleteSink.
    gst_app_sink_set_callbacks(GST_APP_SINK(e), &callbacks, new FrameSink(std::move(sink)),
                               DeleteSink);
    return e;
}

FramePtr FrameOfSample(GstSample* sample) {
    GstCaps* caps = gst_sample_get_caps(sample);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstVideoInfo info;
    if (caps == nullptr || buffer == nullptr || !gst_video_info_from_caps(&info, caps)) {
        return nullptr;
    }
    if (GST_VIDEO_INFO_FORMAT(&info) != GST_VIDEO_FORMAT_BGR) return nullptr;
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) return nullptr;
    auto frame = std::make_shared<VideoFrame>();
    frame->width = GST_VIDEO_INFO_WIDTH(&info);
    frame->height = GST_VIDEO_INFO_HEIGHT(&info);
    // Rows may be padded, so the copy is stride × height bytes: 642 BGR pixels fill 1926 bytes,
    // which is padded to a stride of 1928.
    frame->stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
    const std::size_t size = static_cast<std::size_t>(frame->stride) * frame->height;
    const std::size_t offset = GST_VIDEO_INFO_PLANE_OFFSET(&info, 0);
    // A buffer shorter than offset + size gives no frame rather than a partial copy.
    if (offset + size <= map.size) {
        frame->pixels.assign(map.data + offset, map.data + offset + size);
    } else {
        frame = nullptr;
    }
    gst_buffer_unmap(buffer, &map);
    return frame;
}

}  // namespace tav::gst

/*
 * Installs a probe on a pad that swaps each downstream time segment for one starting at zero and
 * shifts every buffer's presentation and decoding times into the running time of the segment it
 * replaced. The probe keeps the last incoming time segment in a heap segment that it owns and
 * frees when the probe is removed. Buffers pass untouched until a time segment has arrived.
 */
#include "video/gst/gst_restamp.h"

namespace tav::gst {
namespace {

// Invalid times pass through unchanged; a time that maps before the segment's start becomes
// invalid instead of a negative running time.
GstClockTime RunningTime(const GstSegment* segment, GstClockTime t) {
    if (!GST_CLOCK_TIME_IS_VALID(t)) return t;
    guint64 running = 0;
    if (gst_segment_to_running_time_full(segment, GST_FORMAT_TIME, t, &running) <= 0) {
        return GST_CLOCK_TIME_NONE;  // before the segment
    }
    return running;
}

GstPadProbeReturn Restamp(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto* segment = static_cast<GstSegment*>(data);
    if ((info->type & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) != 0) {
        GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
        if (GST_EVENT_TYPE(event) != GST_EVENT_SEGMENT) return GST_PAD_PROBE_OK;
        const GstSegment* incoming = nullptr;
        gst_event_parse_segment(event, &incoming);
        if (incoming->format != GST_FORMAT_TIME) return GST_PAD_PROBE_OK;
        // The incoming segment is kept so later buffers can be mapped by it, while downstream only
        // sees the zero-based replacement carrying the same seqnum.
        gst_segment_copy_into(incoming, segment);
        GstSegment zero;
        gst_segment_init(&zero, GST_FORMAT_TIME);
        GstEvent* replacement = gst_event_new_segment(&zero);
        gst_event_set_seqnum(replacement, gst_event_get_seqnum(event));
        gst_event_unref(event);
        info->data = replacement;
        return GST_PAD_PROBE_OK;
    }
    if (segment->format != GST_FORMAT_TIME) return GST_PAD_PROBE_OK;
    GstBuffer* buffer = gst_buffer_make_writable(GST_PAD_PROBE_INFO_BUFFER(info));
    GST_BUFFER_PTS(buffer) = RunningTime(segment, GST_BUFFER_PTS(buffer));
    GST_BUFFER_DTS(buffer) = RunningTime(segment, GST_BUFFER_DTS(buffer));
    if (!GST_BUFFER_DTS_IS_VALID(buffer)) GST_BUFFER_DTS(buffer) = GST_BUFFER_PTS(buffer);
    info->data = buffer;
    return GST_PAD_PROBE_OK;
}

void FreeSegment(gpointer data) { gst_segment_free(static_cast<GstSegment*>(data)); }

}  // namespace

void MoveTimesToRunningTime(GstPad* pad) {
    GstSegment* segment = gst_segment_new();
    // An undefined format makes the probe leave buffers alone until the first time segment has
    // been seen.
    gst_segment_init(segment, GST_FORMAT_UNDEFINED);
    gst_pad_add_probe(pad,
                      static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER |
                                                   GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
                      Restamp, segment, FreeSegment);
}

}  // namespace tav::gst

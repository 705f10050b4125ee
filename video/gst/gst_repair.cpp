#include "video/gst/gst_repair.h"

#include <fcntl.h>
#include <gst/gst.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string_view>
#include <vector>

#include "video/asf_header.h"

namespace tav::gst {
namespace {

// A copy or a check that runs longer than this has hung.
constexpr GstClockTime kRunLimit = 30 * 60 * GST_SECOND;

// The frames of one stream as they pass.
struct StreamFrames {
    bool video = false;
    long frames = 0;
    GstClockTime last = 0;  // the time of the previous frame
};

// The streams a pipeline found in a file, each counted.
struct Streams {
    std::vector<std::unique_ptr<StreamFrames>> list;
    GstElement* pipeline = nullptr;
    GstElement* writer = nullptr;  // the copy's writer; none for a check
    bool linkFailed = false;

    StreamFrames* Add(GstPad* pad) {
        gchar* name = gst_pad_get_name(pad);
        list.push_back(std::make_unique<StreamFrames>());
        list.back()->video = g_str_has_prefix(name, "video_");
        g_free(name);
        return list.back().get();
    }
    GstClockTime Latest() const {
        GstClockTime latest = 0;
        for (const auto& s : list) latest = std::max(latest, s->last);
        return latest;
    }
    long Frames(bool video) const {
        long n = 0;
        for (const auto& s : list) n += s->video == video ? s->frames : 0;
        return n;
    }
};

// Counts a frame and keeps the latest time a frame starts at.
GstPadProbeReturn CountFrame(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto* stream = static_cast<StreamFrames*>(data);
    const GstClockTime t = GST_BUFFER_PTS(GST_PAD_PROBE_INFO_BUFFER(info));
    if (GST_CLOCK_TIME_IS_VALID(t) && t > stream->last) stream->last = t;
    ++stream->frames;
    return GST_PAD_PROBE_OK;
}

// The writer states the file's length as the largest sum of a stream's
// buffer durations, and the demuxer gives none; a player then drops every
// frame that starts at or after that length. Each frame takes the time since
// the stream's previous one (the first frame, the time since the file's
// start) and the second frame takes its gap twice: once for itself and once
// for the last frame's own length, which is not known before the end.
GstPadProbeReturn TimeSincePrevious(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto* stream = static_cast<StreamFrames*>(data);
    GstBuffer* buffer = gst_buffer_make_writable(GST_PAD_PROBE_INFO_BUFFER(info));
    const GstClockTime t = GST_BUFFER_PTS(buffer);
    const GstClockTime gap = GST_CLOCK_TIME_IS_VALID(t) && t >= stream->last ? t - stream->last : 0;
    GST_BUFFER_DURATION(buffer) = stream->frames == 1 ? 2 * gap : gap;
    if (GST_CLOCK_TIME_IS_VALID(t)) stream->last = t;
    ++stream->frames;
    info->data = buffer;
    return GST_PAD_PROBE_OK;
}

GstElement* AddElement(GstElement* pipeline, const char* factory) {
    GstElement* e = gst_element_factory_make(factory, nullptr);
    if (e != nullptr) gst_bin_add(GST_BIN(pipeline), e);
    return e;
}

// A stream of the damaged file into the writer, through a queue, its
// frames timed by TimeSincePrevious.
void LinkToWriter(GstElement*, GstPad* pad, gpointer data) {
    auto* s = static_cast<Streams*>(data);
    StreamFrames* stream = s->Add(pad);
    GstElement* queue = AddElement(s->pipeline, "queue");
    GstPad* input =
        gst_element_request_pad_simple(s->writer, stream->video ? "video_%u" : "audio_%u");
    bool ok = queue != nullptr && input != nullptr;
    if (ok) {
        gst_element_sync_state_with_parent(queue);
        GstPad* qin = gst_element_get_static_pad(queue, "sink");
        GstPad* qout = gst_element_get_static_pad(queue, "src");
        ok = gst_pad_link(pad, qin) == GST_PAD_LINK_OK &&
             gst_pad_link(qout, input) == GST_PAD_LINK_OK;
        gst_object_unref(qin);
        gst_object_unref(qout);
    }
    if (input != nullptr) gst_object_unref(input);
    if (ok) gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, TimeSincePrevious, stream, nullptr);
    s->linkFailed = s->linkFailed || !ok;
}

// A stream of the new file into a sink that only counts its frames.
void LinkToCounter(GstElement*, GstPad* pad, gpointer data) {
    auto* s = static_cast<Streams*>(data);
    StreamFrames* stream = s->Add(pad);
    GstElement* sink = AddElement(s->pipeline, "fakesink");
    bool ok = sink != nullptr;
    if (ok) {
        // Not waiting for the other streams: one thread feeds them all.
        g_object_set(sink, "sync", FALSE, "async", FALSE, nullptr);
        gst_element_sync_state_with_parent(sink);
        GstPad* in = gst_element_get_static_pad(sink, "sink");
        ok = gst_pad_link(pad, in) == GST_PAD_LINK_OK;
        gst_object_unref(in);
    }
    if (ok) gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, CountFrame, stream, nullptr);
    s->linkFailed = s->linkFailed || !ok;
}

// Plays the pipeline to its end; an empty string, or what went wrong.
std::string RunToEnd(GstElement* pipeline) {
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        return "the pipeline did not start";
    }
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* m = gst_bus_timed_pop_filtered(
        bus, kRunLimit, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    gst_object_unref(bus);
    std::string error;
    if (m == nullptr) {
        error = "it did not end";
    } else if (GST_MESSAGE_TYPE(m) == GST_MESSAGE_ERROR) {
        GError* e = nullptr;
        gst_message_parse_error(m, &e, nullptr);
        error = e != nullptr ? e->message : "error";
        g_clear_error(&e);
    }
    if (m != nullptr) gst_message_unref(m);
    return error;
}

// A file reader into the demuxer, in a new pipeline.
GstElement* ReadInto(GstElement* pipeline, const std::string& file) {
    GstElement* source = AddElement(pipeline, "filesrc");
    GstElement* demux = AddElement(pipeline, "asfdemux");
    if (source == nullptr || demux == nullptr) return nullptr;
    g_object_set(source, "location", file.c_str(), nullptr);
    return gst_element_link(source, demux) ? demux : nullptr;
}

struct Copied {
    std::string error;
    long videoFrames = 0;
    long audioFrames = 0;
};

// Every frame of `from` into a new ASF file `to`.
Copied CopyFrames(const std::string& from, const std::string& to) {
    Copied c;
    Streams s;
    s.pipeline = gst_pipeline_new("repair-copy");
    GstElement* demux = ReadInto(s.pipeline, from);
    s.writer = AddElement(s.pipeline, "asfmux");
    GstElement* output = AddElement(s.pipeline, "filesink");
    if (demux == nullptr || s.writer == nullptr || output == nullptr ||
        !gst_element_link(s.writer, output)) {
        c.error = "the reader or the writer is missing";
    } else {
        g_object_set(output, "location", to.c_str(), nullptr);
        g_signal_connect(demux, "pad-added", G_CALLBACK(LinkToWriter), &s);
        c.error = RunToEnd(s.pipeline);
        if (c.error.empty() && s.linkFailed) c.error = "a stream could not be written";
    }
    gst_element_set_state(s.pipeline, GST_STATE_NULL);
    gst_object_unref(s.pipeline);
    c.videoFrames = s.Frames(true);
    c.audioFrames = s.Frames(false);
    return c;
}

struct Checked {
    std::string error;
    double seconds = 0;
    bool seekable = false;
    double lastFrame = 0;  // the latest time a frame starts at
    long videoFrames = 0;
    long audioFrames = 0;
};

// Reads `file` to its end: the length it states, whether it seeks, and its
// frames.
Checked CheckFile(const std::string& file) {
    Checked c;
    Streams s;
    s.pipeline = gst_pipeline_new("repair-check");
    GstElement* demux = ReadInto(s.pipeline, file);
    if (demux == nullptr) {
        c.error = "the reader is missing";
    } else {
        g_signal_connect(demux, "pad-added", G_CALLBACK(LinkToCounter), &s);
        c.error = RunToEnd(s.pipeline);
        gint64 duration = -1;
        if (gst_element_query_duration(demux, GST_FORMAT_TIME, &duration) && duration > 0) {
            c.seconds = static_cast<double>(duration) / GST_SECOND;
        }
        GstQuery* q = gst_query_new_seeking(GST_FORMAT_TIME);
        gboolean seekable = FALSE;
        if (gst_element_query(demux, q))
            gst_query_parse_seeking(q, nullptr, &seekable, nullptr, nullptr);
        gst_query_unref(q);
        c.seekable = seekable != FALSE;
    }
    gst_element_set_state(s.pipeline, GST_STATE_NULL);
    gst_object_unref(s.pipeline);
    c.videoFrames = s.Frames(true);
    c.audioFrames = s.Frames(false);
    c.lastFrame = static_cast<double>(s.Latest()) / GST_SECOND;
    return c;
}

std::string ReadHead(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(kAsfHeaderReadLimit, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

// A new empty file beside `file` for the copy; empty when none can be made.
std::string TemporaryBeside(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : file.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    std::string pattern = folder + "." + name + ".repair-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return "";
    close(fd);
    return pattern;
}

// Puts `copy` in the place of `file` in one step, with the file's mode and
// its bytes on the disk first.
bool Replace(const std::string& copy, const std::string& file, mode_t mode) {
    const int fd = open(copy.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool synced = fchmod(fd, mode) == 0 && fsync(fd) == 0;
    close(fd);
    return synced && std::rename(copy.c_str(), file.c_str()) == 0;
}

RepairResult Result(RepairOutcome outcome, const std::string& file, const std::string& what) {
    RepairResult r;
    r.outcome = outcome;
    r.message = file + ": " + what;
    return r;
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

std::string Frames(long pictures, long sounds) {
    return std::to_string(pictures) + " pictures and " + std::to_string(sounds) + " sound frames";
}

// The copy in `temporary` checked and put in the place of `file`.
RepairResult CopyCheckAndReplace(const std::string& file, const std::string& temporary,
                                 mode_t mode) {
    const std::string kept = "; the file is left as it was";
    const Copied copied = CopyFrames(file, temporary);
    if (!copied.error.empty()) {
        return Result(RepairOutcome::CopyFailed, file,
                      "the copy failed (" + copied.error + ")" + kept);
    }
    if (copied.videoFrames + copied.audioFrames == 0) {
        return Result(RepairOutcome::NothingToRecover, file,
                      "no frame could be read; nothing to recover");
    }
    const Checked checked = CheckFile(temporary);
    std::string fault = checked.error;
    if (fault.empty() && checked.seconds <= 0) fault = "it states no length";
    if (fault.empty() && !checked.seekable) fault = "it cannot seek";
    // A player drops the frames that start at or after the stated length.
    if (fault.empty() && checked.lastFrame >= checked.seconds)
        fault = "it ends before its last frame";
    if (fault.empty() &&
        (checked.videoFrames != copied.videoFrames || checked.audioFrames != copied.audioFrames)) {
        fault = "it holds " + Frames(checked.videoFrames, checked.audioFrames) + " of " +
                Frames(copied.videoFrames, copied.audioFrames);
    }
    if (!fault.empty()) {
        return Result(RepairOutcome::CheckFailed, file,
                      "the repaired copy is wrong: " + fault + kept);
    }
    if (!Replace(temporary, file, mode)) {
        return Result(RepairOutcome::ReplaceFailed, file,
                      "the repaired copy could not replace it" + kept);
    }
    RepairResult r = Result(RepairOutcome::Repaired, file,
                            "repaired: duration " + Seconds(checked.seconds) + ", " +
                                Frames(copied.videoFrames, copied.audioFrames));
    r.seconds = checked.seconds;
    r.videoFrames = copied.videoFrames;
    r.audioFrames = copied.audioFrames;
    return r;
}

}  // namespace

RepairResult RepairVideoFile(const std::string& file) {
    struct stat st {};
    if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return Result(RepairOutcome::Missing, file, "no such file");
    }
    const AsfReading header = ReadAsfLayout(ReadHead(file));
    if (header.error != AsfReadError::None) {
        return Result(RepairOutcome::NotAsf, file, AsfReadErrorText(header.error));
    }
    if (!IsUnfinished(header.layout)) {
        RepairResult r = Result(RepairOutcome::AlreadyComplete, file,
                                "already complete: duration " +
                                    Seconds(StatedSeconds(header.layout)) + "; left as it was");
        r.seconds = StatedSeconds(header.layout);
        return r;
    }
    if (PacketsPresent(header.layout, static_cast<std::uint64_t>(st.st_size)) == 0) {
        return Result(RepairOutcome::NothingToRecover, file,
                      "no data after its header; nothing to recover");
    }
    const std::string temporary = TemporaryBeside(file);
    if (temporary.empty()) {
        return Result(RepairOutcome::CopyFailed, file, "cannot write beside it; left as it was");
    }
    RepairResult r = CopyCheckAndReplace(file, temporary, st.st_mode & 07777);
    if (r.outcome != RepairOutcome::Repaired) std::remove(temporary.c_str());
    return r;
}

}  // namespace tav::gst

/*
 * Builds the three GStreamer pipelines of the video engine: a live camera preview, a recording
 * into an ASF file with a preview beside it, and playback of a file into a frame sink. Each build
 * goes through a Build, which owns the pipeline until Finish hands it to a GstGraph, and which
 * keeps only the first failure as text, caption and icon. After a failure every later Add releases
 * its element and returns null and Link does nothing, so the builders carry on without checking
 * each step. The error texts are printf-style formats that take the code.
 */
#include "video/gst/gst_backend.h"

#include <gst/video/video.h>

#include "video/gst/gst_graph.h"
#include "video/gst/gst_restamp.h"
#include "video/gst/gst_sources.h"

namespace tav::gst {
namespace {

constexpr GstClockTime kStateTimeout = 5 * GST_SECOND;

constexpr const char* kInterfacesText = "Failed to get video interfaces!  hr=0x%x";
constexpr const char* kAddFilterText = "Couldn't add capture filter to graph!  hr=0x%x";
constexpr const char* kPreviewText =
    "Couldn't render capture stream. PIN_CATEGORY_PREVIEW The device may already be in "
    "use.\r\n\r\nhr=0x%x";
constexpr const char* kWindowText = "Couldn't initialize video window!  hr=0x%x";
constexpr const char* kOutputText =
    "SetOutputFileNameThe device may already be in use.\r\n\r\nhr=0x%x";
constexpr const char* kProfileText =
    "ConfigureFilterUsingProfileASF Writer を構成する。\r\n\r\nhr=0x%x";
constexpr const char* kVideoStreamText =
    "RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, g_pSrcFilter, NULL, "
    "pASFWriter)\r\n\r\nhr=0x%x";
constexpr const char* kAudioStreamText =
    "RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Audio, g_pAudioSrcFilter, NULL, "
    "pASFWriter)\r\n\r\nhr=0x%x";
constexpr const char* kGrabberText = "Could not put sample grabber in graph";
constexpr const char* kRenderFileText = "Couldn't RenderFile!  hr=0x%x";

// A graph under construction: the pipeline until it is handed over, and the
// failure of the first step that went wrong.
class Build {
  public:
    // The new pipeline's floating reference is sunk so the Build holds a plain one, released in
    // the destructor unless Finish has taken it.
    Build() : pipeline_(gst_pipeline_new(nullptr)) {
        if (pipeline_ != nullptr) gst_object_ref_sink(pipeline_);
    }
    ~Build() {
        if (pipeline_ != nullptr) {
            // Set to NULL before the last unref, so a build that already changed state stops its
            // streaming threads first.
            gst_element_set_state(pipeline_, GST_STATE_NULL);
            gst_object_unref(pipeline_);
        }
    }
    Build(const Build&) = delete;
    Build& operator=(const Build&) = delete;

    GstElement* pipeline() const { return pipeline_; }
    // False (and the build failed) when there is no pipeline to build in.
    bool Started() {
        if (pipeline_ == nullptr) Fail(kInterfacesText, GST_CORE_ERROR_FAILED);
        return pipeline_ != nullptr;
    }
    bool failed() const { return !result_.failure.empty(); }

    void Fail(const char* format, unsigned code) {
        // Later failures are ignored, so the result names the first step that went wrong.
        if (failed()) return;
        result_.failure = VideoFailureText(format, code);
        result_.caption = kVideoMessageCaption;
        result_.icon = BoxIcon::Error;
    }
    void Fail(const CaptureSource& source) {
        if (!failed()) {
            result_.failure = source.failure;
            result_.caption = source.caption;
            result_.icon = source.icon;
        }
    }

    // Adds the element (null: a missing plugin) to the pipeline.
    GstElement* Add(GstElement* e, const char* failText) {
        if (failed()) {
            // After a failure nothing more is added; a floating element passed in is sunk and
            // dropped here.
            if (e != nullptr) gst_object_unref(gst_object_ref_sink(e));
            return nullptr;
        }
        if (e == nullptr) {
            Fail(failText, kMissingElementCode);
            return nullptr;
        }
        // gst_bin_add takes the element's floating reference; when the bin refuses it (for example
        // a name already in use) the build fails.
        if (!gst_bin_add(GST_BIN(pipeline_), e)) {
            Fail(failText, GST_CORE_ERROR_FAILED);
            return nullptr;
        }
        return e;
    }
    GstElement* Add(const char* factory, const char* failText, const char* name = nullptr) {
        return Add(MakeElement(factory, name), failText);
    }

    // Links the chain in order; null entries only when already failed.
    void Link(std::initializer_list<GstElement*> chain, const char* failText) {
        if (failed()) return;
        GstElement* previous = nullptr;
        for (GstElement* e : chain) {
            // Each neighbouring pair is linked in turn; the first pair that will not link fails
            // the build with GST_PAD_LINK_NOFORMAT as the code and ends the chain.
            if (previous != nullptr && !gst_element_link(previous, e)) {
                Fail(failText, static_cast<unsigned>(GST_PAD_LINK_NOFORMAT));
                return;
            }
            previous = e;
        }
    }

    GraphBuild Finish(GstElement* videoSink) {
        // Without a graph the destructor then stops and frees the pipeline.
        if (failed()) return std::move(result_);
        result_.graph = std::make_unique<GstGraph>(pipeline_, videoSink);
        // The GstGraph now holds the pipeline reference, so the destructor leaves it alone.
        pipeline_ = nullptr;
        return std::move(result_);
    }
    GraphBuild& result() { return result_; }

  private:
    GstElement* pipeline_;
    GraphBuild result_;
};

GstElement* CapsFilter(GstCaps* caps) {
    GstElement* e = MakeElement("capsfilter");
    // Without caps the capsfilter keeps its default and passes any format.
    if (e != nullptr && caps != nullptr) g_object_set(e, "caps", caps, nullptr);
    return e;
}

// Camera source, its capture format and (for a compressed camera) the
// decoder: returns the element the picture comes out of.
GstElement* AddCamera(Build& b, CaptureSource& camera) {
    // No source element: the source's own failure text, caption and icon become the build's.
    if (camera.element == nullptr) {
        b.Fail(camera);
        return nullptr;
    }
    GstElement* source = b.Add(camera.element, kAddFilterText);
    // Add either put the element in the pipeline or released it, so the CaptureSource must not
    // release it again.
    camera.element = nullptr;  // the pipeline owns it now (or it was released)
    GstElement* format = b.Add(CapsFilter(camera.caps), kPreviewText);
    b.Link({source, format}, kPreviewText);
    // A raw camera: the picture comes straight out of the capsfilter.
    if (camera.decoder == nullptr) return format;
    GstElement* decoder = b.Add(camera.decoder, kPreviewText);
    camera.decoder = nullptr;  // likewise
    b.Link({format, decoder}, kPreviewText);
    return decoder;
}

// The camera chosen by `setup` for pictures at `rate`, added to the build.
GstElement* AddCamera(Build& b, const CameraSetup& setup, FrameRate rate = kPreviewRate) {
    CaptureSource camera;
    MakeVideoSource(setup, rate, camera);
    return AddCamera(b, camera);
}

// A queue that never holds the live picture back: old pictures are dropped.
GstElement* LeakyQueue() {
    GstElement* q = MakeElement("queue");
    if (q != nullptr) {
        // leaky downstream drops the oldest buffers once two are queued, so a slow branch here
        // never blocks the tee feeding the recording.
        gst_util_set_object_arg(G_OBJECT(q), "leaky", "downstream");
        g_object_set(q, "max-size-buffers", 2u, nullptr);
    }
    return q;
}

// Raw pictures and sound held for the encoders: five seconds of 960 × 720
// at 30 pictures a second, and far more than five seconds of sound.
constexpr guint kVideoQueueBytes = 160u << 20;
// 4 MiB of sound is, for example, about 21 seconds at 48 kHz, stereo, 16-bit (192,000 bytes a
// second).
constexpr guint kSoundQueueBytes = 4u << 20;

// A queue deep enough for a few seconds of encoding hiccups, bounded by
// bytes as well as by time.
GstElement* DeepQueue(guint maxBytes) {
    GstElement* q = MakeElement("queue");
    if (q != nullptr) {
        // A buffer count of 0 removes that bound, leaving bytes and five seconds as the limits;
        // this queue is not leaky, so when full it holds up its branch.
        g_object_set(q, "max-size-buffers", 0u, "max-size-bytes", maxBytes, "max-size-time",
                     static_cast<guint64>(5 * GST_SECOND), nullptr);
    }
    return q;
}

void RestampOutput(GstElement* encoder) {
    if (encoder == nullptr) return;
    // The pad reference that gst_element_get_static_pad returned is dropped after
    // MoveTimesToRunningTime.
    GstPad* pad = gst_element_get_static_pad(encoder, "src");
    MoveTimesToRunningTime(pad);
    gst_object_unref(pad);
}

// The picture size of the played file's video, from the sink's caps.
void ReadPictureSize(GstElement* sink, GraphBuild& result) {
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    // Current caps exist only once the sink has negotiated; without them the picture size stays 0.
    GstCaps* caps = gst_pad_get_current_caps(pad);
    gst_object_unref(pad);
    if (caps == nullptr) return;
    GstVideoInfo info;
    if (gst_video_info_from_caps(&info, caps)) {
        result.pictureWidth = GST_VIDEO_INFO_WIDTH(&info);
        result.pictureHeight = GST_VIDEO_INFO_HEIGHT(&info);
    }
    gst_caps_unref(caps);
}

// The system's sound output, or a sink that only keeps time when there is
// none (a machine without a sound card still plays the picture). The
// caller owns the returned reference.
GstElement* Speaker() {
    if (GstElement* sink = MakeElement("autoaudiosink")) {
        gst_object_ref_sink(sink);
        // A trial change to READY shows whether the sound device opens; the sink goes back to NULL
        // whether it is returned or dropped.
        const bool works = gst_element_set_state(sink, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
        gst_element_set_state(sink, GST_STATE_NULL);
        if (works) return sink;
        gst_object_unref(sink);
    }
    GstElement* sink = MakeElement("fakesink");
    // sync TRUE makes the fakesink wait on the clock, so the picture still plays at its own pace.
    if (sink != nullptr) g_object_set(gst_object_ref_sink(sink), "sync", TRUE, nullptr);
    return sink;
}

std::string FileUri(const std::string& file) {
    gchar* uri = gst_filename_to_uri(file.c_str(), nullptr);
    // gst_filename_to_uri gives null for a name it cannot convert; the URI is then empty.
    std::string s = uri != nullptr ? uri : "";
    g_free(uri);
    return s;
}

// The picture into the writer, at the profile's size and rate.
void AddVideoBranch(Build& b, GstElement* tee, GstElement* writer, const VideoProfile& p) {
    GstElement* queue = b.Add(DeepQueue(kVideoQueueBytes), kVideoStreamText);
    GstElement* convert = b.Add("videoconvert", kVideoStreamText);
    GstElement* scale = b.Add("videoscale", kVideoStreamText);
    GstElement* rate = b.Add("videorate", kVideoStreamText);
    GstCaps* caps = gst_caps_new_simple(
        "video/x-raw", "format", G_TYPE_STRING, "I420", "width", G_TYPE_INT, p.width, "height",
        G_TYPE_INT, p.height, "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, "framerate",
        GST_TYPE_FRACTION, p.frameRateNumerator, p.frameRateDenominator, nullptr);
    GstElement* format = b.Add(CapsFilter(caps), kVideoStreamText);
    gst_caps_unref(caps);
    GstElement* encoder = b.Add("avenc_wmv2", kVideoStreamText);
    GstElement* out = b.Add("queue", kVideoStreamText);
    if (encoder != nullptr) {
        // Key frame interval in pictures: whole frames per second times keyFrameSeconds. For
        // example 30000/1001 gives 29, and 3 seconds give a group of 87. A zero denominator, or a
        // rate below 1, counts as 1.
        const int perSecond =
            std::max(1, p.frameRateNumerator / std::max(1, p.frameRateDenominator));
        g_object_set(encoder, "bitrate", p.videoBitrate, "gop-size", perSecond * p.keyFrameSeconds,
                     nullptr);
    }
    // Linking from the tee requests a new tee source pad for this branch; the capsfilter forces
    // I420 at the profile's size, square pixels and rate ahead of the encoder.
    b.Link({tee, queue, convert, scale, rate, format, encoder, out, writer}, kVideoStreamText);
    // Called even after a failure; RestampOutput skips a null encoder.
    RestampOutput(encoder);
}

// The microphone into the writer. False when the microphone could not be
// used (the build has failed then).
bool AddSoundBranch(Build& b, GstElement* writer, const VideoProfile& p) {
    // An earlier failure already holds the result; true keeps the microphone from being blamed for
    // it.
    if (b.failed()) return true;
    CaptureSource microphone;
    MakeAudioSource(microphone);
    if (microphone.element == nullptr) {
        b.Fail(microphone);
        return false;
    }
    GstElement* sound = b.Add(microphone.element, kAddFilterText);
    // Add has taken or released the element.
    microphone.element = nullptr;
    GstElement* convert = b.Add("audioconvert", kAudioStreamText);
    GstElement* resample = b.Add("audioresample", kAudioStreamText);
    GstCaps* caps = gst_caps_new_simple("audio/x-raw", "rate", G_TYPE_INT, p.audioRate, "channels",
                                        G_TYPE_INT, p.audioChannels, nullptr);
    GstElement* format = b.Add(CapsFilter(caps), kAudioStreamText);
    gst_caps_unref(caps);
    GstElement* queue = b.Add(DeepQueue(kSoundQueueBytes), kAudioStreamText);
    GstElement* encoder = b.Add("avenc_wmav2", kAudioStreamText);
    GstElement* out = b.Add("queue", kAudioStreamText);
    if (encoder != nullptr) g_object_set(encoder, "bitrate", p.audioBitrate, nullptr);
    b.Link({sound, convert, resample, format, queue, encoder, out, writer}, kAudioStreamText);
    RestampOutput(encoder);
    // False also when a later element or link failed, not only when the microphone was missing.
    return !b.failed();
}

}  // namespace

GraphBuild GstBackend::BuildPreview(const CameraSetup& setup, FrameSink sink) {
    Build b;
    // No pipeline: the result carries the kInterfacesText failure and no graph.
    if (!b.Started()) return b.Finish(nullptr);
    UseSystemClock(b.pipeline());
    GstElement* picture = AddCamera(b, setup);
    GstElement* convert = b.Add("videoconvert", kPreviewText);
    // A live frame sink; it is the video sink the graph keeps for HeldFrame.
    GstElement* window = b.Add(MakeFrameSink(std::move(sink), true, "Video Window"), kWindowText);
    b.Link({picture, convert, window}, kPreviewText);
    if (!b.failed()) {
        // The preview goes straight to PLAYING; a nonzero code (a bus error, a failed change or a
        // change still pending after the timeout) fails the build.
        if (unsigned code = ChangeState(b.pipeline(), GST_STATE_PLAYING, kStateTimeout)) {
            b.Fail(kPreviewText, code);
        }
    }
    return b.Finish(window);
}

GraphBuild GstBackend::BuildRecording(const CameraSetup& setup, const ProfileLoad& profile,
                                      const std::string& file, bool withSound, FrameSink sink) {
    Build b;
    if (!b.Started()) return b.Finish(nullptr);
    UseSystemClock(b.pipeline());
    // Records the part to blame the first time the build is seen failed; later calls change
    // nothing, so each call covers the steps since the one before. Example: a missing asfmux fails
    // under kOutputText, and the next call names kOther.
    const auto part = [&b](GraphBuild::Part p) {
        if (b.failed() && b.result().failedPart == GraphBuild::Part::kNone) {
            b.result().failedPart = p;
        }
    };
    const VideoProfile& rates = profile.profile;
    GstElement* picture =
        AddCamera(b, setup, {rates.frameRateNumerator, rates.frameRateDenominator});
    GstElement* tee = b.Add("tee", kPreviewText);
    b.Link({picture, tee}, kPreviewText);
    part(GraphBuild::Part::kCamera);

    // The writer: never over a file that is already there.
    GstElement* writer = b.Add("asfmux", kOutputText, "ASF Writer");
    GstElement* output = b.Add("filesink", kOutputText);
    b.Link({writer, output}, kOutputText);
    // An empty file name fails as not found.
    if (!b.failed() && file.empty()) b.Fail(kOutputText, GST_RESOURCE_ERROR_NOT_FOUND);
    // An existing file fails as not writable, so a recording never replaces one.
    if (!b.failed() && g_file_test(file.c_str(), G_FILE_TEST_EXISTS)) {
        b.Fail(kOutputText, GST_RESOURCE_ERROR_OPEN_WRITE);
    }
    if (output != nullptr) g_object_set(output, "location", file.c_str(), nullptr);
    // A profile that failed to load fails the build with its own error number.
    if (!b.failed() && profile.error != 0) {
        b.Fail(kProfileText, static_cast<unsigned>(profile.error));
    }
    part(GraphBuild::Part::kOther);

    AddVideoBranch(b, tee, writer, profile.profile);
    part(GraphBuild::Part::kCamera);
    // A false return means the microphone or its branch failed.
    if (withSound && !AddSoundBranch(b, writer, profile.profile)) {
        part(GraphBuild::Part::kMicrophone);
    }

    // The preview beside the recording.
    GstElement* pqueue = b.Add(LeakyQueue(), kPreviewText);
    GstElement* pconvert = b.Add("videoconvert", kPreviewText);
    GstElement* window = b.Add(MakeFrameSink(std::move(sink), true, "Video Window"), kWindowText);
    // async FALSE keeps the change to PAUSED below from waiting for a picture at this sink.
    if (window != nullptr) g_object_set(window, "async", FALSE, nullptr);
    b.Link({tee, pqueue, pconvert, window}, kPreviewText);
    part(GraphBuild::Part::kOther);

    // Armed: ready to start, the file open, no picture taken yet. A device
    // that cannot start fails here.
    if (!b.failed()) {
        // Only PAUSED here; Run later takes the armed graph to PLAYING.
        if (unsigned code = ChangeState(b.pipeline(), GST_STATE_PAUSED, kStateTimeout)) {
            b.Fail(kOutputText, code);
            b.result().failedPart = GraphBuild::Part::kOther;
        }
    }
    return b.Finish(window);
}

GraphBuild GstBackend::BuildPlayback(const std::string& file, FrameSink sink) {
    Build b;
    if (!b.Started()) return b.Finish(nullptr);
    // playbin is itself a pipeline, placed inside the Build's pipeline.
    GstElement* player = b.Add("playbin", kInterfacesText, "Player");
    // Not live: sync and the buffer limits keep their defaults, so playback follows the clock and
    // no picture is dropped.
    GstElement* grabber = MakeFrameSink(std::move(sink), false, "Grabber");
    if (!b.failed() && grabber == nullptr) b.Fail(kGrabberText, 0);
    if (!b.failed()) {
        GstElement* speaker = Speaker();
        // playbin takes the sinks, so the Speaker reference held here is dropped and grabber is
        // cleared to keep it from being released below.
        g_object_set(player, "uri", FileUri(file).c_str(), "video-sink", grabber, "audio-sink",
                     speaker, nullptr);
        if (speaker != nullptr) gst_object_unref(speaker);
        grabber = nullptr;
        if (unsigned code = ChangeState(b.pipeline(), GST_STATE_PAUSED, kStateTimeout)) {
            b.Fail(kRenderFileText, code);
        }
    }
    // Reached only when the grabber was never handed over.
    if (grabber != nullptr) gst_object_unref(gst_object_ref_sink(grabber));
    GstElement* window = nullptr;
    if (!b.failed()) {
        // g_object_get returns a new reference to the sink playbin uses; it is dropped after the
        // size is read, while playbin still holds the sink passed to Finish.
        g_object_get(player, "video-sink", &window, nullptr);
        if (window != nullptr) {
            ReadPictureSize(window, b.result());
            gst_object_unref(window);
        }
        // No negotiated picture size: the file gave no usable video, and the build fails as the
        // wrong type.
        if (b.result().pictureWidth == 0) b.Fail(kRenderFileText, GST_STREAM_ERROR_WRONG_TYPE);
    }
    GraphBuild result = b.Finish(window);
    return result;
}

}  // namespace tav::gst

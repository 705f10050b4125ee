/*
 * Builds the camera and microphone capture sources: it reads the device choice from the port map
 * file, then either makes a live test source or finds a system device by name, default or first,
 * and creates its element. For a camera it reads the device's caps into capabilities, lets
 * ChooseCapability pick a size and rate, fixes one caps structure to that choice and adds a JPEG
 * or H.264 decoder when the format needs one. Failures are written into the CaptureSource as text,
 * caption and icon rather than returned. The CaptureSource owns its element, decoder and caps and
 * releases them when destroyed.
 */
#include "video/gst/gst_sources.h"

#include <optional>
#include <vector>

#include "base/file_io.h"
#include "comm/port_map.h"
#include "video/gst/gst_graph.h"
#include "video/media_graph.h"

namespace tav::gst {
namespace {

// The test camera offers the four picture sizes of the camera setting.
const CaptureCapability kTestCameraSizes[] = {
    FixedCapability(CaptureFormat::Raw, 640, 360, 30),
    FixedCapability(CaptureFormat::Raw, 800, 450, 30),
    FixedCapability(CaptureFormat::Raw, 640, 480, 30),
    FixedCapability(CaptureFormat::Raw, 960, 720, 30),
};
// The test camera's caps always state 30/1; the requested rate only weighs in the choice of size.
constexpr int kFramesPerSecond = 30;
// Shared failure text for any source or decoder element that cannot be made, filled with
// kMissingElementCode.
constexpr const char* kBindText = "Couldn't bind moniker to filter object!  hr=0x%x";

// Without a readable port map the default-constructed choice is used; otherwise the setting under
// `key` is parsed from the file's whole text.
MediaDeviceChoice Choice(const char* key) {
    std::string text;
    if (!ReadWholeFile(kPortMapName, text)) return {};
    return MediaDeviceSetting(text, key);
}

// Callers detect failure through the filled fields; the defaults give the video caption and the
// error icon.
void Fail(CaptureSource& out, std::string text, const char* caption = kVideoMessageCaption,
          BoxIcon icon = BoxIcon::Error) {
    out.failure = std::move(text);
    out.caption = caption;
    out.icon = icon;
}

// Structures that map to Other are skipped by ReadCapabilities and never get a decoder.
CaptureFormat FormatOf(const GstStructure* s) {
    if (gst_structure_has_name(s, "video/x-raw")) return CaptureFormat::Raw;
    if (gst_structure_has_name(s, "image/jpeg")) return CaptureFormat::Jpeg;
    if (gst_structure_has_name(s, "video/x-h264")) return CaptureFormat::H264;
    return CaptureFormat::Other;
}

// A single int becomes a one-value span, for example 640 gives {640, 640, 1}; any other value type
// yields no span.
std::optional<SizeSpan> SpanOf(const GValue* v) {
    if (G_VALUE_HOLDS_INT(v)) return SizeSpan{g_value_get_int(v), g_value_get_int(v), 1};
    if (GST_VALUE_HOLDS_INT_RANGE(v)) {
        return SizeSpan{gst_value_get_int_range_min(v), gst_value_get_int_range_max(v),
                        gst_value_get_int_range_step(v)};
    }
    return std::nullopt;
}

// The widths (or heights) a structure offers: one value, a range, or each
// entry of a list. A structure without the field takes any.
std::vector<SizeSpan> SpansOf(const GstStructure* s, const char* field) {
    const GValue* v = gst_structure_get_value(s, field);
    // A structure with no such field accepts any size from 1 to G_MAXINT. A list whose entries are
    // all unusable gives no spans, so that structure adds no capability.
    if (v == nullptr) return {SizeSpan{1, G_MAXINT, 1}};
    std::vector<SizeSpan> spans;
    if (GST_VALUE_HOLDS_LIST(v)) {
        for (guint i = 0; i < gst_value_list_get_size(v); ++i) {
            if (auto span = SpanOf(gst_value_list_get_value(v, i))) spans.push_back(*span);
        }
    } else if (auto span = SpanOf(v)) {
        spans.push_back(*span);
    }
    return spans;
}

// The highest rate offered: a fraction range gives its maximum and a list its largest entry, so
// {15/1, 30/1} gives 30.0. A non-positive denominator or an unknown type gives 0.
double RateOf(const GValue* v) {
    if (GST_VALUE_HOLDS_FRACTION(v)) {
        const int d = gst_value_get_fraction_denominator(v);
        return d > 0 ? static_cast<double>(gst_value_get_fraction_numerator(v)) / d : 0;
    }
    if (GST_VALUE_HOLDS_FRACTION_RANGE(v)) return RateOf(gst_value_get_fraction_range_max(v));
    if (GST_VALUE_HOLDS_LIST(v)) {
        double highest = 0;
        for (guint i = 0; i < gst_value_list_get_size(v); ++i) {
            highest = std::max(highest, RateOf(gst_value_list_get_value(v, i)));
        }
        return highest;
    }
    return 0;
}

// The device's capabilities in its order, one per picture size span of
// each structure it can be decoded from, with the structure it came from.
struct DeviceCapabilities {
    std::vector<CaptureCapability> caps;
    // structure[i] is the caps structure index of caps[i], so a chosen capability index maps back
    // to the structure that gets copied.
    std::vector<guint> structure;
};

DeviceCapabilities ReadCapabilities(const GstCaps* deviceCaps) {
    DeviceCapabilities d;
    for (guint i = 0; i < gst_caps_get_size(deviceCaps); ++i) {
        const GstStructure* s = gst_caps_get_structure(deviceCaps, i);
        const CaptureFormat format = FormatOf(s);
        if (format == CaptureFormat::Other) continue;
        const GValue* rate = gst_structure_get_value(s, "framerate");
        const double highest = rate != nullptr ? RateOf(rate) : 0;
        // Every width span is paired with every height span, so widths {640, 1280} with one height
        // range give two capabilities, both pointing at structure i.
        for (const SizeSpan& w : SpansOf(s, "width")) {
            for (const SizeSpan& h : SpansOf(s, "height")) {
                d.caps.push_back({format, w, h, highest});
                d.structure.push_back(i);
            }
        }
    }
    return d;
}

GstElement* MakeH264Decoder() {
    GError* error = nullptr;
    // TRUE ghosts the bin's unlinked pads so it links like one element, and the fatal-errors flag
    // turns a missing plugin into an error instead of a partial bin.
    GstElement* bin = gst_parse_bin_from_description_full("h264parse ! avdec_h264", TRUE, nullptr,
                                                          GST_PARSE_FLAG_FATAL_ERRORS, &error);
    if (error != nullptr) {
        g_error_free(error);
        // A partial bin may still be floating; sinking it before the unref lets it actually be
        // freed.
        if (bin != nullptr) gst_object_unref(gst_object_ref_sink(bin));
        return nullptr;
    }
    return bin;
}

// Empty when the device has no properties or the key holds no string.
std::string PropertyOf(GstDevice* device, const char* key) {
    GstStructure* props = gst_device_get_properties(device);
    if (props == nullptr) return {};
    const gchar* v = gst_structure_get_string(props, key);
    std::string value = v != nullptr ? v : "";
    gst_structure_free(props);
    return value;
}

bool IsMonitor(GstDevice* device) {
    gchar* display = gst_device_get_display_name(device);
    const bool monitor =
        IsOutputMonitor(display != nullptr ? display : "", PropertyOf(device, "device.class"));
    g_free(display);
    return monitor;
}

bool IsDefault(GstDevice* device) {
    GstStructure* props = gst_device_get_properties(device);
    if (props == nullptr) return false;
    gboolean is = FALSE;
    // A missing key counts as not default.
    const bool found = gst_structure_get_boolean(props, "is-default", &is);
    gst_structure_free(props);
    return found && is;
}

// The display name is tried first, then each of the path and node-name properties, so the setting
// may hold either form.
bool Matches(GstDevice* device, const std::string& name) {
    gchar* display = gst_device_get_display_name(device);
    bool same = display != nullptr && name == display;
    g_free(display);
    if (same) return true;
    GstStructure* props = gst_device_get_properties(device);
    if (props == nullptr) return false;
    for (const char* key : {"device.path", "api.v4l2.path", "object.path", "node.name"}) {
        const gchar* v = gst_structure_get_string(props, key);
        if (v != nullptr && name == v) same = true;
    }
    gst_structure_free(props);
    return same;
}

// The named device; else the system's default, else its first, leaving
// out the monitors of outputs.
GstDevice* Pick(GList* devices, const MediaDeviceChoice& choice) {
    GstDevice* first = nullptr;
    for (GList* l = devices; l != nullptr; l = l->next) {
        auto* d = GST_DEVICE(l->data);
        // A named choice never falls back: with no match the result is null even when other
        // devices exist, and monitors are not left out.
        if (choice.kind == MediaDeviceChoice::Named) {
            if (Matches(d, choice.name)) return d;
        } else if (!IsMonitor(d)) {
            // The first non-monitor flagged as default wins; otherwise the first non-monitor in
            // list order is kept.
            if (IsDefault(d)) return d;
            if (first == nullptr) first = d;
        }
    }
    return first;
}

// The device of the choice from the system's list. Fills the failure when
// there is none.
GstDevice* FindDevice(const char* category, const MediaDeviceChoice& choice, CaptureSource& out,
                      const char* emptyText, const char* emptyCaption) {
    GstDeviceMonitor* monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, category, nullptr);
    if (!gst_device_monitor_start(monitor)) {
        gst_object_unref(monitor);
        Fail(out, VideoFailureText("Couldn't create system enumerator!  hr=0x%x",
                                   GST_CORE_ERROR_FAILED));
        return nullptr;
    }
    GList* devices = gst_device_monitor_get_devices(monitor);
    // The list is taken once and the monitor is stopped straight away, so devices plugged in later
    // are not seen.
    gst_device_monitor_stop(monitor);
    gst_object_unref(monitor);
    const bool none = devices == nullptr;
    GstDevice* found = Pick(devices, choice);
    // The picked device gets its own reference before the list and the references it holds are
    // freed.
    if (found != nullptr) gst_object_ref(found);
    g_list_free_full(devices, gst_object_unref);
    if (found != nullptr) return found;
    // A named device missing from a non-empty list is an access error; an empty list, or an
    // unnamed choice with no usable device, shows the empty-list text as information.
    if (choice.kind == MediaDeviceChoice::Named && !none) {
        Fail(out, "Unable to access video capture device!");
    } else {
        Fail(out, emptyText, emptyCaption, BoxIcon::Information);
    }
    return nullptr;
}

void FromDevice(GstDevice* device, const char* name, CaptureSource& out) {
    out.element = gst_device_create_element(device, name);
    if (out.element == nullptr) Fail(out, VideoFailureText(kBindText, kMissingElementCode));
}

// The denominator must be positive; MakeVideoSource replaces non-positive rates before this is
// reached.
double PerSecond(FrameRate rate) { return static_cast<double>(rate.numerator) / rate.denominator; }

// The decoder the capture format needs; without it there is no camera.
void AddDecoder(CaptureSource& out) {
    bool missing = false;
    // Raw or absent caps leave the decoder null with missing false, so the source goes on without
    // one.
    out.decoder = MakeCaptureDecoder(out.caps, missing);
    if (!missing) return;
    // With the decoder missing, the element is released and cleared, so the caller sees only the
    // failure.
    gst_object_unref(gst_object_ref_sink(out.element));
    out.element = nullptr;
    Fail(out, VideoFailureText(kBindText, kMissingElementCode));
}

}  // namespace

CaptureSource::~CaptureSource() {
    // An element never added to a bin is still floating; ref_sink then unref frees it, while for
    // an owned one it just drops a reference.
    if (element != nullptr) gst_object_unref(gst_object_ref_sink(element));
    if (decoder != nullptr) gst_object_unref(gst_object_ref_sink(decoder));
    if (caps != nullptr) gst_caps_unref(caps);
}

GstCaps* ChooseCaptureFormat(const GstCaps* deviceCaps, const CameraSetup& camera, FrameRate rate) {
    // ANY or empty caps leave nothing to choose from, so no format is fixed.
    if (deviceCaps == nullptr || gst_caps_is_any(deviceCaps) || gst_caps_is_empty(deviceCaps)) {
        return nullptr;
    }
    const DeviceCapabilities device = ReadCapabilities(deviceCaps);
    const CaptureChoice choice =
        ChooseCapability(device.caps, camera.width, camera.height, PerSecond(rate));
    // A negative index means no capability fits.
    if (choice.index < 0) return nullptr;
    // Only the chosen structure is copied, and width and height are then set to the choice even
    // where the structure offered ranges.
    GstCaps* chosen = gst_caps_copy_nth(deviceCaps, device.structure[choice.index]);
    GstStructure* s = gst_caps_get_structure(chosen, 0);
    gst_structure_set(s, "width", G_TYPE_INT, choice.width, "height", G_TYPE_INT, choice.height,
                      nullptr);
    // The framerate is settled to the offered fraction nearest the requested rate, for example
    // 30/1 out of a 5–60 range; gst_caps_fixate then settles any field still open.
    if (gst_structure_has_field(s, "framerate")) {
        gst_structure_fixate_field_nearest_fraction(s, "framerate", rate.numerator,
                                                    rate.denominator);
    }
    return gst_caps_fixate(chosen);
}

GstElement* MakeCaptureDecoder(const GstCaps* format, bool& missing) {
    missing = false;
    if (format == nullptr || gst_caps_is_empty(format)) return nullptr;
    GstElement* decoder = nullptr;
    switch (FormatOf(gst_caps_get_structure(format, 0))) {
        case CaptureFormat::Jpeg:
            decoder = MakeElement("jpegdec");
            break;
        case CaptureFormat::H264:
            decoder = MakeH264Decoder();
            break;
        default:
            return nullptr;
    }
    missing = decoder == nullptr;
    return decoder;
}

bool IsOutputMonitor(std::string_view displayName, std::string_view deviceClass) {
    return deviceClass == "monitor" || displayName.substr(0, 11) == "Monitor of ";
}

void MakeVideoSource(const CameraSetup& camera, FrameRate rate, CaptureSource& out) {
    // Non-positive parts fall back to the preview rate so PerSecond never divides by zero or gives
    // a negative rate.
    if (rate.numerator <= 0 || rate.denominator <= 0) rate = kPreviewRate;
    const MediaDeviceChoice choice = Choice(kVideoDeviceKey);
    if (choice.kind == MediaDeviceChoice::Test) {
        out.element = MakeElement("videotestsrc", "Video Capture");
        if (out.element == nullptr) {
            Fail(out, VideoFailureText(kBindText, kMissingElementCode));
            return;
        }
        g_object_set(out.element, "is-live", TRUE, nullptr);
        gst_util_set_object_arg(G_OBJECT(out.element), "pattern", "ball");
        const std::vector<CaptureCapability> sizes(std::begin(kTestCameraSizes),
                                                   std::end(kTestCameraSizes));
        // The test sizes go through the same choice, so the test camera follows the camera
        // setting's size.
        const CaptureChoice c =
            ChooseCapability(sizes, camera.width, camera.height, PerSecond(rate));
        out.caps = gst_caps_new_simple("video/x-raw", "width", G_TYPE_INT, c.width, "height",
                                       G_TYPE_INT, c.height, "framerate", GST_TYPE_FRACTION,
                                       kFramesPerSecond, 1, nullptr);
        return;
    }
    GstDevice* device = FindDevice("Video/Source", choice, out, kNoCameraText, kNoCameraCaption);
    if (device == nullptr) return;
    FromDevice(device, "Video Capture", out);
    // When no element could be made, the source gets neither caps nor a decoder.
    if (out.element != nullptr) {
        GstCaps* deviceCaps = gst_device_get_caps(device);
        out.caps = ChooseCaptureFormat(deviceCaps, camera, rate);
        // The device caps are released here once the chosen format has been copied out of them.
        if (deviceCaps != nullptr) gst_caps_unref(deviceCaps);
        AddDecoder(out);
    }
    // The reference FindDevice returned is dropped on every path once the device has been used.
    gst_object_unref(device);
}

void MakeAudioSource(CaptureSource& out) {
    const MediaDeviceChoice choice = Choice(kAudioDeviceKey);
    if (choice.kind == MediaDeviceChoice::Test) {
        out.element = MakeElement("audiotestsrc", "Audio Capture");
        if (out.element == nullptr) {
            Fail(out, VideoFailureText(kBindText, kMissingElementCode));
            return;
        }
        // The live test source makes a quiet 440 Hz tone in real time, as a microphone would.
        g_object_set(out.element, "is-live", TRUE, "freq", 440.0, "volume", 0.2, nullptr);
        return;
    }
    GstDevice* device =
        FindDevice("Audio/Source", choice, out, kNoMicrophoneText, kNoMicrophoneCaption);
    if (device == nullptr) return;
    FromDevice(device, "Audio Capture", out);
    gst_object_unref(device);
}

}  // namespace tav::gst

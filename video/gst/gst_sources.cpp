#include "video/gst/gst_sources.h"

#include <vector>

#include "comm/port_map.h"
#include "shell/file_io.h"
#include "video/gst/gst_graph.h"
#include "video/media_graph.h"

namespace tav::gst {
namespace {

// The test camera offers the four picture sizes of the camera setting.
const CaptureCapability kTestCameraSizes[] = {{640, 360}, {800, 450}, {640, 480}, {960, 720}};
constexpr int kFramesPerSecond = 30;

MediaDeviceChoice Choice(const char* key) {
    std::string text;
    if (!ReadWholeFile(kPortMapName, text)) return {};
    return MediaDeviceSetting(text, key);
}

void Fail(CaptureSource& out, std::string text, const char* caption = kVideoMessageCaption,
          BoxIcon icon = BoxIcon::Error) {
    out.failure = std::move(text);
    out.caption = caption;
    out.icon = icon;
}

// The largest picture of one capability structure.
CaptureCapability Largest(const GstStructure* s) {
    CaptureCapability c;
    auto largest = [&](const char* field, int& v) {
        const GValue* value = gst_structure_get_value(s, field);
        if (value == nullptr) return;
        if (G_VALUE_HOLDS_INT(value)) v = g_value_get_int(value);
        if (GST_VALUE_HOLDS_INT_RANGE(value)) v = gst_value_get_int_range_max(value);
        if (GST_VALUE_HOLDS_LIST(value)) {
            for (guint i = 0; i < gst_value_list_get_size(value); ++i) {
                const GValue* item = gst_value_list_get_value(value, i);
                if (G_VALUE_HOLDS_INT(item)) v = std::max(v, g_value_get_int(item));
            }
        }
    };
    largest("width", c.maxWidth);
    largest("height", c.maxHeight);
    return c;
}

// The capture format of the capability where the walk stopped, at its
// largest picture and the frame rate nearest 30.
GstCaps* ChooseFormat(GstCaps* deviceCaps, const CameraSetup& camera) {
    if (deviceCaps == nullptr || gst_caps_is_any(deviceCaps) || gst_caps_is_empty(deviceCaps)) {
        return nullptr;
    }
    std::vector<CaptureCapability> caps;
    for (guint i = 0; i < gst_caps_get_size(deviceCaps); ++i) {
        caps.push_back(Largest(gst_caps_get_structure(deviceCaps, i)));
    }
    const int index = ChooseCapability(caps, camera.width, camera.height);
    if (index < 0) return nullptr;
    GstCaps* chosen = gst_caps_copy_nth(deviceCaps, static_cast<guint>(index));
    GstStructure* s = gst_caps_get_structure(chosen, 0);
    if (caps[index].maxWidth > 0)
        gst_structure_set(s, "width", G_TYPE_INT, caps[index].maxWidth, nullptr);
    if (caps[index].maxHeight > 0)
        gst_structure_set(s, "height", G_TYPE_INT, caps[index].maxHeight, nullptr);
    if (gst_structure_has_field(s, "framerate")) {
        gst_structure_fixate_field_nearest_fraction(s, "framerate", kFramesPerSecond, 1);
    }
    return gst_caps_fixate(chosen);
}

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

// The device of the choice from the system's list: the first, or the named
// one. Fills the failure when there is none.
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
    gst_device_monitor_stop(monitor);
    gst_object_unref(monitor);
    GstDevice* found = nullptr;
    if (devices == nullptr) {
        Fail(out, emptyText, emptyCaption, BoxIcon::Information);
        return nullptr;
    }
    for (GList* l = devices; l != nullptr && found == nullptr; l = l->next) {
        auto* d = GST_DEVICE(l->data);
        if (choice.kind != MediaDeviceChoice::Named || Matches(d, choice.name)) {
            found = GST_DEVICE(gst_object_ref(d));
        }
    }
    g_list_free_full(devices, gst_object_unref);
    if (found == nullptr) Fail(out, "Unable to access video capture device!");
    return found;
}

void FromDevice(GstDevice* device, const char* name, CaptureSource& out) {
    out.element = gst_device_create_element(device, name);
    if (out.element == nullptr) {
        Fail(out, VideoFailureText("Couldn't bind moniker to filter object!  hr=0x%x",
                                   kMissingElementCode));
    }
}

}  // namespace

CaptureSource::~CaptureSource() {
    if (element != nullptr) gst_object_unref(gst_object_ref_sink(element));
    if (caps != nullptr) gst_caps_unref(caps);
}

void MakeVideoSource(const CameraSetup& camera, CaptureSource& out) {
    const MediaDeviceChoice choice = Choice(kVideoDeviceKey);
    if (choice.kind == MediaDeviceChoice::Test) {
        out.element = MakeElement("videotestsrc", "Video Capture");
        if (out.element == nullptr) {
            Fail(out, VideoFailureText("Couldn't bind moniker to filter object!  hr=0x%x",
                                       kMissingElementCode));
            return;
        }
        g_object_set(out.element, "is-live", TRUE, nullptr);
        gst_util_set_object_arg(G_OBJECT(out.element), "pattern", "ball");
        const std::vector<CaptureCapability> sizes(std::begin(kTestCameraSizes),
                                                   std::end(kTestCameraSizes));
        const CaptureCapability& c = sizes[ChooseCapability(sizes, camera.width, camera.height)];
        out.caps = gst_caps_new_simple("video/x-raw", "width", G_TYPE_INT, c.maxWidth, "height",
                                       G_TYPE_INT, c.maxHeight, "framerate", GST_TYPE_FRACTION,
                                       kFramesPerSecond, 1, nullptr);
        return;
    }
    GstDevice* device = FindDevice("Video/Source", choice, out, kNoCameraText, kNoCameraCaption);
    if (device == nullptr) return;
    FromDevice(device, "Video Capture", out);
    if (out.element != nullptr) {
        GstCaps* deviceCaps = gst_device_get_caps(device);
        out.caps = ChooseFormat(deviceCaps, camera);
        if (deviceCaps != nullptr) gst_caps_unref(deviceCaps);
    }
    gst_object_unref(device);
}

void MakeAudioSource(CaptureSource& out) {
    const MediaDeviceChoice choice = Choice(kAudioDeviceKey);
    if (choice.kind == MediaDeviceChoice::Test) {
        out.element = MakeElement("audiotestsrc", "Audio Capture");
        if (out.element == nullptr) {
            Fail(out, VideoFailureText("Couldn't bind moniker to filter object!  hr=0x%x",
                                       kMissingElementCode));
            return;
        }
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

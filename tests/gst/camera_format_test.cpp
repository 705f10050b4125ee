/*
 * Checks the capture side of the GStreamer video path. ChooseCaptureFormat receives a device's
 * caps parsed from text, the camera setup for a setting number and a frame rate, and must return
 * one fixed caps equal to the expected string. DecodedPictures builds a real pipeline of test
 * source, encoder, caps filter, the decoder made by MakeCaptureDecoder and a fake sink, then
 * counts the raw pictures that reach the sink. IsOutputMonitor is checked against device names and
 * classes.
 */
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <string>

#include "video/camera_setup.h"
#include "video/gst/gst_sources.h"

namespace tav::gst {
namespace {

// Device capabilities as the v4l2 device provider reports them.
constexpr const char* kUvcWebcam =
    "video/x-raw, format=YUY2, width=640, height=480, framerate={ (fraction)30/1, "
    "(fraction)15/1 }; "
    "video/x-raw, format=YUY2, width=1280, height=720, framerate={ (fraction)10/1, (fraction)5/1 "
    "}; "
    "video/x-raw, format=YUY2, width=1920, height=1080, framerate=5/1; "
    "image/jpeg, width=640, height=480, framerate={ (fraction)30/1, (fraction)15/1 }; "
    "image/jpeg, width=1280, height=720, framerate={ (fraction)30/1, (fraction)15/1 }; "
    "image/jpeg, width=1920, height=1080, framerate={ (fraction)30/1, (fraction)15/1 }";
// This camera offers H.264 at two fixed sizes, and raw only at small sizes, given as lists.
constexpr const char* kH264Camera =
    "video/x-h264, stream-format=byte-stream, alignment=au, width=1920, height=1080, "
    "framerate=30/1; "
    "video/x-h264, stream-format=byte-stream, alignment=au, width=1280, height=720, "
    "framerate=30/1; "
    "video/x-raw, format=YUY2, width={ (int)640, (int)320 }, height={ (int)480, (int)240 }, "
    "framerate=30/1";
// This device gives ranges instead of fixed values, so the chosen format must be fixed within
// them; bayer is listed first.
constexpr const char* kCaptureCard =
    "video/x-bayer, width=1920, height=1080, framerate=60/1; "
    "video/x-raw, format={ (string)YUY2, (string)NV12 }, width=[ 160, 1920 ], "
    "height=[ 120, 1080 ], framerate=[ 1/1, 60/1 ]";

// One case holds the device caps, the camera setting number, the requested rate and the expected
// caps.
struct FormatCase {
    const char* deviceCaps;
    int setting;
    FrameRate rate;
    const char* expected;
};

TEST(CameraFormat, DeviceCapsBecomeTheFixedFormatToRequest) {
    // On the webcam, raw is chosen where it offers the requested rate (640×480 at 30, 1280×720 at
    // 10), and JPEG where only JPEG does (1280×720 at 30 or 15). The H.264 camera gives H.264
    // 1280×720 for setting 1 and raw for setting 0. The capture card fixes YUY2 at 800×450 and
    // 30000/1001 within its ranges and passes over bayer.
    const FormatCase cases[] = {
        {kUvcWebcam, 2, kPreviewRate,
         "video/x-raw, format=YUY2, width=640, height=480, "
         "framerate=30/1"},
        {kUvcWebcam, 3, kPreviewRate, "image/jpeg, width=1280, height=720, framerate=30/1"},
        {kUvcWebcam, 3, {15, 1}, "image/jpeg, width=1280, height=720, framerate=15/1"},
        {kUvcWebcam,
         3,
         {10, 1},
         "video/x-raw, format=YUY2, width=1280, height=720, "
         "framerate=10/1"},
        {kH264Camera, 1, kPreviewRate,
         "video/x-h264, stream-format=byte-stream, alignment=au, "
         "width=1280, height=720, framerate=30/1"},
        {kH264Camera, 0, kPreviewRate,
         "video/x-raw, format=YUY2, width=640, height=480, "
         "framerate=30/1"},
        {kCaptureCard,
         1,
         {30000, 1001},
         "video/x-raw, format=YUY2, width=800, height=450, "
         "framerate=30000/1001"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.expected);
        // The parsed device caps, the expected caps and the chosen caps are all owned here and
        // unreffed at the end of each case.
        GstCaps* device = gst_caps_from_string(c.deviceCaps);
        ASSERT_NE(device, nullptr);
        GstCaps* chosen = ChooseCaptureFormat(device, CameraSetupFor(c.setting), c.rate);
        GstCaps* expected = gst_caps_from_string(c.expected);
        ASSERT_NE(chosen, nullptr);
        gchar* text = gst_caps_to_string(chosen);
        // gst_caps_is_equal compares the caps' contents, so the field order of the expected string
        // does not matter; the chosen caps' text is printed only on a failure.
        EXPECT_TRUE(gst_caps_is_equal(chosen, expected)) << text;
        g_free(text);
        gst_caps_unref(expected);
        gst_caps_unref(chosen);
        gst_caps_unref(device);
    }
}

// Number of raw pictures that come out of the capture decoder when a test
// picture encoded by `encoder` is captured in `format`; −1 when the format
// needs no decoder.
int DecodedPictures(const char* encoder, const char* format) {
    GstCaps* caps = gst_caps_from_string(format);
    // Set to true first, so the check below proves that MakeCaptureDecoder cleared it.
    bool missing = true;
    GstElement* decoder = MakeCaptureDecoder(caps, missing);
    EXPECT_FALSE(missing);
    // Raw formats need no decoder, so the caps are released and −1 is returned before any pipeline
    // is built.
    if (decoder == nullptr) {
        gst_caps_unref(caps);
        return -1;
    }
    GstElement* pipeline = gst_pipeline_new(nullptr);
    GstElement* source = gst_element_factory_make("videotestsrc", nullptr);
    GstElement* encode = gst_element_factory_make(encoder, nullptr);
    GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    // Ten buffers are sent and then end of stream, so a working decoder yields exactly 10
    // pictures.
    g_object_set(source, "num-buffers", 10, nullptr);
    g_object_set(filter, "caps", caps, nullptr);
    // The caps filter holds its own reference, so ours is dropped at once.
    gst_caps_unref(caps);
    // The bin takes ownership of all five elements, and they are freed along with the pipeline.
    gst_bin_add_many(GST_BIN(pipeline), source, encode, filter, decoder, sink, nullptr);
    EXPECT_TRUE(gst_element_link_many(source, encode, filter, decoder, sink, nullptr));

    int pictures = 0;
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    // Counts buffers on the sink pad whose negotiated caps are video/x-raw, which are the decoded
    // pictures; the reference to the current caps is released on every call.
    gst_pad_add_probe(
        pad, GST_PAD_PROBE_TYPE_BUFFER,
        [](GstPad* p, GstPadProbeInfo*, gpointer count) {
            GstCaps* current = gst_pad_get_current_caps(p);
            if (current != nullptr &&
                gst_structure_has_name(gst_caps_get_structure(current, 0), "video/x-raw")) {
                ++*static_cast<int*>(count);
            }
            if (current != nullptr) gst_caps_unref(current);
            return GST_PAD_PROBE_OK;
        },
        &pictures, nullptr);
    gst_object_unref(pad);

    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    // Waits up to 20 s for end of stream or an error; an error or a timeout fails the checks
    // below.
    GstMessage* end = gst_bus_timed_pop_filtered(
        bus, 20 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    EXPECT_NE(end, nullptr);
    if (end != nullptr) {
        EXPECT_EQ(GST_MESSAGE_TYPE(end), GST_MESSAGE_EOS);
        gst_message_unref(end);
    }
    gst_object_unref(bus);
    // The pipeline is brought to NULL before its last reference is dropped, as GStreamer requires.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return pictures;
}

TEST(CameraFormat, CompressedFormatsGetADecoder) {
    EXPECT_EQ(DecodedPictures("jpegenc", "image/jpeg, width=320, height=240, framerate=30/1"), 10);
    EXPECT_EQ(DecodedPictures("x264enc",
                              "video/x-h264, stream-format=byte-stream, alignment=au, "
                              "width=320, height=240, framerate=30/1"),
              10);
    // identity passes raw video through unchanged; with raw caps no decoder is made, so the result
    // is −1.
    EXPECT_EQ(DecodedPictures("identity", "video/x-raw, format=YUY2, width=320, height=240"), -1);
}

TEST(CameraFormat, OutputMonitorsAreNoMicrophones) {
    struct {
        const char* name;
        const char* deviceClass;
        bool monitor;
    } cases[] = {
        {"Monitor of Built-in Audio Analog Stereo", "", true},
        {"Built-in Audio Analog Stereo", "monitor", true},
        {"Built-in Audio Analog Stereo", "sound", false},
        {"USB Monitor of Sound", "", false},
        {"", "", false},
    };
    // A name beginning with "Monitor of", or the class monitor, marks a monitor; "Monitor of"
    // later in the name does not.
    for (const auto& c : cases) {
        EXPECT_EQ(IsOutputMonitor(c.name, c.deviceClass), c.monitor)
            << c.name << " / " << c.deviceClass;
    }
}

}  // namespace
}  // namespace tav::gst

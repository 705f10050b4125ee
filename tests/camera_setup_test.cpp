/*
 * Checks ChooseCapability, which picks one entry from a camera's capability list for a wanted
 * width, height and frame rate, and reports its index and the size it would run at. The lists mix
 * fixed-size entries with ranged ones. The cases walk the preference order: the smallest size that
 * covers the request, then the first entry in device order fast enough at that size, then the
 * fastest or the largest entry when none qualifies. An empty list gives index -1.
 */
#include "video/camera_setup.h"

#include <gtest/gtest.h>

#include <vector>

namespace tav {
namespace {

constexpr CaptureFormat kRaw = CaptureFormat::Raw;
constexpr CaptureFormat kJpeg = CaptureFormat::Jpeg;
constexpr CaptureFormat kH264 = CaptureFormat::H264;

// In the cases below, the three numbers of each SizeSpan act as minimum, maximum and step, unlike
// FixedCapability's single size.
CaptureCapability Ranged(CaptureFormat format, SizeSpan width, SizeSpan height, double rate) {
    return {format, width, height, rate};
}

// Capability lists as the cameras report them, in their order.
const std::vector<CaptureCapability> kUvcWebcam = {
    FixedCapability(kRaw, 640, 480, 30),   FixedCapability(kRaw, 1280, 720, 10),
    FixedCapability(kRaw, 1920, 1080, 5),  FixedCapability(kJpeg, 640, 480, 30),
    FixedCapability(kJpeg, 1280, 720, 30), FixedCapability(kJpeg, 1920, 1080, 30),
};
// H.264 entries come first but only at large sizes, so small requests fall to the raw entries at
// index 2 and on.
const std::vector<CaptureCapability> kH264Camera = {
    FixedCapability(kH264, 1920, 1080, 30), FixedCapability(kH264, 1280, 720, 30),
    FixedCapability(kRaw, 640, 480, 30),    FixedCapability(kRaw, 320, 240, 30),
    FixedCapability(kRaw, 160, 120, 30),
};
// Any size from 160×120 to 1920×1080 is offered in steps of 1, so the chosen size equals the
// request.
const std::vector<CaptureCapability> kCaptureCard = {
    Ranged(kRaw, {160, 1920, 1}, {120, 1080, 1}, 60),
};
// Nothing smaller than 720p; the raw format is slow.
const std::vector<CaptureCapability> kHdmiGrabber = {
    Ranged(kRaw, {1280, 1920, 8}, {720, 1080, 8}, 5),
    Ranged(kJpeg, {1280, 3840, 8}, {720, 2160, 8}, 30),
};
// Nothing reaches 30 above VGA, nothing at all above 800 × 600.
const std::vector<CaptureCapability> kOldWebcam = {
    FixedCapability(kRaw, 640, 480, 30),
    FixedCapability(kRaw, 352, 288, 30),
    FixedCapability(kRaw, 800, 600, 10),
    FixedCapability(kJpeg, 800, 600, 15),
};
// The largest offered size is a step below the reported maximum.
const std::vector<CaptureCapability> kOffStepCard = {
    Ranged(kRaw, {160, 1922, 16}, {120, 1082, 16}, 30),
};
// 30000/1001 is just under 30, yet the "ntsc rate serves 30" case expects the raw entry to count
// as fast enough for 30.
const std::vector<CaptureCapability> kNtscCamera = {
    FixedCapability(kRaw, 640, 480, 30000.0 / 1001),
    FixedCapability(kJpeg, 640, 480, 30),
};

// caps is a reference to one of the namespace-level lists above, which outlive the cases array.
struct Case {
    const char* camera;
    const std::vector<CaptureCapability>& caps;
    int width, height;
    double wantedRate;
    int index, chosenWidth, chosenHeight;
};

TEST(CaptureChoice, PicksSizeThenRateInTheDevicesOrder) {
    // Worked cases: the HDMI grabber clamps 640×360 up to its 1280×720 minimum and takes MJPEG
    // because raw gives 5; 1281×721 rounds up in steps of 8 to 1288×728; the off-step card's
    // largest reachable size is 160+110·16 = 1920 by 120+60·16 = 1080.
    const Case cases[] = {
        // Raw first at the same size when it is fast enough; above it MJPEG.
        {"uvc", kUvcWebcam, 640, 360, 30, 0, 640, 480},
        {"uvc", kUvcWebcam, 800, 450, 30, 4, 1280, 720},
        {"uvc", kUvcWebcam, 640, 480, 30, 0, 640, 480},
        {"uvc", kUvcWebcam, 960, 720, 30, 4, 1280, 720},
        {"uvc at 10", kUvcWebcam, 960, 720, 10, 1, 1280, 720},
        {"h264", kH264Camera, 640, 360, 30, 2, 640, 480},
        {"h264", kH264Camera, 800, 450, 30, 1, 1280, 720},
        {"h264", kH264Camera, 640, 480, 30, 2, 640, 480},
        {"h264", kH264Camera, 960, 720, 30, 1, 1280, 720},
        {"card", kCaptureCard, 640, 360, 30, 0, 640, 360},
        {"card", kCaptureCard, 800, 450, 30, 0, 800, 450},
        {"card", kCaptureCard, 640, 480, 30, 0, 640, 480},
        {"card", kCaptureCard, 960, 720, 30, 0, 960, 720},
        {"hdmi clamped up", kHdmiGrabber, 640, 360, 30, 1, 1280, 720},
        {"hdmi on the step", kHdmiGrabber, 1281, 721, 30, 1, 1288, 728},
        {"hdmi raw fast enough", kHdmiGrabber, 960, 720, 5, 0, 1280, 720},
        {"card largest on the step", kOffStepCard, 3840, 2160, 30, 0, 1920, 1080},
        {"ntsc rate serves 30", kNtscCamera, 640, 480, 30, 0, 640, 480},
        {"old", kOldWebcam, 640, 480, 30, 0, 640, 480},
        {"old fastest when none reaches", kOldWebcam, 800, 450, 30, 3, 800, 600},
        {"old largest when none is above", kOldWebcam, 960, 720, 30, 3, 800, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.camera << " " << c.width << "x" << c.height << "@" << c.wantedRate);
        // The trace names the camera and the request, so a failing row in the table can be found.
        const CaptureChoice got = ChooseCapability(c.caps, c.width, c.height, c.wantedRate);
        EXPECT_EQ(got.index, c.index);
        EXPECT_EQ(got.width, c.chosenWidth);
        EXPECT_EQ(got.height, c.chosenHeight);
    }
    // With no capabilities at all, the index is -1.
    EXPECT_EQ(ChooseCapability({}, 640, 480, 30).index, -1);
}

}  // namespace
}  // namespace tav

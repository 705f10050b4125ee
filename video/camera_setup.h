#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the camera setting of the system settings selects (capture size,
// encoder profile file, window aspect), the walk over a capture device's
// capabilities, and the placement of the video window in the frame.

namespace tav {

struct CameraSetup {
    int width = 640;  // capture size requested
    int height = 480;
    const char* profileFile = "cbr640480.prx";
    int aspectHeight = 3;  // window aspect: height units, width units
    int aspectWidth = 4;
};

// Settings 0..3 as listed; any other value is 640 × 480, "cbr640480.prx", 4:3.
CameraSetup CameraSetupFor(int setting);

// The four profile files the program delivers, in setting order.
inline constexpr const char* kProfileFiles[] = {"cbr640.prx", "cbr800.prx", "cbr640480.prx",
                                                "cbr960720.prx"};

// The picture format a capture capability delivers.
enum class CaptureFormat { Raw, Jpeg, H264, Other };

// The widths (or heights) a capability offers: min, min + step, … up to max.
// A fixed size has min == max.
struct SizeSpan {
    int min = 0;
    int max = 0;
    int step = 1;
};

// One capture capability of a device: its format, the picture sizes it
// offers and the highest frame rate (frames per second; 0 when unknown).
struct CaptureCapability {
    CaptureFormat format = CaptureFormat::Raw;
    SizeSpan width;
    SizeSpan height;
    double maxFrameRate = 0;
};

CaptureCapability FixedCapability(CaptureFormat format, int width, int height, double frameRate);

// The capability to capture with and the picture size to ask of it.
struct CaptureChoice {
    int index = -1;  // into the device's list; −1 when the list is empty
    int width = 0;
    int height = 0;
};

// Chooses, keeping the device's order, among the capabilities that give
// the target size: the requested size when one offers it, else the
// smallest size at least as wide and as high as requested, else the
// largest size offered. Among those the first that reaches `wantedRate`
// wins, else the one with the highest rate.
CaptureChoice ChooseCapability(const std::vector<CaptureCapability>& caps, int width, int height,
                               double wantedRate);

struct WindowPlacement {
    int left = 0, top = 0, width = 0, height = 0;
};

inline constexpr int kVideoWindowHeight = 572;

// The video window in the frame's client area whose top left corner is
// (clientLeft, clientTop): 572 high, as wide as the aspect gives (integer
// division), centred on 1018 pixels, 52 below the client top. An aspect with
// a height of 0 or less counts as 3:4.
WindowPlacement PlaceVideoWindow(int clientLeft, int clientTop, int aspectHeight, int aspectWidth);

}  // namespace tav

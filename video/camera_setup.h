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

// One capture capability of a device: its largest picture.
struct CaptureCapability {
    int maxWidth = 0;
    int maxHeight = 0;
};

// Walks the capabilities from the first: the index of the first whose
// largest picture is the requested size, else the last one; −1 when there
// are none.
int ChooseCapability(const std::vector<CaptureCapability>& caps, int width, int height);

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

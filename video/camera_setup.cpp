#include "video/camera_setup.h"

namespace tav {

CameraSetup CameraSetupFor(int setting) {
    switch (setting) {
        case 0:
            return {640, 360, kProfileFiles[0], 9, 16};
        case 1:
            return {800, 450, kProfileFiles[1], 9, 16};
        case 3:
            return {960, 720, kProfileFiles[3], 3, 4};
        default:
            return {640, 480, kProfileFiles[2], 3, 4};
    }
}

int ChooseCapability(const std::vector<CaptureCapability>& caps, int width, int height) {
    for (std::size_t i = 0; i < caps.size(); ++i) {
        if (caps[i].maxWidth == width && caps[i].maxHeight == height) return static_cast<int>(i);
    }
    return static_cast<int>(caps.size()) - 1;
}

WindowPlacement PlaceVideoWindow(int clientLeft, int clientTop, int aspectHeight, int aspectWidth) {
    if (aspectHeight <= 0 || aspectWidth <= 0) {
        aspectHeight = 3;
        aspectWidth = 4;
    }
    WindowPlacement p;
    p.height = kVideoWindowHeight;
    p.width = kVideoWindowHeight * aspectWidth / aspectHeight;
    p.left = clientLeft + (1018 - p.width) / 2 + 1;
    p.top = clientTop + 52;
    return p;
}

}  // namespace tav

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// One decoded picture: 24-bit pixels in B, G, R byte order, rows from the
// top, each row `stride` bytes (at least width × 3).

namespace tav {

struct VideoFrame {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<uint8_t> pixels;  // stride × height bytes
};

using FramePtr = std::shared_ptr<const VideoFrame>;

}  // namespace tav

/*
 * Computes a mapping's isotropic scale and uses it to place logical points on the device.
 */
#include "review/draw_surface.h"

#include <algorithm>

namespace tav {

double MappingScale(const SurfaceMapping& m) {
    if (m.windowWidth <= 0 || m.windowHeight <= 0 || m.viewportWidth <= 0 || m.viewportHeight <= 0)
        return 0.0;
    // The smaller ratio keeps the whole window inside the viewport: 1000/3500 and 500/2100 give
    // 0.238.
    return std::min(static_cast<double>(m.viewportWidth) / m.windowWidth,
                    static_cast<double>(m.viewportHeight) / m.windowHeight);
}

DevicePoint MapToDevice(const SurfaceMapping& m, DrawPoint p) {
    const double scale = MappingScale(m);
    // A zero scale puts every point on the viewport origin.
    return {m.viewportX + (p.x - m.windowX) * scale, m.viewportY + (p.y - m.windowY) * scale};
}

}  // namespace tav

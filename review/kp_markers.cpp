#include "review/kp_markers.h"

#include <algorithm>

#include "review/graph_layout.h"
#include "review/graph_places.h"

namespace tav {

void DrawKpMarkers(DrawSurface& surface, int top, int origin, int span,
                   const KpAnchorTable& anchors) {
    if (span <= 0) return;
    const int bottom = top + kPlotHeight;
    const int count = std::clamp<int>(anchors.count, 0, kMaxKpAnchors);
    for (int i = 0; i < count; ++i) {
        const double kp = anchors.kp[i] - origin;
        // Anchors run either way along the road, so any outside the range is passed over.
        if (anchors.label[i].empty() || kp < 0 || kp > span) continue;
        const int x = KpCurveX(kp, span);
        AxisLine(surface, {x, bottom}, {x + 20, bottom + 100});
        AxisLine(surface, {x + 20, bottom + 100}, {x + 40, bottom + 100});
        AxisText(surface, {x + 40, bottom + 80}, anchors.label[i]);
    }
}

}  // namespace tav

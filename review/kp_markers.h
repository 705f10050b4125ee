#pragma once

#include "recording/kp_anchors.h"
#include "review/draw_surface.h"

// The labelled KP anchors marked under the KP axis: a slanted line from the
// axis down to the right, a short level line and the anchor's label.

namespace tav {

// Marks the anchors of `anchors` that have a label and lie within the range
// from `origin` over `span` km, under the graph whose plot starts at `top`.
void DrawKpMarkers(DrawSurface& surface, int top, int origin, int span,
                   const KpAnchorTable& anchors);

}  // namespace tav

#pragma once

#include "config/settings_sheet_forms.h"
#include "review/draw_surface.h"
#include "review/font_names.h"

// Where the graphs of a page (kGraphsPerPage of them) lie in their logical
// window and how their texts are written. Graph i has its plot from
// (200, top) to (4000, top + 600); the horizontal axis runs along the
// plot's bottom, the value axis along its left side.

namespace tav {

inline constexpr int kGraphWindowWidth = 3500;
inline constexpr int kGraphWindowHeight = 2100;

inline constexpr int kPlotLeft = 200;
inline constexpr int kPlotRight = 4000;
inline constexpr int kPlotWidth = kPlotRight - kPlotLeft;
inline constexpr int kPlotHeight = 600;

inline constexpr int GraphTop(int graph) { return 800 * graph + 100; }

inline constexpr int kGraphTextColour = 0;
inline constexpr int kGraphTextBackground = 7;
inline constexpr int kGraphLineColour = 0;

inline DrawFont AxisFont() { return {kProportionalGothicFace, 40, 400}; }
inline DrawFont TitleFont() { return {kProportionalGothicFace, 50, 400}; }
inline DrawFont HeaderFont() { return {kGothicFace, 60, 400}; }

// An axis text in the graphs' colours.
inline void AxisText(DrawSurface& surface, DrawPoint at, const std::string& text,
                     TextAnchor anchor = {}) {
    surface.Text(at, text, AxisFont(), kGraphTextColour, kGraphTextBackground, anchor);
}

// A tick or grid line in the graphs' line colour.
inline void AxisLine(DrawSurface& surface, DrawPoint from, DrawPoint to,
                     LineStyle style = LineStyle::Solid) {
    surface.Line(from, to, kGraphLineColour, style);
}

}  // namespace tav

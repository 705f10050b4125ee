#pragma once

#include "review/draw_surface.h"

// The palette colours and text styles of the monitor pages.

namespace tav {

inline constexpr int kMonitorInk = 0;            // text and outlines
inline constexpr int kMonitorPanelColour = 15;   // panel faces, unlit segments
inline constexpr int kMonitorLightEdge = 7;      // raised edges
inline constexpr int kMonitorShadowEdge = 8;     // sunken edges, minor grid lines
inline constexpr int kMonitorPageColour = 13;    // the page behind the panels
inline constexpr int kMonitorAlarmColour = 10;   // the alarm frame, lit segments
inline constexpr int kMonitorSegmentEdge = 2;    // lit segments' outline, curves, cursor
inline constexpr int kMonitorPointerColour = 5;  // the direction pointer's disc
inline constexpr int kMonitorRoseColour = 14;    // the rose's ring and inner disc
inline constexpr int kMonitorHeadingColour = 1;  // the vehicle heading's dot

// "ＭＳ ゴシック" 16 and the small fixed "Terminal" 14.
DrawFont MonitorFont();
DrawFont MonitorSmallFont();

}  // namespace tav

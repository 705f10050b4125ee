#pragma once

#include "recording/record_line.h"
#include "review/draw_surface.h"

// The panels of a numeric monitor page, drawn from the current point's
// channel table (`currentSite`) and a set of channel values.

namespace tav {

inline constexpr int kMonitorPageWidth = 624;
inline constexpr int kMonitorPageHeight = 312;
inline constexpr int kValuePanelWidth = 296;
inline constexpr int kValuePanelHeight = 48;
inline constexpr int kWindRoseHeight = 222;

// A page slot or trend byte as a channel: 0..27, or −1 for an empty slot
// (255) and for any other byte.
int MonitorSlotChannel(uint8_t slot);

// Whether `value` of channel `ch` lies above its upper or below its lower
// limit. A missing value is never in alarm; a limit of −32767 is no limit.
bool ValueInAlarm(double value, int ch);

// The page's ground: colour 13 with a light top and left edge and a dark
// bottom and right edge.
void DrawMonitorPageGround(DrawSurface& surface);

// A value panel of channel `ch` with its top left corner at `at`: name,
// unit, the alarm frame, the value in seven-segment cells and, for the wind
// direction, the vehicle heading and the wind direction sensor, a pointer to
// the value's 16-point sector.
void DrawValuePanel(DrawSurface& surface, DrawPoint at, int ch, const ChannelValues& values);

// The wind rose panel (296 × 222) of channel `ch` at `at`: the compass
// labels, the wind direction as an arrow and (unless an old-type data
// terminal is set) as a number, the vehicle heading and the direction
// sensor's reading as dots on the rim.
void DrawWindRosePanel(DrawSurface& surface, DrawPoint at, int ch, const ChannelValues& values);

}  // namespace tav

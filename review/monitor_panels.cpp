/*
 * Draws the panels of a numeric monitor page. Names, units and limits come from
 * currentSite.channels, values come from the caller's ChannelValues, and the direction roles come
 * from ChannelRoles. Each panel is a raised panel with ink text on the panel colour. A value panel
 * adds the alarm frame, the seven-segment value and, for direction roles, a sector pointer. The
 * rose panel reads the wind, heading and sensor roles itself, whatever channel it was given.
 */
#include "review/monitor_panels.h"

#include <cstdio>
#include <string>

#include "base/text_codec.h"
#include "config/channel_values.h"
#include "config/field_limits.h"
#include "config/site_record.h"
#include "review/monitor_colours.h"
#include "review/monitor_shapes.h"
#include "review/seven_segment.h"
#include "state/channel_roles.h"
#include "state/missing_value.h"

namespace tav {
namespace {

constexpr int kUnitBytes = 5;
constexpr double kSectorDegrees = 22.5;

std::string ElementName(int ch) {
    const ChannelRecord& c = currentSite.channels[ch];
    // The name field is fixed-width CP932, trimmed of trailing fill before conversion. The unit
    // field is handled the same way, at 5 bytes.
    return Cp932ToUtf8(TrimRight(FieldText(c.name.data(), kElementNameBytes)));
}

std::string UnitText(int ch) {
    const ChannelRecord& c = currentSite.channels[ch];
    return Cp932ToUtf8(TrimRight(FieldText(c.unit.data(), kUnitBytes)));
}

// The value of the channel playing `role`, missing when no channel does.
double RoleValue(const std::atomic<int32_t>& role, const ChannelValues& values) {
    const int ch = role.load();
    // A role index outside the channel range, such as −1, reads as missing instead of indexing
    // values.
    return ch >= 0 && ch < kChannelCount ? values[ch] : kMissingValue;
}

bool IsDirectionRole(int ch) {
    return ch == ChannelRoles.windDir.load() || ch == ChannelRoles.vehicleHeading.load() ||
           ch == ChannelRoles.windDirSensor.load();
}

void Write(DrawSurface& surface, DrawPoint at, const std::string& text, const DrawFont& font) {
    surface.Text(at, text, font, kMonitorInk, kMonitorPanelColour, {});
}

// A disc with an arrowhead pointing to the sector of `degrees`; the bare
// disc when the direction has no sector.
void DirectionPointer(DrawSurface& surface, DrawPoint centre, double degrees) {
    FillDisc(surface, centre, 19, kMonitorPointerColour);
    const int sector = DirectionSector(degrees);
    if (sector == kNoSector) return;
    // sector % 16 folds sector 16 onto 0°. Sector 4 gives 90°.
    const double bearing = (sector % 16) * kSectorDegrees;
    // The tip is 16 units out along the bearing, the wings are 10 units out at ±150°, and a notch
    // sits 4 units behind the centre.
    const DrawPoint head[] = {
        PointAtBearing(centre, 16, bearing), PointAtBearing(centre, 10, bearing + 150),
        PointAtBearing(centre, 4, bearing + 180), PointAtBearing(centre, 10, bearing + 210)};
    surface.FillPolygon(head, kMonitorInk);
}

struct CompassLabel {
    const char* name;
    int dx, dy;
};
constexpr CompassLabel kCompassLabels[] = {
    {"NNE", 32, -74},  {"NE", 56, -56},  {"ENE", 74, -32},  {"E", 80, 0},
    {"ESE", 74, 32},   {"SE", 56, 56},   {"SSE", 32, 74},   {"S", 0, 80},
    {"SSW", -32, 74},  {"SW", -56, 56},  {"WSW", -74, 32},  {"W", -80, 0},
    {"WNW", -74, -32}, {"NW", -56, -56}, {"NNW", -32, -74}, {"N", 0, -80},
};
constexpr int kEastLabels = 8;  // NNE … S begin at their point, the rest end there

}  // namespace

// Every byte from kChannelCount up, 255 included, gives −1.
int MonitorSlotChannel(uint8_t slot) { return slot < kChannelCount ? slot : -1; }

bool ValueInAlarm(double value, int ch) {
    if (IsMissing(value) || ch < 0 || ch >= kChannelCount) return false;
    const ChannelRecord& c = currentSite.channels[ch];
    // A missing limit imposes nothing. A value equal to a limit is not in alarm.
    return (!IsMissing(c.upperLimit) && value > c.upperLimit) ||
           (!IsMissing(c.lowerLimit) && value < c.lowerLimit);
}

void DrawMonitorPageGround(DrawSurface& surface) {
    // The edges lie on the last unit, 623 and 311, which is still inside the page.
    const int r = kMonitorPageWidth - 1, b = kMonitorPageHeight - 1;
    FillBox(surface, {0, 0}, {r, b}, kMonitorPageColour);
    surface.Line({0, 0}, {r, 0}, kMonitorLightEdge, LineStyle::Solid);
    surface.Line({0, 0}, {0, b}, kMonitorLightEdge, LineStyle::Solid);
    surface.Line({0, b}, {r, b}, kMonitorShadowEdge, LineStyle::Solid);
    surface.Line({r, 0}, {r, b}, kMonitorShadowEdge, LineStyle::Solid);
}

void DrawValuePanel(DrawSurface& surface, DrawPoint at, int ch, const ChannelValues& values) {
    const int x = at.x, y = at.y;
    RaisedPanel(surface, at, {x + kValuePanelWidth, y + kValuePanelHeight});
    Write(surface, {x + 16, y + 16}, ElementName(ch), MonitorFont());
    Write(surface, {x + 232, y + 16}, UnitText(ch), MonitorFont());
    const double value = values[ch];
    // The frame is inset two units, inside the bevel. When the value is not in alarm, it is drawn
    // in the face colour, so it does not show.
    surface.Rectangle({x + 2, y + 2}, {x + 294, y + 46},
                      ValueInAlarm(value, ch) ? kMonitorAlarmColour : kMonitorPanelColour);
    DrawSegmentText(surface, {x + 82, y + 14}, FormatChannelValue(value, ch));
    // The value is treated as degrees only for the three direction roles.
    if (IsDirectionRole(ch)) DirectionPointer(surface, {x + 260, y + 22}, value);
}

void DrawWindRosePanel(DrawSurface& surface, DrawPoint at, int ch, const ChannelValues& values) {
    const int x = at.x, y = at.y;
    const bool oldTerminal = currentSite.tail.oldTerminal != 0;
    RaisedPanel(surface, at, {x + kValuePanelWidth, y + kWindRoseHeight});
    Write(surface, {x + 16, y + 16}, ElementName(ch), MonitorFont());
    // The degree mark and the numeric wind reading are left out for an old-type terminal.
    if (!oldTerminal) Write(surface, {x + 272, y + 16}, "゜", MonitorFont());
    const DrawPoint c{x + 148, y + 110};

    // Labels sit about 80 units from the centre, outside the 73-unit ring, and are raised 4 units.
    // The east labels start 4 units left of their point; the others end 4 units right of it.
    for (int i = 0; i < 16; ++i) {
        const CompassLabel& label = kCompassLabels[i];
        const bool east = i < kEastLabels;
        surface.Text(
            {c.x + label.dx + (east ? -4 : 4), c.y + label.dy - 4}, label.name, MonitorSmallFont(),
            kMonitorInk, kMonitorPanelColour,
            {east ? HorizontalAnchor::Left : HorizontalAnchor::Right, VerticalAnchor::Top});
    }
    Circle(surface, c, 73, kMonitorRoseColour);

    // The arrow follows the wind-direction role, not `ch`.
    const double wind = RoleValue(ChannelRoles.windDir, values);
    if (!oldTerminal) {
        // The text stays three characters wide even when the value is missing.
        char text[16] = "   ";
        if (!IsMissing(wind)) std::snprintf(text, sizeof text, "%3.0f", wind);
        Write(surface, {c.x + 96, c.y - 94}, text, MonitorSmallFont());
    }
    // The 60-unit disc in panel colour leaves a 10-unit ring outside the 50-unit disc. The heading
    // dot (radius 57) and the sensor dot (radius 53) are placed in that ring.
    FillDisc(surface, c, 60, kMonitorPanelColour);
    FillDisc(surface, c, 50, kMonitorRoseColour);
    if (!IsMissing(wind)) {
        // A narrow triangle with all corners on the inner disc's edge: its tip is at the wind
        // bearing, and its base corners are 160° and 200° round from it.
        const DrawPoint arrow[] = {PointAtBearing(c, 50, wind), PointAtBearing(c, 50, wind + 160),
                                   PointAtBearing(c, 50, wind + 200)};
        surface.FillPolygon(arrow, kMonitorSegmentEdge);
    }
    double heading = RoleValue(ChannelRoles.vehicleHeading, values);
    // A heading outside 0..360 draws no dot and is taken as 0, so the sensor dot is then placed
    // relative to north.
    if (heading >= 0.0 && heading <= 360.0)
        FillDisc(surface, PointAtBearing(c, 57, heading), 2, kMonitorHeadingColour);
    else
        heading = 0.0;
    const double sensor = RoleValue(ChannelRoles.windDirSensor, values);
    if (sensor >= 0.0 && sensor <= 360.0) {
        // Both readings lie within 0..360, so the sum is at most 900 and the loop subtracts 360 at
        // most twice. For example, heading 90 and sensor 270 give 540, which becomes 180.
        double bearing = heading + sensor + 180.0;
        while (bearing >= 360.0) bearing -= 360.0;
        FillDisc(surface, PointAtBearing(c, 53, bearing), 1, kMonitorSegmentEdge);
    }
}

}  // namespace tav

/*
 * Draws a page of graphs. Each slot byte of the page is resolved into a channel and its pair, and
 * slots whose channel uses the unused conversion mode are skipped. For each remaining slot it
 * draws the title, the time or KP axis, the value axis, the frame and the channel values. The
 * shared ChannelRoles are read at draw time and decide how each channel is drawn. A slot repeated
 * on the page continues the range of the graph above it, so one stretch of records spreads over
 * consecutive graphs.
 */
#include "review/graph_page.h"

#include "base/text_codec.h"
#include "config/field_limits.h"
#include "recording/kp_anchors.h"
#include "review/graph_curves.h"
#include "review/graph_layout.h"
#include "review/graph_ranges.h"
#include "review/kp_axis.h"
#include "review/kp_markers.h"
#include "review/time_axis.h"
#include "review/value_axis.h"
#include "review/visibility_bars.h"
#include "review/wind_arrows.h"
#include "state/channel_roles.h"
#include "state/missing_value.h"

namespace tav {
namespace {

// Channels with this conversion mode are not drawn.
constexpr int kUnusedConversion = 3;
constexpr int kCurveColour = 2;
constexpr int kPairCurveColour = 1;
// The unit is read as five bytes and is not trimmed.
constexpr int kUnitBytes = 5;

int ChannelOrNone(int index) { return index >= 0 && index < kChannelCount ? index : -1; }

std::string ElementName(const ChannelRecord& c) {
    return Cp932ToUtf8(TrimRight(FieldText(c.name.data(), kElementNameBytes)));
}

std::string UnitText(const ChannelRecord& c) {
    return Cp932ToUtf8(FieldText(c.unit.data(), kUnitBytes));
}

bool IsVisibility(int channel) { return channel == ChannelRoles.visibility.load(); }

// One channel's values on the graph at `top`: a curve, or wind arrows, or
// visibility bars.
void DrawChannel(DrawSurface& surface, const GraphRange& range, const RecordStore& store, int count,
                 int channel, const ValueScale& scale, int top, int colour) {
    // The pair is −1 when the slot has none, so the second call returns here.
    if (channel < 0) return;
    // Wind direction is drawn as arrows and visibility as bars; any other channel is drawn as a
    // curve on the slot's scale.
    if (channel == ChannelRoles.windDir.load())
        DrawWindArrows(surface, store, count, channel, range, top, colour);
    else if (IsVisibility(channel))
        DrawVisibilityBars(surface, store, count, channel, range, top, colour);
    else
        DrawCurve(surface, store, count, channel, range, top, scale, colour);
}

void DrawTexts(DrawSurface& surface, const GraphView& view) {
    // Headers lie above the first graph (negative y), and footers lie below the plot of the third
    // graph, which ends at 2300.
    const int ys[] = {-140, -80, 2420, 2480};
    const std::string* texts[] = {&view.headers[0], &view.headers[1], &view.footers[0],
                                  &view.footers[1]};
    for (int i = 0; i < 4; ++i)
        surface.Text({kPlotLeft, ys[i]}, *texts[i], HeaderFont(), kGraphTextColour,
                     kGraphTextBackground, {});
}

}  // namespace

SlotChannels ChannelsOfSlot(uint8_t slot) {
    // A byte below kChannelCount names a channel directly and has no pair.
    if (slot < kChannelCount) return {slot, -1};
    int first = -1, second = -1;
    if (slot == kTemperaturePairSlot) {
        first = ChannelRoles.airTemp.load();
        second = ChannelRoles.roadTemp.load();
    } else if (slot == kWindPairSlot) {
        first = ChannelRoles.windSpeed.load();
        second = ChannelRoles.windDir.load();
    }
    // A pair with no first channel draws nothing, and a pair whose second role is unset draws the
    // first channel alone.
    if (ChannelOrNone(first) < 0) return {};
    return {first, ChannelOrNone(second)};
}

SurfaceMapping GraphScreenMapping(int reviewWidth, int reviewHeight) {
    // 12 pixels of width and 100 of height are taken off the view for its margins.
    return {0, 0, kGraphWindowWidth, kGraphWindowHeight,
            0, 0, reviewWidth - 12,  reviewHeight - 100};
}

void DrawGraphPage(DrawSurface& surface, const GraphView& view, const SiteRecord& site,
                   const RecordStore& store, int count) {
    DrawTexts(surface, view);
    // The header and footer texts are drawn even when the page index is out of range.
    if (view.page < 0 || view.page >= static_cast<int>(site.tail.graphSlots.size())) return;
    const auto& slots = site.tail.graphSlots[view.page];
    // A time span passes through DrawnTimeSpan, while a KP span is used as given.
    const int span = view.kind == GraphKind::Time ? DrawnTimeSpan(view.span) : view.span;
    int lastSlot = -1;
    int continuation = 0;
    for (int i = 0; i < kGraphsPerPage; ++i) {
        const SlotChannels drawn = ChannelsOfSlot(slots[i]);
        if (drawn.channel < 0) continue;
        const ChannelRecord& channel = site.channels[drawn.channel];
        // A skipped slot leaves lastSlot unchanged, so a repeat after it still continues the graph
        // before it.
        if (channel.conversionMode == kUnusedConversion) continue;
        // The same slot again continues the range of the graph above it.
        continuation = slots[i] == lastSlot ? continuation + span : 0;
        lastSlot = slots[i];
        const int origin = view.origin + continuation;
        const int top = GraphTop(i);

        std::string title = ElementName(channel);
        if (drawn.pair >= 0) title += "・" + ElementName(site.channels[drawn.pair]);
        // The title sits 25 units into each 800-unit band, above the plot that starts at 800 × i +
        // 100.
        surface.Text({350, 800 * i + 25}, title, TitleFont(), kGraphTextColour,
                     kGraphTextBackground, {});

        if (view.kind == GraphKind::Time)
            DrawTimeAxis(surface, top, origin, span);
        else {
            DrawKpAxis(surface, top, origin, span);
            // KP graphs also mark the recorded KP anchors over the same range.
            DrawKpMarkers(surface, top, origin, span, KpAnchors);
        }
        const ValueScale scale{channel.minimum, channel.maximum};
        // The visibility axis is logarithmic and does not use the channel's minimum and maximum.
        if (IsVisibility(drawn.channel))
            DrawLogValueAxis(surface, top, UnitText(channel));
        else
            DrawValueAxis(surface, top, scale.minimum, scale.maximum, UnitText(channel));
        surface.Rectangle({kPlotLeft, top}, {kPlotRight, top + kPlotHeight}, kGraphLineColour);

        const GraphRange range{view.kind, origin, span, ChannelRoles.kpChannel.load()};
        DrawChannel(surface, range, store, count, drawn.channel, scale, top, kCurveColour);
        // The pair is drawn on the first channel's scale in a second colour.
        DrawChannel(surface, range, store, count, drawn.pair, scale, top, kPairCurveColour);
    }
}

}  // namespace tav

#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "config/site_record.h"
#include "review/draw_surface.h"
#include "review/graph_places.h"
#include "review/record_store.h"

// A page of three time or KP graphs: for each of the page's three slots a
// title, the horizontal and value axes, the plot's frame and the curves of
// the slot's channel and of its pair.

namespace tav {

// What a page is drawn over: the range (seconds of the day and seconds for
// the time graph, km for the KP graph) and the header and footer lines
// (UTF-8).
struct GraphView {
    GraphKind kind = GraphKind::Time;
    int page = 0;  // 0..9
    int origin = 0;
    int span = 1;
    std::array<std::string, 2> headers;
    std::array<std::string, 2> footers;
};

inline constexpr uint8_t kEmptyGraphSlot = 255;
inline constexpr uint8_t kTemperaturePairSlot = 28;  // air and road temperature
inline constexpr uint8_t kWindPairSlot = 29;         // wind speed and direction

// The channel a slot draws and the channel drawn with it, −1 for none. A
// pair whose first role has no channel, and a slot byte that is neither a
// channel nor a pair, draw nothing.
struct SlotChannels {
    int channel = -1;
    int pair = -1;
    bool operator==(const SlotChannels&) const = default;
};
SlotChannels ChannelsOfSlot(uint8_t slot);

// The screen's mapping of the graph window onto a review view of this size
// less its margins.
SurfaceMapping GraphScreenMapping(int reviewWidth, int reviewHeight);

// Draws page `view.page` of `site`'s graph slots from the first `count`
// records of `store`. The caller sets the mapping.
void DrawGraphPage(DrawSurface& surface, const GraphView& view, const SiteRecord& site,
                   const RecordStore& store, int count);

}  // namespace tav

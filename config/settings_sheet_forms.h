#pragma once

#include <array>

#include "config/site_record.h"

// The graph pages sheet ("ｸﾞﾗﾌ画面設定", ten pages of three graph slots) and
// the monitor sheet ("ﾓﾆﾀｰ画面設定", four pages of a page kind, ten value
// slots and three trend slots) as list positions (see
// channel_choice_list.h), filled from and stored into a point's record.

namespace tav {

inline constexpr int kGraphPages = 10;
inline constexpr int kGraphsPerPage = 3;
inline constexpr int kMonitorPages = 4;
inline constexpr int kMonitorSlots = 10;
inline constexpr int kMonitorTrends = 3;

struct GraphPageForm {
    std::array<std::array<int, kGraphsPerPage>, kGraphPages> graphs{};
};

GraphPageForm FillGraphPageForm(const SiteRecord& site);
void StoreGraphPageForm(const GraphPageForm& form, SiteRecord& site);

struct MonitorPageForm {
    struct Page {
        bool graphPanel = false;  // "ｸﾞﾗﾌﾊﾟﾈﾙ表示" (else "数値ﾊﾟﾈﾙ表示")
        std::array<int, kMonitorSlots> panels{};
        std::array<int, kMonitorTrends> trends{};
    };
    std::array<Page, kMonitorPages> pages{};
};

MonitorPageForm FillMonitorPageForm(const SiteRecord& site);
// A page left on the graph panel keeps its stored flag; one switched to it
// stores 1, one on the numeric panels 0.
void StoreMonitorPageForm(const MonitorPageForm& form, SiteRecord& site);

}  // namespace tav

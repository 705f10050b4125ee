// The graph pages and monitor sheets: their list entries, and the slots of a
// point's record filled into the lists and stored back.

#include "config/settings_sheet_forms.h"

#include <gtest/gtest.h>

#include "base/text_codec.h"
#include "config/channel_choice_list.h"
#include "config/list_choice.h"
#include "config/site_record.h"

namespace tav {
namespace {

// A default-constructed record has every name blanked and then two names set; 風速ABCD fills the
// whole 8-byte name field.
SiteRecord NamedSite() {
    SiteRecord site;
    for (int c = 0; c < 28; ++c) PadCopy(site.channels[c].name.data(), 8, "");
    PadCopy(site.channels[0].name.data(), 8, Utf8ToCp932("気温"));
    PadCopy(site.channels[9].name.data(), 8, Utf8ToCp932("風速ABCD"));
    return site;
}

TEST(ChannelChoiceList, EntriesAreNumberAndNameThenNoneThenTheCombinedItems) {
    const SiteRecord site = NamedSite();
    std::vector<std::string> graph = GraphSlotEntries(site);
    ASSERT_EQ(graph.size(), 31u);
    // Each entry shows the 1-based number in two columns and the name without its padding; a blank
    // name leaves just the number and a space.
    EXPECT_EQ(graph[0], " 1 気温");
    EXPECT_EQ(graph[1], " 2 ");
    EXPECT_EQ(graph[9], "10 風速ABCD");
    EXPECT_EQ(graph[27], "28 ");
    // Position 28 is the none entry of 12 spaces, and positions 29 and 30 are the two combined
    // items, which only the graph list offers.
    EXPECT_EQ(graph[28], "            ");
    EXPECT_EQ(graph[29], "29 気温・路温");
    EXPECT_EQ(graph[30], "30 風速・風向");

    std::vector<std::string> monitor = MonitorSlotEntries(site);
    // The monitor list stops after the none entry, so it has 28 channels + 1 = 29 entries.
    ASSERT_EQ(monitor.size(), 29u);
    EXPECT_EQ(monitor[9], "10 風速ABCD");
    EXPECT_EQ(monitor[28], std::string(12, ' '));
}

TEST(ChannelChoiceList, SlotValuesAndPositionsMapBothWays) {
    // Slot bytes 0..27 map to the same position and 255 (none) maps to position 28. On the graph
    // list only, slots 28 and 29 map to positions 29 and 30. Any other byte has no entry.
    struct Case {
        int slot, graphPosition, monitorPosition;
    } cases[] = {
        {0, 0, 0},
        {27, 27, 27},
        {255, 28, 28},
        {28, 29, kNoEntry},
        {29, 30, kNoEntry},
        {30, kNoEntry, kNoEntry},
        {200, kNoEntry, kNoEntry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const auto slot = static_cast<uint8_t>(c.slot);
        EXPECT_EQ(GraphSlotPosition(slot), c.graphPosition);
        EXPECT_EQ(MonitorSlotPosition(slot), c.monitorPosition);
        // A position without an entry keeps the stored byte; a shown one
        // gives its slot back.
        EXPECT_EQ(GraphSlotValue(c.graphPosition, slot), slot);
        EXPECT_EQ(MonitorSlotValue(c.monitorPosition, slot), slot);
    }
    // With 3 as the stored byte, position 28 gives 255 and positions 29 and 30 give slots 28 and
    // 29, so a shown position ignores the stored byte.
    EXPECT_EQ(GraphSlotValue(28, 3), 255);
    EXPECT_EQ(GraphSlotValue(29, 3), 28);
    EXPECT_EQ(GraphSlotValue(30, 3), 29);
    EXPECT_EQ(MonitorSlotValue(28, 3), 255);
    EXPECT_EQ(MonitorSlotValue(5, 200), 5);
}

TEST(SettingsSheetForms, GraphPagesRoundTripAndKeepUnofferedSlots) {
    SiteRecord site = NamedSite();
    for (int p = 0; p < kGraphPages; ++p) site.tail.graphSlots[p] = {0, 255, 29};
    site.tail.graphSlots[3] = {140, 28, 7};
    const SiteRecord before = site;
    GraphPageForm form = FillGraphPageForm(site);
    // Slot 140 has no list position, yet storing the unchanged form writes 140 back.
    EXPECT_EQ(form.graphs[3][0], kNoEntry);
    EXPECT_EQ(form.graphs[3][1], 29);
    StoreGraphPageForm(form, site);
    EXPECT_EQ(site.tail.graphSlots, before.tail.graphSlots);

    form.graphs[3][0] = 28;  // none
    form.graphs[9][2] = 12;
    StoreGraphPageForm(form, site);
    EXPECT_EQ(site.tail.graphSlots[3][0], 255);
    EXPECT_EQ(site.tail.graphSlots[9][2], 12);
    // Slots the form did not change keep their stored bytes.
    EXPECT_EQ(site.tail.graphSlots[9][0], 0);
}

TEST(SettingsSheetForms, MonitorPagesRoundTripAndKeepUnofferedValues) {
    SiteRecord site = NamedSite();
    site.tail.monitorFlags = {0, 1, 2, 0};
    for (int p = 0; p < kMonitorPages; ++p) {
        site.tail.monitorSlots[p].fill(255);
        site.tail.monitorExtra[p] = {0, 1, 255};
    }
    site.tail.monitorSlots[0][9] = 99;
    site.tail.monitorExtra[2][1] = 28;  // a combined item is no monitor channel
    const SiteRecord before = site;

    MonitorPageForm form = FillMonitorPageForm(site);
    // A stored flag of 0 shows an unticked graph panel, and flags 1 and 2 both show a ticked one.
    EXPECT_FALSE(form.pages[0].graphPanel);
    EXPECT_TRUE(form.pages[2].graphPanel);
    // 99 in a panel slot and the combined item 28 in an extra slot have no monitor position, so
    // they show as kNoEntry and are later written back unchanged.
    EXPECT_EQ(form.pages[0].panels[9], kNoEntry);
    EXPECT_EQ(form.pages[2].trends[1], kNoEntry);
    StoreMonitorPageForm(form, site);
    EXPECT_EQ(site.tail.monitorFlags, before.tail.monitorFlags);  // flag 2 kept
    EXPECT_EQ(site.tail.monitorSlots, before.tail.monitorSlots);
    EXPECT_EQ(site.tail.monitorExtra, before.tail.monitorExtra);

    form.pages[0].graphPanel = true;
    form.pages[2].graphPanel = false;
    form.pages[0].panels[9] = 27;
    form.pages[1].trends[0] = 28;
    StoreMonitorPageForm(form, site);
    EXPECT_EQ(site.tail.monitorFlags[0], 1);
    // Ticking a panel writes 1 and unticking it writes 0.
    EXPECT_EQ(site.tail.monitorFlags[2], 0);
    EXPECT_EQ(site.tail.monitorSlots[0][9], 27);
    // On a monitor list, position 28 is none and is stored as 255.
    EXPECT_EQ(site.tail.monitorExtra[1][0], 255);
}

}  // namespace
}  // namespace tav

/*
 * Gives each monitor-page test a known current site and an empty drawing record. SetUp saves the
 * global currentSite, clears ChannelRoles, gives every channel the same name pattern and scale,
 * marks every monitor slot empty and sets every value missing. TearDown puts the saved site back
 * and clears the roles again. Tests draw onto the RecordingSurface and then query what it recorded
 * through Of, TextAt and HasText, which match on kind, first point and exact text.
 */
#pragma once

// The monitor pages' tests: a point whose 28 channels are named "ch0" …
// "ch27" (unit "u", output format 1, scale 0..100, no limits) and whose
// monitor pages are all empty, the roles cleared, all values missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/text_codec.h"
#include "config/site_record.h"
#include "recording/record_line.h"
#include "review/recording_surface.h"
#include "state/channel_roles.h"
#include "state/missing_value.h"

namespace tav::test {

class MonitorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = currentSite;
        // Cleared here and in TearDown so roles assigned by one test, such as wind direction,
        // cannot affect the next.
        ChannelRoles.Reset();
        for (int c = 0; c < kChannelCount; ++c) {
            ChannelRecord& channel = currentSite.channels[c];
            PadCopy(channel.name.data(), 8, "ch" + std::to_string(c));
            PadCopy(channel.unit.data(), 5, "u");
            channel.outputFormat = 1;
            channel.minimum = 0;
            channel.maximum = 100;
            channel.upperLimit = kMissingValue;
            channel.lowerLimit = kMissingValue;
        }
        SiteTail& tail = currentSite.tail;
        tail.monitorFlags = {0, 0, 0, 0};
        // 255 marks an empty slot in both the numeric and the graph pages' slot tables.
        for (auto& page : tail.monitorSlots) page.fill(255);
        for (auto& page : tail.monitorExtra) page.fill(255);
        tail.oldTerminal = 0;
        // Every value starts missing, so a panel shows a reading only where a test sets one.
        values.fill(kMissingValue);
    }
    void TearDown() override {
        currentSite = saved_;
        ChannelRoles.Reset();
    }

    // Keeps the surface's drawing order, so an index into the result follows the draw sequence.
    std::vector<DrawnItem> Of(DrawKind kind) const {
        std::vector<DrawnItem> items;
        for (const DrawnItem& item : surface.Items())
            if (item.kind == kind) items.push_back(item);
        return items;
    }
    // The texts drawn, with where they were drawn.
    const DrawnItem* TextAt(DrawPoint at, const std::string& text) const {
        // Only the first point of a text item is compared, that is, where the text starts; the
        // first match is returned, or nullptr.
        for (const DrawnItem& item : surface.Items())
            if (item.kind == DrawKind::Text && item.points.front() == at && item.text == text)
                return &item;
        return nullptr;
    }
    bool HasText(const std::string& text) const {
        const auto& items = surface.Items();
        return std::any_of(items.begin(), items.end(), [&](const DrawnItem& item) {
            return item.kind == DrawKind::Text && item.text == text;
        });
    }

    ChannelValues values{};
    RecordingSurface surface;

  private:
    SiteRecord saved_;
};

}  // namespace tav::test

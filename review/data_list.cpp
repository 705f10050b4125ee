/*
 * Supplies page bounds, column headings, widths and cell text for the review data list. Column 0
 * is the time, and column n shows channel n−1 of the current site. Each page holds kListPageRows
 * records. The page functions move a page index the caller holds, and they return false without
 * changing it when the step is not taken.
 */
#include "review/data_list.h"

#include <algorithm>

#include "base/text_codec.h"
#include "config/channel_values.h"
#include "config/site_record.h"

namespace tav {
namespace {

constexpr int kTimeCharacters = 18;
constexpr int kValueCharacters = 8;
constexpr int kUnusedChannelMode = 3;

// Each column gets 12 pixels of padding: 18 characters 8 pixels wide give 156.
int WidthOf(int characters, int characterWidth) { return characters * characterWidth + 12; }

// Channel columns are one-based, and anything outside 1..kChannelCount has no channel.
const ChannelRecord* ChannelOf(int column) {
    if (column < 1 || column > kChannelCount) return nullptr;
    return &currentSite.channels[column - 1];
}

}  // namespace

int ListPageFirstRecord(int page) { return page * kListPageRows; }

int ListPageRows(int recordCount, int page) {
    if (page < 0) return 0;
    // The last page may be partial, and pages past the end give 0. With R rows a page and 2R+5
    // records, page 2 has 5 rows and page 3 has none.
    return std::clamp(recordCount - ListPageFirstRecord(page), 0, kListPageRows);
}

std::string DataListHeading(int column) {
    if (column == 0) return kListTimeHeading;
    const ChannelRecord* channel = ChannelOf(column);
    if (channel == nullptr) return {};
    return Cp932ToUtf8(TrimRight(FieldText(channel->name.data(), channel->name.size())));
}

int DataListWidth(int column, int characterWidth) {
    if (column == 0) return WidthOf(kTimeCharacters, characterWidth);
    const ChannelRecord* channel = ChannelOf(column);
    // Channels in kUnusedChannelMode get width 0, which hides the column.
    if (channel == nullptr || channel->conversionMode == kUnusedChannelMode) return 0;
    return WidthOf(kValueCharacters, characterWidth);
}

int DataListResetWidth(int column, int characterWidth) {
    if (column == 0) return WidthOf(kTimeCharacters, characterWidth);
    // The channel's mode is not consulted here, and columns outside 0..kChannelCount−1 give −1.
    if (column >= 1 && column < kChannelCount) return WidthOf(kValueCharacters, characterWidth);
    return -1;
}

std::string DataListCell(const RecordStore& store, int record, int column) {
    if (record < 0 || record >= store.Count()) return {};
    if (column == 0) return ClockStamp(store.Time(record));
    if (column < 1 || column > kChannelCount) return {};
    // The text is the value with two blanks in front, cut to its last 8 characters. "1.5" becomes
    // "  1.5". A 10-character value text becomes 12 characters with the blanks, so it loses its
    // first 4.
    const std::string text = "  " + FormatChannelValue(store.Value(record, column - 1), column - 1);
    return text.substr(text.size() - std::min<std::size_t>(text.size(), kValueCharacters));
}

bool PreviousListPage(int& page) {
    if (page <= 0) return false;
    --page;
    return true;
}

bool NextListPage(int& page, int recordCount) {
    // Only a full page allows a step forward, so a partial or empty page counts as the last one.
    if (ListPageRows(recordCount, page) != kListPageRows) return false;
    ++page;
    return true;
}

}  // namespace tav

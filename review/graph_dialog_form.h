#pragma once

#include <array>
#include <string>

#include "config/settings_sheet_forms.h"
#include "config/site_record.h"
#include "review/graph_places.h"

// The fields of the graph dialogs (time and KP): the header and footer
// lines, the scale of each channel drawn on the page, and the range as its
// start and end. Filled from the settings when the dialog opens, applied
// before any of its buttons acts.

namespace tav {

inline constexpr std::size_t kGraphTextBytes = 255;

struct GraphDialogForm {
    std::array<std::string, 2> headers;
    std::array<std::string, 2> footers;
    std::array<int, kGraphsPerPage> channels{};  // the drawn channels, −1 for none
    std::array<std::string, kGraphsPerPage> names;
    std::array<std::string, kGraphsPerPage> minimums;
    std::array<std::string, kGraphsPerPage> maximums;
    std::string start, end;  // "hh:mm", or whole kilometres
};

// The channel each slot of `page` draws (a pair by its first channel), −1
// for a slot that draws nothing.
std::array<int, kGraphsPerPage> DrawnChannels(const SiteRecord& site, int page);

GraphDialogForm FillGraphDialogForm(GraphKind kind, int page, const SiteRecord& site);

// Stores the texts (cut to 255 Shift-JIS bytes, never within a character),
// each drawn channel's minimum and maximum (an emptied field keeps the
// stored value; others are limited to 16 bits) and the range.
void ApplyGraphDialogForm(const GraphDialogForm& form, GraphKind kind, SiteRecord& site);

inline constexpr const char* kKpCsvSaveErrorText = "KP変換ファイルを保存できません。";

// "保存": applies the form to the current point, writes header line 1 into
// the KP CSV last converted (when there is one) and saves the point's
// settings. A failure is shown; false then.
bool SaveGraphDialogForm(const GraphDialogForm& form, GraphKind kind);

}  // namespace tav

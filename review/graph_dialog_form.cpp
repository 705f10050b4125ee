/*
 * Moves the graph dialogs' fields between a form and the stored settings. FillGraphDialogForm
 * turns the shared GraphSettings and the site's channel records into text. ApplyGraphDialogForm
 * parses that text back. SaveGraphDialogForm applies the form to currentSite, then writes the CSV
 * title and saves the site list, stopping at the first failure. Both Fill and Apply use the slots
 * from DrawnChannels, so a form's scales always belong to the channels drawn on its page.
 */
#include "review/graph_dialog_form.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/message_services.h"
#include "base/text_codec.h"
#include "config/channel_values.h"
#include "config/cp932_limit.h"
#include "config/field_limits.h"
#include "config/point_list.h"
#include "config/settings_file_names.h"
#include "config/site_file.h"
#include "review/graph_page.h"
#include "review/graph_settings.h"
#include "review/kp_csv_title.h"
#include "state/missing_value.h"

namespace tav {
namespace {

// A header longer than the limit is shortened rather than refused.
std::string Limited(const std::string& text) {
    return std::string(Cp932Prefix(text, kGraphTextBytes));
}

// A scale field's value, or the stored one when the field was emptied.
int16_t ScaleValue(const std::string& text, int16_t stored) {
    const double v = ParseValueText(text);
    if (IsMissing(v)) return stored;
    // Rounding and clamping store 40000 as 32767 instead of letting it wrap in 16 bits.
    return static_cast<int16_t>(std::clamp(std::round(v), -32768.0, 32767.0));
}

int WholeKilometres(const std::string& text) {
    const double v = ParseValueText(text);
    // An empty or unreadable field counts as 0 km.
    if (IsMissing(v)) return 0;
    // Fractions are cut toward zero, so 12.9 gives 12 and −3.7 gives −3.
    return static_cast<int>(std::clamp(std::trunc(v), -1e6, 1e6));
}

}  // namespace

std::array<int, kGraphsPerPage> DrawnChannels(const SiteRecord& site, int page) {
    std::array<int, kGraphsPerPage> channels;
    // Every slot stays −1 when the page is out of range.
    channels.fill(-1);
    if (page < 0 || page >= kGraphPages) return channels;
    for (int i = 0; i < kGraphsPerPage; ++i)
        channels[i] = ChannelsOfSlot(site.tail.graphSlots[page][i]).channel;
    return channels;
}

GraphDialogForm FillGraphDialogForm(GraphKind kind, int page, const SiteRecord& site) {
    GraphDialogForm form;
    form.headers = GraphSettings.headers;
    form.footers = GraphSettings.footers;
    form.channels = DrawnChannels(site, page);
    for (int i = 0; i < kGraphsPerPage; ++i) {
        const int c = form.channels[i];
        if (c < 0) continue;
        const ChannelRecord& channel = site.channels[c];
        form.names[i] = Cp932ToUtf8(TrimRight(FieldText(channel.name.data(), kElementNameBytes)));
        form.minimums[i] = std::to_string(channel.minimum);
        form.maximums[i] = std::to_string(channel.maximum);
    }
    if (kind == GraphKind::Time) {
        form.start = GraphTimeText(GraphSettings.time.origin);
        // The end is shown as origin plus span, so Apply can turn the two fields back into a
        // range.
        form.end = GraphTimeText(GraphSettings.time.origin + GraphSettings.time.span);
    } else {
        form.start = std::to_string(GraphSettings.kp.origin);
        form.end = std::to_string(GraphSettings.kp.origin + GraphSettings.kp.span);
    }
    return form;
}

void ApplyGraphDialogForm(const GraphDialogForm& form, GraphKind kind, SiteRecord& site) {
    // The form holds two header lines and two footer lines.
    for (int i = 0; i < 2; ++i) {
        GraphSettings.headers[i] = Limited(form.headers[i]);
        GraphSettings.footers[i] = Limited(form.footers[i]);
    }
    for (int i = 0; i < kGraphsPerPage; ++i) {
        const int c = form.channels[i];
        // A slot without a channel, or an index beyond the channel table, leaves the stored scales
        // alone.
        if (c < 0 || c >= kChannelCount) continue;
        ChannelRecord& channel = site.channels[c];
        channel.minimum = ScaleValue(form.minimums[i], channel.minimum);
        channel.maximum = ScaleValue(form.maximums[i], channel.maximum);
    }
    if (kind == GraphKind::Time)
        GraphSettings.time = TimeRangeBetween(form.start, form.end);
    else
        GraphSettings.kp = KpRangeBetween(WholeKilometres(form.start), WholeKilometres(form.end));
}

bool SaveGraphDialogForm(const GraphDialogForm& form, GraphKind kind) {
    // The form is applied before anything is written, so a failed save still leaves the new values
    // in memory.
    ApplyGraphDialogForm(form, kind, currentSite);
    // Only the Failed result stops the save here.
    if (WriteGraphTitleIntoCsv() == CsvTitleResult::Failed) {
        ShowError(kKpCsvSaveErrorText);
        return false;
    }
    // A nonzero return from SaveSite counts as a failure.
    if (SaveSite(kSiteListFileName) != 0) {
        ShowError(kPointSaveErrorText);
        return false;
    }
    return true;
}

}  // namespace tav

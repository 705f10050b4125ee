#include "review/graph_dialog_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "base/text_codec.h"
#include "config/channel_values.h"
#include "config/site_record.h"
#include "review/graph_texts.h"
#include "state/missing_value.h"

namespace tav {
namespace {

constexpr int32_t kSecondsPerDay = 86400;

std::optional<int32_t> WholeNumber(std::string_view text, int32_t low, int32_t high) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::string ClockText(int32_t seconds) {
    char text[16];
    const int32_t day = ((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    std::snprintf(text, sizeof text, "%02d:%02d", day / 3600, day % 3600 / 60);
    return text;
}

// The whole kilometres a KP field begins with (0 for none), never more
// than any road is long.
int32_t WholeKilometres(std::string_view text) {
    constexpr double kLimit = 1'000'000.0;
    const double km = ParseValueText(text);
    if (km == kMissingValue) return 0;
    return static_cast<int32_t>(std::floor(std::clamp(km, -kLimit, kLimit)));
}

// A text field keeps what its line can hold.
std::string Fitted(const std::string& utf8) {
    const std::string cp932 = Utf8ToCp932(utf8);
    return Cp932ToUtf8(std::string_view(cp932).substr(0, Cp932FitLength(cp932, kGraphTextBytes)));
}

}  // namespace

GraphForm MakeGraphForm(bool kpGraph, const std::array<int, 3>& drawn, const GraphRange& range) {
    GraphForm form;
    form.header1 = GraphTexts.header1;
    form.header2 = GraphTexts.header2;
    form.footer1 = GraphTexts.footer1;
    form.footer2 = GraphTexts.footer2;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const int ch = drawn[i];
        if (ch < 0 || ch >= kChannelCount) continue;
        const ChannelRecord& channel = currentSite.channels[ch];
        form.rows[i].channel = ch;
        form.rows[i].name =
            Cp932ToUtf8(TrimRight(FieldText(channel.name.data(), channel.name.size())));
        form.rows[i].minimum = std::to_string(channel.minimum);
        form.rows[i].maximum = std::to_string(channel.maximum);
    }
    if (kpGraph) {
        form.start = std::to_string(range.origin);
        form.end = std::to_string(range.origin + range.span);
    } else {
        form.start = ClockText(range.origin);
        form.end = ClockText(range.origin + range.span);
    }
    return form;
}

void ApplyGraphForm(bool kpGraph, const GraphForm& form, GraphRange& range) {
    GraphTexts.header1 = Fitted(form.header1);
    GraphTexts.header2 = Fitted(form.header2);
    GraphTexts.footer1 = Fitted(form.footer1);
    GraphTexts.footer2 = Fitted(form.footer2);
    for (const GraphScaleRow& row : form.rows) {
        if (row.channel < 0 || row.channel >= kChannelCount) continue;
        ChannelRecord& channel = currentSite.channels[row.channel];
        if (auto v = WholeNumber(row.minimum, INT16_MIN, INT16_MAX)) {
            channel.minimum = static_cast<int16_t>(*v);
        }
        if (auto v = WholeNumber(row.maximum, INT16_MIN, INT16_MAX)) {
            channel.maximum = static_cast<int16_t>(*v);
        }
    }
    range = kpGraph ? KpRangeFromDialog(form.start, form.end)
                    : TimeRangeFromDialog(form.start, form.end);
}

int32_t DialogClockSeconds(std::string_view text) {
    if (text.size() < 5) return 0;
    const auto hours = WholeNumber(text.substr(0, 2), 0, 23);
    const auto minutes = WholeNumber(text.substr(3, 2), 0, 59);
    if (!hours || !minutes) return 0;
    return *hours * 3600 + *minutes * 60;
}

GraphRange TimeRangeFromDialog(std::string_view start, std::string_view end) {
    const int32_t origin = DialogClockSeconds(start);
    int32_t span = DialogClockSeconds(end) - origin;
    if (span <= 0) span += kSecondsPerDay;  // past midnight; equal times: the whole day
    return {origin, span};
}

GraphRange KpRangeFromDialog(std::string_view start, std::string_view end) {
    const int32_t origin = WholeKilometres(start);
    const int32_t span = WholeKilometres(end) - origin;
    return {origin, span > 0 ? span : 1};
}

}  // namespace tav

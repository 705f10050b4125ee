/*
 * Turns one channel record of the current site into the texts and list positions the detail dialog
 * shows, and writes typed fields back into it. ApplyChannelFields compares each typed field with
 * the shown one and parses and stores only the changed ones, stopping at the first failed check.
 * ChannelDetailWalk keeps the channel number and its shown fields. Store applies the fields to a
 * copy and writes the copy into currentSite only when every check passes. Move stores, then steps
 * with wrap-around and reloads the shown fields.
 */
#include "config/channel_detail.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <tuple>

#include "base/message_services.h"
#include "base/text_codec.h"
#include "config/channel_values.h"
#include "config/field_limits.h"
#include "config/option_tables.h"

namespace tav {
namespace {

std::string NumberText(double value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

// A limit as its field shows it: blank for none, the channel's output format
// where that reads back as the same number, else the plain number (a
// direction name or a time of day would not).
std::string LimitText(double value, int ch) {
    // The missing value shows as an empty field, which ParseLimit reads back as missing.
    if (value == kMissingValue) return {};
    const int format = currentSite.channels[ch].outputFormat;
    if (format == 7 || format == 8) return NumberText(value);
    return FormatChannelValue(value, ch);
}

std::string_view WithoutBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return TrimRight(text);
}

bool ParseDouble(std::string_view text, double& value) {
    text = WithoutBlanks(text);
    if (text.empty()) return false;
    // One leading '+' is dropped because from_chars does not accept it.
    if (text.front() == '+') text.remove_prefix(1);
    // Decimal numbers only: no "inf", "nan" or hexadecimal forms.
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E')) {
            return false;
        }
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "1.2.3" or "1e" fails; a value out of double range makes
    // from_chars report an error.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool ParseInt(std::string_view text, long long& value) {
    text = WithoutBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The callers check each field's own range; this only requires a whole integer that fits long
    // long.
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// A limit typed anew: empty is none, else a number.
bool ParseLimit(std::string_view text, double& value) {
    // Every blank is removed, inner ones too, so "1 5" reads as 15.
    std::string digits;
    for (char c : text) {
        if (c != ' ') digits += c;
    }
    if (digits.empty()) {
        value = kMissingValue;
        return true;
    }
    return ParseDouble(digits, value);
}

int Position(int value, std::size_t count) {
    // A stored code outside the list shows no entry and stays until one is chosen, e.g. output
    // format 8 gives position 7, past the seven entries, so kNoEntry.
    return value >= 0 && static_cast<std::size_t>(value) < count ? value : kNoEntry;
}

template <std::size_t N>
void StoreText(const std::string& typed, std::array<char, N>& field, std::size_t width) {
    // The typed UTF-8 is converted to CP932 and copied through PadCopy at the field's byte width.
    PadCopy(field.data(), width, Utf8ToCp932(typed));
}

}  // namespace

ChannelFields ChannelFieldsOf(int number) {
    const int ch = number - 1;
    const ChannelRecord& c = currentSite.channels[ch];
    ChannelFields f;
    f.connected = std::to_string(c.connectedChannel);
    f.name = Cp932ToUtf8(TrimRight(FieldText(c.name.data(), kElementNameBytes)));
    f.a = NumberText(c.a);
    f.b = NumberText(c.b);
    // Output format and conversion mode are stored from 1 and listed from 0, hence the −1;
    // measurement mode and Kp method are stored as positions directly.
    f.outputFormat = Position(c.outputFormat - 1, kChannelFormatTexts.size());
    f.unit = Cp932ToUtf8(TrimRight(FieldText(c.unit.data(), kUnitBytes)));
    f.maximum = std::to_string(c.maximum);
    f.minimum = std::to_string(c.minimum);
    f.conversionMode = Position(c.conversionMode - 1, kConversionModeTexts.size());
    f.upperLimit = LimitText(c.upperLimit, ch);
    f.lowerLimit = LimitText(c.lowerLimit, ch);
    f.measurementMode = Position(c.measurementMode, kMeasurementModeTexts.size());
    f.kpMethod = Position(c.kpMethod, kKpMethodTexts.size());
    return f;
}

std::string ApplyChannelFields(const ChannelFields& shown, const ChannelFields& typed,
                               ChannelRecord& c) {
    long long whole = 0;
    // A text field is parsed only when it differs from its shown text, so an untouched field keeps
    // its stored value exactly even when its text would not read back the same.
    if (typed.connected != shown.connected) {
        if (!ParseInt(typed.connected, whole) || whole < 1 || whole > 28) {
            return kConnectedChannelRangeText;
        }
        c.connectedChannel = static_cast<int16_t>(whole);
    }
    if (typed.name != shown.name) StoreText(typed.name, c.name, kElementNameBytes);
    if (typed.a != shown.a && !ParseDouble(typed.a, c.a)) return kNumberNeededText;
    if (typed.b != shown.b && !ParseDouble(typed.b, c.b)) return kNumberNeededText;
    // kNoEntry means no entry was chosen, so the stored code stays.
    if (typed.outputFormat != kNoEntry)
        c.outputFormat = static_cast<int16_t>(typed.outputFormat + 1);
    if (typed.unit != shown.unit) StoreText(typed.unit, c.unit, kUnitBytes);

    // The order check runs only when maximum or minimum was changed, so an untouched pair with
    // maximum ≤ minimum is kept as stored.
    const bool scaleTyped = typed.maximum != shown.maximum || typed.minimum != shown.minimum;
    for (auto [text, was, field] : {std::tuple{&typed.maximum, &shown.maximum, &c.maximum},
                                    std::tuple{&typed.minimum, &shown.minimum, &c.minimum}}) {
        if (*text == *was) continue;
        // Each bound must fit int16_t, e.g. "40000" is refused with the range message.
        if (!ParseInt(*text, whole) || whole < std::numeric_limits<int16_t>::min() ||
            whole > std::numeric_limits<int16_t>::max()) {
            return kScaleRangeText;
        }
        *field = static_cast<int16_t>(whole);
    }
    // The graphs divide by the difference.
    if (scaleTyped && c.maximum <= c.minimum) return kScaleOrderText;

    if (typed.conversionMode != kNoEntry) {
        c.conversionMode = static_cast<int16_t>(typed.conversionMode + 1);
    }
    // An emptied limit field stores the missing value.
    if (typed.upperLimit != shown.upperLimit && !ParseLimit(typed.upperLimit, c.upperLimit)) {
        return kNumberNeededText;
    }
    if (typed.lowerLimit != shown.lowerLimit && !ParseLimit(typed.lowerLimit, c.lowerLimit)) {
        return kNumberNeededText;
    }
    if (typed.measurementMode != kNoEntry) {
        c.measurementMode = static_cast<int16_t>(typed.measurementMode);
    }
    if (typed.kpMethod != kNoEntry) c.kpMethod = static_cast<int16_t>(typed.kpMethod);
    return {};
}

// A number outside 1..kChannelCount opens channel 1.
ChannelDetailWalk::ChannelDetailWalk(int number)
    : number_(number >= 1 && number <= kChannelCount ? number : 1),
      shown_(ChannelFieldsOf(number_)) {}

bool ChannelDetailWalk::Store(const ChannelFields& typed) {
    // Working on a copy leaves currentSite untouched when a later check fails after earlier fields
    // were written.
    ChannelRecord channel = currentSite.channels[number_ - 1];
    const std::string message = ApplyChannelFields(shown_, typed, channel);
    if (!message.empty()) {
        ShowError(message);
        return false;
    }
    currentSite.channels[number_ - 1] = channel;
    return true;
}

bool ChannelDetailWalk::Move(const ChannelFields& typed, int step) {
    if (!Store(typed)) return false;
    // step % kChannelCount plus kChannelCount keeps the sum non-negative: from 28 with +1,
    // (27+1+28)%28+1 = 1; from 1 with −1, (0−1+28)%28+1 = 28.
    number_ = (number_ - 1 + step % kChannelCount + kChannelCount) % kChannelCount + 1;
    // The new channel's fields become the base that the next typed fields are compared with.
    shown_ = ChannelFieldsOf(number_);
    return true;
}

bool ChannelDetailWalk::Accept(const ChannelFields& typed) { return Store(typed); }

}  // namespace tav

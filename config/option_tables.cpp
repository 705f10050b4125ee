/*
 * Maps each stored setting code to its display text or value through one bounds-checked table
 * lookup, with each table's first code as the offset.
 */
#include "config/option_tables.h"

namespace tav {
namespace {

// Entry `code − first` of the table, or the empty value.
template <typename T, std::size_t N>
T Lookup(const std::array<T, N>& table, int code, int first, T none) {
    // Example: save interval code 15 with first 1 gives i = 14, one past the 14-entry seconds
    // table, so SaveIntervalSeconds returns −1 while SaveIntervalText still finds its 15th text.
    long i = static_cast<long>(code) - first;
    return i >= 0 && i < static_cast<long>(N) ? table[i] : none;
}

}  // namespace

std::string_view LineTypeText(int code) { return Lookup(kLineTypeTexts, code, 1, {}); }
std::string_view SaveIntervalText(int code) { return Lookup(kSaveIntervalTexts, code, 1, {}); }
int SaveIntervalSeconds(int code) { return Lookup(kSaveIntervalSeconds, code, 1, -1); }
std::string_view SpeedText(int index) { return Lookup(kSpeedTexts, index, 0, {}); }
int32_t BitRate(int index) { return Lookup(kBitRates, index, 0, -1); }
std::string_view OutputFormatText(int code) { return Lookup(kOutputFormatTexts, code, 1, {}); }
std::string_view ConversionModeText(int code) { return Lookup(kConversionModeTexts, code, 1, {}); }
std::string_view KpMethodText(int code) { return Lookup(kKpMethodTexts, code, 0, {}); }
std::string_view MeasurementModeText(int code) {
    return Lookup(kMeasurementModeTexts, code, 0, {});
}
std::string_view CameraResolutionText(int code) {
    return Lookup(kCameraResolutionTexts, code, 0, {});
}

}  // namespace tav

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "config/site_record.h"
#include "state/missing_value.h"

// The channel detail ("チャンネルの詳細設定"): one channel of the current
// record as its fields show it, the checks of the typed values, and the walk
// through the channels with "次へ(&N)" and "前へ(&B)". A field the user did
// not change keeps its stored value exactly, and a list whose entries do not
// hold the stored value keeps it until the user chooses an entry.

namespace tav {

// The output format list of the dialog; position + 1 is the format (the time
// of day, format 8, is not offered).
inline constexpr std::array<std::string_view, 7> kChannelFormatTexts = {
    "#######", "#####.# ", "####.## ", "###.###", "##.#### ", "#.##### ", "風   向"};

inline constexpr const char* kConnectedChannelRangeText =
    "1 から 28 までの整数を入力してください。";
inline constexpr const char* kScaleRangeText = "-32768 から 32767 までの整数を入力してください。";
inline constexpr const char* kNumberNeededText = "数値を入力してください。";
inline constexpr const char* kScaleOrderText = "最大値は最小値より大きくしてください。";

// No list entry chosen: the stored value stays.
inline constexpr int kNoEntry = -1;

// The fields of one channel: texts as shown (UTF-8), list positions.
struct ChannelFields {
    std::string connected;
    std::string name;
    std::string a;
    std::string b;
    int outputFormat = kNoEntry;  // position in kChannelFormatTexts
    std::string unit;
    std::string maximum;
    std::string minimum;
    int conversionMode = kNoEntry;  // position in kConversionModeTexts
    std::string upperLimit;
    std::string lowerLimit;
    int measurementMode = kNoEntry;  // position in kMeasurementModeTexts
    int kpMethod = kNoEntry;         // position in kKpMethodTexts
    bool operator==(const ChannelFields&) const = default;
};

// The fields of channel `number` (1..28) of the current record.
ChannelFields ChannelFieldsOf(int number);

// "測定モード" is offered on channels 13..28 only.
inline bool MeasurementModeOffered(int number) { return number > 12; }

// The typed fields applied to `channel`, which holds the channel's stored
// values and was shown as `shown`. Returns the message of the first check
// that fails (`channel` then partly written), or an empty text.
std::string ApplyChannelFields(const ChannelFields& shown, const ChannelFields& typed,
                               ChannelRecord& channel);

// One run of the dialog: the channel shown and its fields.
class ChannelDetailWalk {
  public:
    explicit ChannelDetailWalk(int number);

    int number() const { return number_; }
    const ChannelFields& shown() const { return shown_; }

    // "次へ(&N)" (+1) and "前へ(&B)" (−1): the typed fields are checked and
    // stored into the channel, and the neighbour (28 and 1 wrap) is shown.
    // A failed check shows its message and stays: false.
    bool Move(const ChannelFields& typed, int step);

    // OK: the typed fields are checked and stored into the channel shown
    // last. A failed check shows its message: false, the dialog stays.
    bool Accept(const ChannelFields& typed);

  private:
    bool Store(const ChannelFields& typed);

    int number_;
    ChannelFields shown_;
};

}  // namespace tav

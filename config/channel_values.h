#pragma once

#include <string>
#include <string_view>

// A channel's values: the text of its output format, the conversion from the
// raw reading by its conversion mode and back. `ch` is the channel index
// 0..27 into the current point's channel table; another index is read as a
// channel with output format 1 and no conversion. These run for every value
// of a loaded file, so they neither convert text nor allocate beyond the
// returned short text.

namespace tav {

// Seven characters: blanks for −32767; otherwise the value moved 0.000002
// away from zero and formatted by the output format ("%7.Nf" for 1..6, the
// right-aligned 16-point direction name for 7, "  HH:MM" from a value HHMM
// for 8, "%7.0f" for any other format), cut to seven characters. A time value
// too large for a time of day is shown as "%7.0f".
std::string FormatChannelValue(double value, int ch);

// The text of an edit field as a value: spaces removed, an empty text gives
// −32767, otherwise the decimal number the text begins with (0 when it does
// not begin with one, or the number is out of range).
double ParseValueText(std::string_view text);

// The 16-point sector of a direction in degrees: 1 = NNE … 16 = N, each
// 22.5 degrees centred on its point; kNoSector when the value lies outside
// 0..360 (the missing value among them).
inline constexpr int kNoSector = 0;
int DirectionSector(double degrees);

// The 16-point direction name of output format 7 (7 characters, right
// aligned) for a value in degrees; "      N" outside 0..360.
std::string_view DirectionName(double degrees);

// The raw reading turned into the channel's value by its conversion mode
// (1..9); any other mode leaves the reading unchanged. −32767 stays −32767;
// mode 3 (unused) gives −32767.
double ConvertChannelValue(double raw, int ch);

// A converted value back to the raw reading: −32767 stays, modes 2 and 3
// and unknown modes give the value itself, mode 4 (10^v + 1015 + b) / 2a
// (a value whose integer part is 0 stays as it is), every other mode
// (v − b) / a. With a coefficient a of 0 no reading can be found: −32767.
double RevertChannelValue(double value, int ch);

}  // namespace tav

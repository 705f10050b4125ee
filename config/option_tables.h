#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The choices of the settings fields as the dialogs and the printed settings
// list show them (UTF-8), and the values the codes stand for. Each lookup
// takes the stored code and gives an empty text (or −1) for a code outside
// its table.

namespace tav {

// Line types, codes 1..4 (4 = the directly wired vehicle unit).
inline constexpr std::array<std::string_view, 4> kLineTypeTexts = {
    " ダイヤル回線 ", " プッシュ回線 ", " オンライン   ", " モニター     "};

// Save intervals, codes 1..15; code 15 is "none" (recording is refused).
inline constexpr std::array<std::string_view, 15> kSaveIntervalTexts = {
    "   １秒 ", "   ２秒 ", "   ５秒 ", " １０秒 ", " １５秒 ", " ２０秒 ", " ３０秒 ", " 　１分 ",
    "   ２分 ", "   ５分 ", " １０分 ", " １５分 ", " ２０分 ", " ３０分 ", " 無  効 "};
inline constexpr std::array<int, 14> kSaveIntervalSeconds = {1,  2,   5,   10,  15,  20,   30,
                                                             60, 120, 300, 600, 900, 1200, 1800};
inline constexpr int kSaveIntervalNone = 15;

// Port speeds, indices 0..8.
inline constexpr std::array<int32_t, 9> kBitRates = {2400,  4800,  9600,   14400, 19200,
                                                     38400, 56000, 128000, 256000};
inline constexpr std::array<std::string_view, 9> kSpeedTexts = {" 2400 ",  " 4800 ",   " 9600 ",
                                                                " 14400 ", " 19200 ",  " 38400 ",
                                                                " 56000 ", " 128000 ", " 256000 "};

// Output formats, codes 1..7 (code 8, the time of day, is not offered).
inline constexpr std::array<std::string_view, 7> kOutputFormatTexts = {
    " ####### ", " #####.# ", " ####.## ", " ###.### ", " ##.#### ", " #.##### ", "   風向  "};

// Conversion modes, codes 1..9.
inline constexpr std::array<std::string_view, 9> kConversionModeTexts = {
    "1 直読値",   "2 生データ", "3 未使用",   "4 土壌水分", "5 雨量変換",
    "6 積雪変換", "7 貯水量　", "8 流入量　", "9 変換値　"};

// KP conversion methods, codes 0..7 (headed " 日変換 " in the printed list).
inline constexpr std::array<std::string_view, 8> kKpMethodTexts = {
    "1 直近", "2 平均", "3 積算", "4 最大", "5 最小", "6 最頻", "7 ﾍﾞｸﾄﾙ平均", "8 対数平均"};

// Measurement modes, codes 0..2.
inline constexpr std::array<std::string_view, 3> kMeasurementModeTexts = {"1 瞬時値", "2 平均値",
                                                                          "3 積算値"};

// Camera resolutions, codes 0..3.
inline constexpr std::array<std::string_view, 4> kCameraResolutionTexts = {"640×360", "800×450",
                                                                           "640×480", "960×720"};

// Printer resolutions offered (other numbers may be typed).
inline constexpr std::array<std::string_view, 6> kPrinterResolutionTexts = {"150", "200", "300",
                                                                            "360", "400", "600"};

std::string_view LineTypeText(int code);
std::string_view SaveIntervalText(int code);
// Seconds of save interval codes 1..14; −1 for 15 ("none") and any other code.
int SaveIntervalSeconds(int code);
std::string_view SpeedText(int index);
// Bits per second of speed indices 0..8; −1 otherwise.
int32_t BitRate(int index);
std::string_view OutputFormatText(int code);
std::string_view ConversionModeText(int code);
std::string_view KpMethodText(int code);
std::string_view MeasurementModeText(int code);
std::string_view CameraResolutionText(int code);

}  // namespace tav

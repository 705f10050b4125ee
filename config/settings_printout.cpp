/*
 * Formats a point's record as text lines for a settings listing: a title line, the folder, the
 * save and link settings, a column heading and one row per channel. Every piece is assembled in
 * CP932, since stored text fields are CP932 bytes and printf widths then count those bytes. Each
 * line is converted to UTF-8 at the end.
 */
#include "config/settings_printout.h"

#include <cstdarg>
#include <cstdio>

#include "base/text_codec.h"
#include "config/option_tables.h"
#include "state/missing_value.h"

namespace tav {
namespace {

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // The first pass only measures the text. Because it consumes args, a copy is kept for the
    // second pass.
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // A negative count, which signals a format error, yields an empty string.
    std::string text(n > 0 ? n : 0, '\0');
    // The size includes one extra byte for the NUL that vsnprintf writes. std::string keeps room
    // for it past size().
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

// A stored text field up to its NUL.
template <std::size_t N>
std::string Field(const std::array<char, N>& field) {
    // FieldText stops at the first NUL or at N bytes.
    return std::string(FieldText(field.data(), N));
}

// An option text in CP932; `blank` spaces when the code has none.
std::string Option(std::string_view utf8, int blank) {
    // Blank padding keeps the later columns aligned when a code has no option text.
    return utf8.empty() ? std::string(blank, ' ') : Utf8ToCp932(utf8);
}

constexpr const char* kColumnHeadings[] = {
    " ﾁｬﾝﾈﾙ ",  "接続先 ",  "  要素名   ", "  係数ａ ", "  係数ｂ ", " 出力形式 ", "  単位 ",
    " 最大値 ", " 最小値 ", " SW ",        " 日変換 ",  "  上限値 ", "  下限値 ",  " 測定ﾓｰﾄﾞ "};

std::string Limit(double value) {
    // A missing limit prints as nine spaces, the same width as %9.3f.
    return value == kMissingValue ? std::string(9, ' ') : Printf("%9.3f", value);
}

std::string ChannelRow(int ch, const ChannelRecord& c) {
    // Channels are numbered from 1 here: ch 0 prints as "ch01". The connected channel is printed
    // as stored.
    std::string row = Printf("  ch%02d - %02d    ", ch + 1, c.connectedChannel);
    row += Printf(" %8s %8.3f %8.3f  %s %s%8d%8d%4d%8d", Field(c.name).c_str(), c.a, c.b,
                  Option(OutputFormatText(c.outputFormat), 9).c_str(), Field(c.unit).c_str(),
                  c.maximum, c.minimum, c.conversionMode, c.kpMethod + 1);
    row += Limit(c.upperLimit);
    row += Limit(c.lowerLimit);
    row += Printf("%8d", c.measurementMode + 1);
    return row;
}

}  // namespace

std::vector<std::string> SettingsListLines(const SiteRecord& site) {
    const SiteHeader& h = site.header;
    const SiteTail& t = site.tail;
    std::vector<std::string> lines;  // CP932 until the end
    lines.push_back(Printf("%s %s  %s %s %s %s", Utf8ToCp932(" 観測地点 ").c_str(),
                           Field(h.name).c_str(), Field(t.code).c_str(),
                           Utf8ToCp932(" 電話番号 ").c_str(), Field(h.telephone).c_str(),
                           Option(LineTypeText(h.lineType), 0).c_str()));
    lines.push_back(
        Printf("%s %s", Utf8ToCp932(" ファイル出力先 ").c_str(), Field(t.outputFolder).c_str()));
    lines.push_back(Printf("%s%s%s %s %s %s", Utf8ToCp932(" 保存間隔 ").c_str(),
                           Option(SaveIntervalText(t.saveInterval), 0).c_str(),
                           Utf8ToCp932(" 通信ポート ").c_str(), Field(t.port).c_str(),
                           Utf8ToCp932(" 通信速度 ").c_str(),
                           Option(SpeedText(t.speedIndex), 0).c_str()));
    std::string heading;
    for (const char* column : kColumnHeadings) heading += column;
    lines.push_back(Utf8ToCp932(heading));
    for (int ch = 0; ch < kChannelCount; ++ch) lines.push_back(ChannelRow(ch, site.channels[ch]));
    // Each line is converted once at the end, after all widths were measured in CP932 bytes.
    for (std::string& line : lines) line = Cp932ToUtf8(line);
    return lines;
}

}  // namespace tav

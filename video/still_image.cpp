/*
 * Produces the outputs of a paused-playback still. These are a 24-bit BMP assembled field by field
 * in little-endian order, the CP932 caption text, the save name cut from the time text, and a
 * print page with the caption in two columns below the picture. The caption bytes and the print
 * texts read the same LiveValues fields, so they change together.
 */
#include "video/still_image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/text_codec.h"

namespace tav {
namespace {

// Low byte first, as every BMP header field requires.
void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Reads up to the first NUL, so each field must hold a terminator.
std::string Text(const std::array<char, 16>& field) { return field.data(); }
std::string Text(const std::array<char, 20>& field) { return field.data(); }
std::string Text(const std::array<char, 64>& field) { return field.data(); }

// The caption's second column starts here.
constexpr int kCaptionColumn = 200;

// A start past the end gives an empty piece, and substr clips n, so a short time text yields a
// shorter name instead of throwing.
std::string Part(const std::string& s, std::size_t pos, std::size_t n) {
    return pos < s.size() ? s.substr(pos, n) : std::string();
}

}  // namespace

std::string EncodeBitmap24(const VideoFrame& frame) {
    // Rows are padded to a multiple of four bytes: width 641 gives 1923 bytes, rounded to 1924.
    const uint32_t rowBytes = (static_cast<uint32_t>(frame.width) * 3 + 3) & ~3u;
    const uint32_t imageSize = rowBytes * static_cast<uint32_t>(frame.height);
    std::string out;
    out.reserve(54 + imageSize);
    out += "BM";
    // The total file size is the pixel data plus the 14- and 40-byte headers.
    Put32(out, imageSize + 54);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(frame.width));
    Put32(out, static_cast<uint32_t>(frame.height));
    Put16(out, 1);
    Put16(out, 24);
    // Compression, image size, both resolutions, colours used and important colours, all zero.
    for (int i = 0; i < 6; ++i) Put32(out, 0);
    const std::size_t copy = static_cast<std::size_t>(frame.width) * 3;
    // When the stride or buffer is too small, every row is written as zeros, giving a black
    // picture of the right size.
    const bool complete = frame.stride >= static_cast<int>(copy) &&
                          frame.pixels.size() >= static_cast<std::size_t>(frame.stride) *
                                                     static_cast<std::size_t>(frame.height);
    // One buffer is reused for every row; bytes past `copy` are never written, so the padding
    // stays zero.
    std::string row(rowBytes, '\0');
    for (int y = frame.height - 1; y >= 0; --y) {
        if (complete) {
            std::memcpy(row.data(),
                        frame.pixels.data() + static_cast<std::size_t>(y) * frame.stride, copy);
        }
        out += row;
    }
    return out;
}

std::string StillCaptionBytes(const LiveValues& t) {
    std::string text;
    text += "日時：" + Text(t.timeText) + "\r\n";
    text += "ＫＰ：" + Text(t.kpText) + "km\r\n";
    text += "ＧＰＳ：" + Text(t.positionText) + "\r\n";
    text += "速度：" + Text(t.speedText) + "km/h\r\n";
    text += "車方位：" + Text(t.headingText) + "°\r\n";
    return Utf8ToCp932(text);
}

std::string StillFileName(const std::string& dataFolder, const std::string& timeText) {
    // A time text "YYYY/MM/DD hh:mm:ss" gives folder + "_YYYYMMDD_hhmmss.bmp".
    return dataFolder + "_" + Part(timeText, 0, 4) + Part(timeText, 5, 2) + Part(timeText, 8, 2) +
           "_" + Part(timeText, 11, 2) + Part(timeText, 14, 2) + Part(timeText, 17, 2) + ".bmp";
}

StillPrintPage MakeStillPrintPage(FramePtr frame, const LiveValues& t, int printerDpi,
                                  int printFlag) {
    StillPrintPage page;
    // A null frame counts as 0×0, so the caption starts at y = 50.
    const int w = frame ? frame->width : 0;
    const int h = frame ? frame->height : 0;
    page.frame = std::move(frame);
    page.mapping = MakePrintMapping(PrintContent::kStill, printerDpi, printFlag);
    page.texts = {
        {0, h + 50, "日時：" + Text(t.timeText)},
        {kCaptionColumn, h + 50, "ＫＰ：" + Text(t.kpText) + "km"},
        {0, h + 61, "ＧＰＳ：" + Text(t.positionText)},
        {kCaptionColumn, h + 61, "速度：" + Text(t.speedText) + "km/h"},
        {kCaptionColumn, h + 72, "車方位：" + Text(t.headingText) + "°"},
    };
    // Width 320 gives 400, the span of both caption columns; width 640 gives 640.
    page.farX = std::max(w, 2 * kCaptionColumn);
    // With h = 480: 480 + 72 + 11 = 563, the foot of the last caption line.
    page.farY = h + 72 + page.fontHeight;
    return page;
}

}  // namespace tav

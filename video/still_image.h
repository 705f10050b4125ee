#pragma once

#include <string>
#include <vector>

#include "review/print_mapping.h"
#include "state/live_data.h"
#include "video/video_frame.h"

// The still of a paused playback picture: the bitmap file, its data caption
// (the live-bar texts of the shown second), the name it is saved under and
// the printed page.

namespace tav {

inline constexpr const char* kStillBitmapName = "StillCap.bmp";
inline constexpr const char* kStillCaptionName = "StillCap.doc";

// A 24-bit bitmap file: the 14-byte file header ("BM", size, pixel offset
// 54), the 40-byte information header (width, height, 1 plane, 24 bits,
// everything else 0) and the rows bottom-up in B, G, R order, each padded to
// four bytes.
std::string EncodeBitmap24(const VideoFrame& frame);

// The caption file's text (CP932, CR LF): time, KP, position, speed and
// heading of the shown second.
std::string StillCaptionBytes(const LiveValues& texts);

// The name a still is saved under: the data folder, "_", the date and "_",
// the time of the time text ("YYYY/MM/DD hh:mm:ss"), ".bmp".
std::string StillFileName(const std::string& dataFolder, const std::string& timeText);

// The printed still: the picture at the top left at its pixel size, the
// caption below it, in logical units of the still print mapping (window
// 800 × 600 from (−50, −50) onto a viewport of 100·n × 75·n dots at the
// configured resolution).
struct StillPrintText {
    int x = 0;
    int y = 0;
    std::string text;  // UTF-8
};

struct StillPrintPage {
    FramePtr frame;
    std::vector<StillPrintText> texts;
    PrintMapping mapping;
    // The far corner of what is drawn: the picture, and the caption's two
    // columns (the second from x = 200, as wide again) down to the last
    // line's foot.
    int farX = 0;
    int farY = 0;
    const char* fontName = "ＭＳ Ｐゴシック";
    int fontHeight = 11;
};

// The page of `frame` with the caption `texts`, for the configured printer
// resolution (0 reads as 600) and legacy print flag.
StillPrintPage MakeStillPrintPage(FramePtr frame, const LiveValues& texts, int printerDpi,
                                  int printFlag);

}  // namespace tav

/*
 * Reads and writes a recording's KP file. ReadKpFile sets the anchor count to 0, takes the
 * visibility offset from the header line, and fills KpAnchors one line at a time through
 * ReadAnchor. It then sets the direction from the first two anchors. KpFileHeader and KpAnchorLine
 * build the text of new lines.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/file_io.h"
#include "base/text_codec.h"
#include "recording/correction_tables.h"
#include "recording/kp_anchors.h"
#include "recording/record_stamp.h"

namespace tav {

KpAnchorTable KpAnchors;

namespace {

// A number as the KP file writes it: blanks removed, at most 20 characters,
// read as a decimal number; a second decimal point makes it 0.
double ReadLooseNumber(std::string_view text) {
    char buf[21];
    std::size_t n = 0;
    int points = 0;
    for (char c : text) {
        if (c == '\r' || c == '\n' || c == '\0') break;
        if (c == ' ') continue;
        // Characters after the twentieth non-blank one are dropped rather than read.
        if (n == 20) break;
        if (c == '.') ++points;
        buf[n++] = c;
    }
    buf[n] = '\0';
    // "1.2.3" reads as 0 rather than as strtod's 1.2.
    if (points > 1) return 0.0;
    double v = std::strtod(buf, nullptr);
    return std::isfinite(v) ? v : 0.0;
}

constexpr std::size_t kMaxHeaderBytes = 255;

// An anchor line: the stamp, ", KP" found from byte 17 on, an optional label.
void ReadAnchor(std::string_view line, int i) {
    ClockTime t{};
    ParseStampTime(line, t);
    KpAnchors.time[i] = t;
    // A line of 17 bytes or fewer, or one with no comma from byte 17 on, gets KP 0.
    const std::size_t comma = line.size() > 17 ? line.find(',', 17) : std::string_view::npos;
    double kp = 0.0;
    if (comma != std::string_view::npos) {
        // Copying at most 64 bytes gives atof a NUL-terminated string; text atof cannot read gives
        // 0.
        kp = std::atof(std::string(line.substr(comma + 1, 64)).c_str());
        if (!std::isfinite(kp)) kp = 0.0;
    }
    KpAnchors.kp[i] = kp;
    const std::size_t second = comma == std::string_view::npos ? comma : line.find(',', comma + 1);
    if (second == std::string_view::npos) {
        KpAnchors.label[i].clear();
    } else {
        std::string_view label = line.substr(second + 1);
        // The label is cut at the 16-byte limit in CP932 before it is turned into UTF-8.
        KpAnchors.label[i] = Cp932ToUtf8(label.substr(0, Cp932FitLength(label, kMaxKpLabelBytes)));
    }
}

}  // namespace

void ReadKpFile(const std::string& path) {
    KpAnchors.count = 0;
    std::string text;
    if (!ReadWholeFile(FindIgnoringCase(path), text)) return;
    std::size_t pos = 0;
    std::string_view line;
    if (NextTextLine(text, pos, line)) {
        // Only the first 255 bytes count, and the offset number is read from what follows the
        // first 19 bytes.
        std::string_view header = line.substr(0, kMaxHeaderBytes);
        // "KP補正データ" carries no offset: it means 0.
        SetVisibilityOffset(header.size() > 19 ? ReadLooseNumber(header.substr(19)) : 0.0);
    }
    // Blank lines use no slot; after 256 anchors the remaining lines are not read.
    while (KpAnchors.count < kMaxKpAnchors && NextTextLine(text, pos, line)) {
        if (line.empty()) continue;
        ReadAnchor(line, KpAnchors.count++);
    }
    KpAnchors.direction = KpAnchors.count >= 2 && KpAnchors.kp[1] < KpAnchors.kp[0] ? 1 : 0;
}

std::string KpFileHeader(bool hasVisibility, double visibilityOffset, bool withLp) {
    std::string header;
    if (hasVisibility) {
        char buf[64];
        // The offset is rounded to a whole number, right-aligned in 8 characters: 12.6 gives "
        // 13".
        std::snprintf(buf, sizeof buf, "%8.0lf", visibilityOffset);
        header = std::string("視程　OFFSET[mV] = ") + buf;
    } else {
        header = "KP補正データ";
    }
    if (withLp) header += ",LP";
    return header;
}

std::string KpAnchorLine(const char* stamp19, double kp) {
    char buf[64];
    std::snprintf(buf, sizeof buf, ", %8.3lf", kp);
    // Only 19 characters of the stamp are copied; kp 1.5 appends ", " then "   1.500".
    return std::string(stamp19, 19) + buf;
}

}  // namespace tav

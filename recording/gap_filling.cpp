#include "recording/gap_filling.h"

#include <cstdio>
#include <ctime>
#include <string_view>
#include <vector>

#include "base/file_io.h"
#include "recording/record_stamp.h"

namespace tav {
namespace {

constexpr std::time_t kMaxFilledGap = 86400;

void AppendLine(std::string& out, std::string_view line) {
    out.append(line);
    out.append("\r\n");
}

}  // namespace

std::string FilledText(const std::string& text) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    std::string_view next;
    while (NextTextLine(text, pos, next)) lines.push_back(next);
    ClockTime second{};
    if (lines.size() < 2 || !ParseStampTime(lines[1], second) || second.hour == 24) return text;

    std::string out;
    out.reserve(text.size() + text.size() / 4);
    AppendLine(out, lines[0]);
    AppendLine(out, lines[1]);
    std::time_t t = ClockSeconds(second);
    std::string_view previous = lines[1];
    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        std::string_view lineStamp = line.substr(0, 19);
        ClockTime lineTime{};
        // A line without a readable stamp, or one more than a day ahead (a
        // damaged line, or the clock set forward), is copied as it stands:
        // it must not make the file grow without bound.
        const bool readable = ParseStampTime(line, lineTime);
        bool fill = readable && ClockSeconds(lineTime) - t <= kMaxFilledGap;
        for (; fill;) {
            const std::string stamp = ClockStamp(ClockTimeAt(++t));
            if (std::string_view(stamp).substr(0, 19).compare(lineStamp) >= 0) break;
            out.append(stamp, 0, 19);
            AppendLine(out, previous.size() > 19 ? previous.substr(19) : std::string_view());
        }
        AppendLine(out, line);
        previous = line;
        // The next gap is counted from this line's own second, wherever it
        // lies, so that filling goes on after a jump of the stamps.
        if (readable) t = ClockSeconds(lineTime);
    }
    return out;
}

int FillGaps(const std::string& dataFile) {
    std::string text;
    if (!ReadWholeFile(dataFile, text)) return -1;
    std::string filled = FilledText(text);
    if (filled == text) return 0;
    return ReplaceFileContents(dataFile, filled);
}

}  // namespace tav

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// "monitor.dat" in the program folder: ten little-endian 16-bit words, no
// header. Word 0 is the monitor page shown (0..3 one page, 4 the four pages
// at once); words 1..9 are written as 0..8 and carried unchanged.

namespace tav {

inline constexpr const char* kMonitorFileName = "monitor.dat";
inline constexpr int kMonitorFileWords = 10;
inline constexpr int kMonitorFileSize = 2 * kMonitorFileWords;
inline constexpr int kMonitorPageCount = 4;
inline constexpr int kMonitorOverviewPage = 4;

struct MonitorFile {
    std::array<int16_t, kMonitorFileWords> words{};
    int Page() const { return words[0]; }
    bool operator==(const MonitorFile&) const = default;
};

// Page 0 and the words 0..8.
MonitorFile DefaultMonitorFile();

// The file's bytes as the monitor state: a file shorter than 20 bytes gives
// the defaults; a page word outside 0..4 gives page 0. Bytes after the
// twentieth are ignored.
MonitorFile DecodeMonitorFile(std::string_view bytes);
std::string EncodeMonitorFile(const MonitorFile& file);

// The monitor state of the running program.
extern MonitorFile monitorFile;

// In the program folder: reads monitor.dat into `monitorFile`, or, when it
// is missing, sets the defaults and creates it. 0 when the file was read.
int LoadMonitorFile();

// Rewrites monitor.dat from `monitorFile`; 0, or −1 (left to the caller to
// ignore) when it could not be written.
int SaveMonitorFile();

}  // namespace tav

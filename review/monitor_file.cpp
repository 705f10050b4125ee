/*
 * Keeps the monitor state in the global monitorFile and moves it to and from monitor.dat. Decoding
 * and encoding only convert the ten words to and from bytes. Loading and saving first enter the
 * program folder, then read or rewrite the file.
 */
#include "review/monitor_file.h"

#include <filesystem>

#include "base/byte_order.h"
#include "base/file_io.h"
#include "state/program_folder.h"

namespace tav {

MonitorFile monitorFile = DefaultMonitorFile();

MonitorFile DefaultMonitorFile() {
    MonitorFile file;
    // Word 0, the page, stays 0 from the zeroing initialiser, and words 1..9 get 0..8.
    for (int i = 1; i < kMonitorFileWords; ++i) file.words[i] = static_cast<int16_t>(i - 1);
    return file;
}

MonitorFile DecodeMonitorFile(std::string_view bytes) {
    if (bytes.size() < static_cast<std::size_t>(kMonitorFileSize)) return DefaultMonitorFile();
    MonitorFile file;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    for (int i = 0; i < kMonitorFileWords; ++i) file.words[i] = GetShort(p + 2 * i);
    // Only the page word is checked. Words 1..9 are kept whatever they hold.
    if (file.words[0] < 0 || file.words[0] > kMonitorOverviewPage) file.words[0] = 0;
    return file;
}

std::string EncodeMonitorFile(const MonitorFile& file) {
    std::string bytes(kMonitorFileSize, '\0');
    auto* p = reinterpret_cast<uint8_t*>(bytes.data());
    for (int i = 0; i < kMonitorFileWords; ++i)
        PutLe16(p + 2 * i, static_cast<uint16_t>(file.words[i]));
    return bytes;
}

int LoadMonitorFile() {
    if (EnterProgramFolder() != 0) {
        monitorFile = DefaultMonitorFile();
        return -1;
    }
    std::error_code error;
    // With an error code, exists returns false when the check itself fails, so that case also
    // takes the create path.
    if (!std::filesystem::exists(kMonitorFileName, error)) {
        monitorFile = DefaultMonitorFile();
        SaveMonitorFile();
        // The result is still −1 after creating the file, because nothing was read.
        return -1;
    }
    std::string bytes;
    if (!ReadWholeFile(kMonitorFileName, bytes)) {
        monitorFile = DefaultMonitorFile();
        return -1;
    }
    monitorFile = DecodeMonitorFile(bytes);
    return 0;
}

int SaveMonitorFile() {
    if (EnterProgramFolder() != 0) return -1;
    return ReplaceFileContents(kMonitorFileName, EncodeMonitorFile(monitorFile));
}

}  // namespace tav

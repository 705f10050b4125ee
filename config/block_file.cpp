/*
 * Reads and writes fixed binary blocks. The size × count total is checked against long overflow
 * before use. Reads use fread into the caller's buffer, and writes go through ReplaceFileContents
 * after an optional confirmation.
 */
#include "config/block_file.h"

#include <cstdio>
#include <limits>
#include <string_view>

#include "base/file_io.h"
#include "base/message_services.h"
#include "state/program_folder.h"

namespace tav {
namespace {

bool TotalSize(std::size_t size, std::size_t count, std::size_t& total) {
    // The total is refused when size × count would exceed LONG_MAX, so the byte count returned as
    // long stays exact. A size of 0 gives a total of 0.
    if (size != 0 && count > std::numeric_limits<long>::max() / size) return false;
    total = size * count;
    return true;
}

}  // namespace

long ReadBlockPrefix(const std::string& name, void* buffer, std::size_t maxBytes) {
    if (EnterProgramFolder() != 0) return -1;
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (f == nullptr) return -1;
    // The count read is returned whether fread stopped at end of file or on an error.
    std::size_t n = std::fread(buffer, 1, maxBytes, f);
    std::fclose(f);
    return static_cast<long>(n);
}

int ReadBlock(const std::string& name, void* buffer, std::size_t size, std::size_t count) {
    std::size_t total = 0;
    if (size == 0 || !TotalSize(size, count, total)) return -1;
    long n = ReadBlockPrefix(name, buffer, total);
    // One whole item is enough. For example, size 100, count 3 and a 150-byte file returns 0.
    return n >= static_cast<long>(size) ? 0 : -1;
}

int WriteBlock(const std::string& name, const void* buffer, std::size_t size, std::size_t count,
               int confirm) {
    std::size_t total = 0;
    if (!TotalSize(size, count, total)) return -1;
    // A cancel returns 27 before the folder or file is touched.
    if (confirm == 1 && Confirm(kConfirmOverwriteText) != kConfirmOk) return kWriteCancelled;
    if (EnterProgramFolder() != 0) return -1;
    return ReplaceFileContents(name, std::string_view(static_cast<const char*>(buffer), total));
}

}  // namespace tav

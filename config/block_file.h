#pragma once

#include <cstddef>
#include <string>

// Fixed binary blocks in the program folder. Both operations first make the
// program folder current again and reach the file by its bare name.

namespace tav {

// The result of a write the user cancelled at the confirmation.
inline constexpr int kWriteCancelled = 27;

// Reads up to size × count bytes of the file into `buffer`. Returns 0 when at
// least one whole item of `size` bytes was read, −1 when the file cannot be
// opened or not one whole item is there. Bytes past the end of a short file
// keep what the buffer held.
int ReadBlock(const std::string& name, void* buffer, std::size_t size, std::size_t count);

// Reads at most `maxBytes` bytes of the file into `buffer`. Returns the number
// of bytes read, or −1 when the file cannot be opened.
long ReadBlockPrefix(const std::string& name, void* buffer, std::size_t maxBytes);

// Replaces the file with size × count bytes of `buffer`. With `confirm` = 1 it
// first asks "  よろしいですか ？？  " and returns 27 without writing on
// Cancel. The old file is replaced only once the new contents are complete
// on disk, so a failed write leaves it as it was. Returns 0, −1 or 27.
int WriteBlock(const std::string& name, const void* buffer, std::size_t size, std::size_t count,
               int confirm);

}  // namespace tav

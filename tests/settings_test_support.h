#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "base/text_codec.h"
#include "config/site_record.h"
#include "tests/test_support.h"

// Helpers of the settings tests: blocks built by hand, byte by byte, and a
// program folder with the settings records in their start-up state.

namespace tav::test {

// Little-endian values written into a byte string at an offset.
inline void PutShortAt(std::string& b, std::size_t at, int v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

inline void PutInt32At(std::string& b, std::size_t at, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

inline void PutDoubleAt(std::string& b, std::size_t at, double v) {
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    for (int i = 0; i < 8; ++i) b[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

inline void PutTextAt(std::string& b, std::size_t at, std::string_view bytes) {
    b.replace(at, bytes.size(), bytes);
}

// A CP932 text padded with spaces to n bytes.
inline std::string Padded(std::string_view utf8, std::size_t n) {
    std::string cp = Utf8ToCp932(utf8);
    cp.resize(n, ' ');
    return cp;
}

class SettingsTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        siteList = SiteList{};
        currentSite = SiteRecord{};
        systemSettings = SystemSettings{};
    }
};

}  // namespace tav::test

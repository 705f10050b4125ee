// Arbitrary bytes as the start of a recorded video (".wmv").

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "video/asf_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const tav::AsfReading r = tav::ReadAsfLayout(bytes);
    if (r.error != tav::AsfReadError::None) return 0;
    const tav::AsfLayout& l = r.layout;
    // A layout is only ever returned whole: its packets start after a header
    // that lies in the bytes read, and they have a size.
    if (l.packetSize == 0 || l.firstPacket != l.headerSize + 50 || l.firstPacket > size) {
        std::abort();
    }
    if (tav::PacketsPresent(l, size) * l.packetSize > size - l.firstPacket) std::abort();
    if (tav::StatedSeconds(l) < 0 || tav::AsfReadErrorText(r.error).empty()) std::abort();
    return 0;
}

// Arbitrary bytes as devices.txt: the port paths, the camera and microphone
// choices and the lines not understood.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "comm/port_map.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int n = 0; n <= tav::kMaxMappedPort + 1; ++n) {
        const std::string path = tav::MappedDevicePath(text, n);
        // A path never holds a line end, nor the blanks trimmed around it.
        Check(path.find_first_of("\r\n") == std::string::npos);
        Check(path.empty() || (path.front() != ' ' && path.back() != ' '));
    }
    for (const char* key : {tav::kVideoDeviceKey, tav::kAudioDeviceKey}) {
        const tav::MediaDeviceChoice choice = tav::MediaDeviceSetting(text, key);
        Check(choice.kind == tav::MediaDeviceChoice::Named || choice.name.empty());
    }
    // Line numbers rise and stay within the lines there are.
    const std::vector<int> lines = tav::UnreadablePortMapLines(text);
    int previous = 0;
    for (int line : lines) {
        Check(line > previous && static_cast<size_t>(line) <= size);
        previous = line;
    }
    return 0;
}

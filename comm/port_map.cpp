#include "comm/port_map.h"

#include <charconv>

#include "shell/text_codec.h"

namespace tav {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// The port number of a "COMn" name, or −1.
int PortOfName(std::string_view name) {
    if (name.size() < 4) return -1;
    for (int i = 0; i < 3; ++i) {
        const char c = static_cast<char>(name[i] | 0x20);  // ASCII lower case
        if (c != "com"[i]) return -1;
    }
    int n = -1;
    const char* first = name.data() + 3;
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last) return -1;
    return n;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    }
    return true;
}

// Calls `take(name, value)` for each "NAME=VALUE" line (comments after '#'
// removed, blanks trimmed) until it returns true.
template <typename Take>
void ForEachSetting(std::string_view mapText, Take take) {
    while (!mapText.empty()) {
        const std::size_t eol = mapText.find('\n');
        std::string_view line = mapText.substr(0, eol);
        mapText.remove_prefix(eol == std::string_view::npos ? mapText.size() : eol + 1);
        line = line.substr(0, line.find('#'));
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        if (take(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)))) return;
    }
}

}  // namespace

std::string MappedDevicePath(std::string_view mapText, int n) {
    std::string path;
    ForEachSetting(mapText, [&](std::string_view name, std::string_view value) {
        if (PortOfName(name) != n || value.empty()) return false;
        path = Cp932ToUtf8(value);
        return true;
    });
    return path;
}

MediaDeviceChoice MediaDeviceSetting(std::string_view mapText, std::string_view key) {
    MediaDeviceChoice choice;
    ForEachSetting(mapText, [&](std::string_view name, std::string_view value) {
        if (!SameIgnoringCase(name, key)) return false;
        std::string lower;
        for (char c : value) lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
        if (lower == "test") {
            choice = {MediaDeviceChoice::Test, {}};
        } else if (!lower.empty() && lower != "auto") {
            choice = {MediaDeviceChoice::Named, Cp932ToUtf8(value)};
        }
        return true;
    });
    return choice;
}

std::string DefaultDevicePath(int n) { return "/dev/ttyS" + std::to_string(n - 1); }

}  // namespace tav

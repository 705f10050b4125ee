/*
 * Reads the port map text and answers three questions from it: the device path mapped to a port,
 * the capture device chosen for a key, and the numbers of the lines the program cannot read.
 * ForEachLine splits the text into numbered lines. ParseSetting drops the comment and splits each
 * line at its first '=' into a trimmed name and value. MappedDevicePath and MediaDeviceSetting
 * stop at the first line that matches, so earlier lines win over later ones. Values are converted
 * from CP932 to UTF-8 only when they are returned.
 */
#include "comm/port_map.h"

#include <charconv>

#include "base/text_codec.h"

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
    // At least one character must follow "com"; "COM" alone gives −1.
    if (name.size() < 4) return -1;
    for (int i = 0; i < 3; ++i) {
        const char c = static_cast<char>(name[i] | 0x20);  // ASCII lower case
        if (c != "com"[i]) return -1;
    }
    int n = -1;
    const char* first = name.data() + 3;
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, n);
    // Trailing text is rejected ("COM1x" gives −1), while leading zeros pass ("COM01" gives 1).
    if (ec != std::errc() || end != last) return -1;
    return n;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds case by setting bit 0x20 on both sides, in the same way as PortOfName.
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    }
    return true;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Calls `visit(number, line)` for each line (numbered from 1, without its
// end). Lines end with CR LF, LF or CR alone; a UTF-8 byte-order mark before
// the first line is skipped.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    for (int number = 1; !text.empty(); ++number) {
        const std::size_t eol = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, eol);
        // A last line without an end takes the rest of the text. A text that ends with a line end
        // gives no extra empty line, because the loop stops once the text is empty.
        std::size_t next = text.size();
        if (eol != std::string_view::npos) {
            next = text.compare(eol, 2, "\r\n") == 0 ? eol + 2 : eol + 1;
        }
        text.remove_prefix(next);
        visit(number, line);
    }
}

struct Setting {
    bool present = false;  // false for a blank or comment line
    bool hasEquals = false;
    std::string_view name;
    std::string_view value;
};

// A line as "NAME=VALUE" (comment after '#' removed, blanks trimmed).
Setting ParseSetting(std::string_view line) {
    // A '#' anywhere cuts the line, so a value cannot contain '#'.
    line = Trim(line.substr(0, line.find('#')));
    Setting s;
    s.present = !line.empty();
    const std::size_t eq = line.find('=');
    // A line with text but no '=' stays present without hasEquals, and Understood reports it as
    // unreadable.
    if (eq == std::string_view::npos) return s;
    s.hasEquals = true;
    // Only the first '=' splits the line: "COM1=a=b" has the value "a=b".
    s.name = Trim(line.substr(0, eq));
    s.value = Trim(line.substr(eq + 1));
    return s;
}

// Calls `take(name, value)` for each "NAME=VALUE" line until it returns true.
template <typename Take>
void ForEachSetting(std::string_view mapText, Take take) {
    bool done = false;
    ForEachLine(mapText, [&](int, std::string_view line) {
        const Setting s = ParseSetting(line);
        // ForEachLine cannot stop early, so the remaining lines are still walked but are ignored
        // once take has said true.
        if (!done && s.hasEquals) done = take(s.name, s.value);
    });
}

bool Understood(const Setting& s) {
    if (!s.present) return true;
    if (!s.hasEquals) return false;
    const int port = PortOfName(s.name);
    // A COMn line with an empty value is unreadable. A port above kMaxMappedPort falls through to
    // the key test and fails it.
    if (port >= 1 && port <= kMaxMappedPort) return !s.value.empty();
    // VIDEO or AUDIO with an empty value is understood, because it means auto.
    return SameIgnoringCase(s.name, kVideoDeviceKey) || SameIgnoringCase(s.name, kAudioDeviceKey);
}

}  // namespace

std::string MappedDevicePath(std::string_view mapText, int n) {
    std::string path;
    ForEachSetting(mapText, [&](std::string_view name, std::string_view value) {
        // A line for port n with an empty value is skipped, so a later line for the same port can
        // still give the path.
        if (PortOfName(name) != n || value.empty()) return false;
        path = Cp932ToUtf8(value);
        return true;
    });
    return path;
}

MediaDeviceChoice MediaDeviceSetting(std::string_view mapText, std::string_view key) {
    MediaDeviceChoice choice;
    ForEachSetting(mapText, [&](std::string_view name, std::string_view value) {
        // The first matching key ends the search even when its value is empty or "auto", which
        // leaves the choice at Auto.
        if (!SameIgnoringCase(name, key)) return false;
        std::string lower;
        // The lowered copy serves only the comparisons; Named takes the original value, so its
        // case is kept.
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

std::vector<int> UnreadablePortMapLines(std::string_view mapText) {
    std::vector<int> lines;
    ForEachLine(mapText, [&](int number, std::string_view line) {
        if (!Understood(ParseSetting(line))) lines.push_back(number);
    });
    return lines;
}

// Port numbers count from 1, so port 1 maps to /dev/ttyS0.
std::string DefaultDevicePath(int n) { return "/dev/ttyS" + std::to_string(n - 1); }

}  // namespace tav

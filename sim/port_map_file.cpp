/*
 * Rewrites one port's line in a program folder's port map file. SetPortMapLine reads the file, or
 * starts from PortMapHeader when it cannot be read. It copies every line that NamesPort does not
 * match for the port, ending each with CRLF. It then appends the new COMn=PATH line last and
 * replaces the file with the result.
 */
#include "sim/port_map_file.h"

#include <cctype>
#include <string_view>

#include "base/file_io.h"
#include "comm/port_map.h"

namespace tav::sim {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// True when the line (comment removed) is "COMn=…" for this port.
bool NamesPort(std::string_view line, int n) {
    // Text after '#' is dropped and the name is compared case-insensitively, so " com3 = /x # old"
    // matches port 3.
    line = Trim(line.substr(0, line.find('#')));
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view name = Trim(line.substr(0, eq));
    const std::string want = "COM" + std::to_string(n);
    if (name.size() != want.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(name[i])) != want[i]) return false;
    }
    return true;
}

}  // namespace

std::string PortMapHeader() {
    return "# Serial ports of this program folder: one line COMn=PATH per port.\r\n"
           "# A port without a line is /dev/ttyS{n-1}.\r\n";
}

int SetPortMapLine(const std::string& folder, int n, const std::string& path) {
    const std::string file = folder + "/" + kPortMapName;
    std::string text;
    if (!ReadWholeFile(file, text)) text = PortMapHeader();
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!NamesPort(line, n)) {
            out.append(line);
            out.append("\r\n");
        }
        // A text ending in a line break gives no empty last line: pos then equals the size and the
        // loop ends.
        pos = end + 1;
    }
    out += "COM" + std::to_string(n) + "=" + path + "\r\n";
    return ReplaceFileContents(file, out);
}

}  // namespace tav::sim

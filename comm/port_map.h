#pragma once

#include <string>
#include <string_view>

// devices.txt in the program folder maps the port numbers to device paths:
// one "COMn=PATH" line per port ('#' starts a comment, blanks around the
// name and the path are ignored, the name in any case). A port without a
// line is /dev/ttyS{n-1}.

namespace tav {

inline constexpr const char* kPortMapName = "devices.txt";

// The path that `mapText` (CP932 text of devices.txt) gives port n; empty
// when no line names it. The first line for a port wins.
std::string MappedDevicePath(std::string_view mapText, int n);

// The default device of port n: /dev/ttyS{n-1}.
std::string DefaultDevicePath(int n);

}  // namespace tav

#pragma once

#include <string>
#include <string_view>
#include <vector>

// devices.txt in the program folder maps the port numbers to device paths:
// one "COMn=PATH" line per port ('#' starts a comment, blanks around the
// name, the '=' and the path are ignored, the name in any case). Lines end
// with CR LF, LF or CR; a UTF-8 byte-order mark at the start is skipped. A
// port without a line is /dev/ttyS{n-1}. The lines "VIDEO=…" and "AUDIO=…" choose the
// camera and the microphone of the video recording.

namespace tav {

inline constexpr const char* kPortMapName = "devices.txt";
inline constexpr int kMaxMappedPort = 9;  // COM1 … COM9

// The path that `mapText` (CP932 text of devices.txt) gives port n; empty
// when no line names it. The first line for a port wins.
std::string MappedDevicePath(std::string_view mapText, int n);

// The numbers (from 1) of the lines that say nothing the program reads: not
// blank, not a comment, and not "COMn=PATH" (n 1..9), "VIDEO=…" or "AUDIO=…".
std::vector<int> UnreadablePortMapLines(std::string_view mapText);

// The default device of port n: /dev/ttyS{n-1}.
std::string DefaultDevicePath(int n);

// A capture device choice: "auto" (also no line or an empty value) takes
// the first device the system lists, "test" the generated test source
// (moving pattern, tone), anything else names a device (its display name,
// or a device path for a camera).
struct MediaDeviceChoice {
    enum Kind { Auto, Test, Named } kind = Auto;
    std::string name;  // UTF-8, for Named
};

inline constexpr const char* kVideoDeviceKey = "VIDEO";
inline constexpr const char* kAudioDeviceKey = "AUDIO";

// The choice of the first "KEY=…" line of `mapText` (key in any case).
MediaDeviceChoice MediaDeviceSetting(std::string_view mapText, std::string_view key);

}  // namespace tav

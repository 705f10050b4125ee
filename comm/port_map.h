#pragma once

#include <string>
#include <string_view>

// devices.txt in the program folder maps the port numbers to device paths:
// one "COMn=PATH" line per port ('#' starts a comment, blanks around the
// name and the path are ignored, the name in any case). A port without a
// line is /dev/ttyS{n-1}. The lines "VIDEO=…" and "AUDIO=…" choose the
// camera and the microphone of the video recording.

namespace tav {

inline constexpr const char* kPortMapName = "devices.txt";

// The path that `mapText` (CP932 text of devices.txt) gives port n; empty
// when no line names it. The first line for a port wins.
std::string MappedDevicePath(std::string_view mapText, int n);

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

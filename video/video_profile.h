#pragma once

#include <optional>
#include <string>
#include <string_view>

// A Windows Media profile (".prx": XML text in UTF-16) as the recording
// graph uses it: the picture size and frame rate of its video stream, and
// the bit rates and sample format of its video and audio streams.

namespace tav {

struct VideoProfile {
    int width = 0;
    int height = 0;
    int frameRateNumerator = 0;  // frames per second as a fraction
    int frameRateDenominator = 1;
    int videoBitrate = 0;  // bits per second
    int keyFrameSeconds = 1;
    int audioBitrate = 0;
    int audioRate = 0;  // samples per second
    int audioChannels = 0;
};

// Reads the profile from the file's bytes (UTF-16 with or without a byte
// order mark; little-endian without one). Empty when the text is not a
// profile with one video and one audio stream and sane values.
std::optional<VideoProfile> ParseVideoProfile(std::string_view bytes);

// The profile file `name` in the program folder, read whole. `error` is 0,
// the system's error number when the file cannot be opened or read, or
// EINVAL when it is no usable profile.
std::optional<VideoProfile> ReadVideoProfile(const std::string& name, int& error);

}  // namespace tav

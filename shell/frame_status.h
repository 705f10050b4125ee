#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "shell/frame_layout.h"

// What the frame shows about the state of the program beside the data
// itself: the whole-window sizes turned into the inside the window system
// lets the program size, the recording marker of the file bar, and which bar
// texts stop being true when the link goes or a recording starts.

namespace tav {

// The window manager's frame around the inside of the window: title bar
// and borders.
struct FrameMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const FrameMargins&) const = default;
};

// The inside of a window whose whole rectangle (frame included) is `outer`.
FrameRect InsideOf(const FrameRect& outer, const FrameMargins& margins);
// The whole rectangle of a window whose inside is `inside`.
FrameRect OuterOf(const FrameRect& inside, const FrameMargins& margins);

inline constexpr const char* kRecordingMarkWord = "記録中";

// "記録中 hh:mm:ss NAME": the marker of a running recording, with its
// elapsed time and the data file's name (without its folder).
std::string RecordingMarkText(int64_t elapsedSeconds, const std::string& dataFile);

// The marker over time: remembers when the recording began (the first
// update that sees it running) and forgets it when it ends.
class RecordingMark {
  public:
    using Clock = std::chrono::steady_clock;
    // The marker text now; empty while no recording runs.
    std::string Update(bool recording, Clock::time_point now, const std::string& dataFile);

  private:
    bool running_ = false;
    Clock::time_point start_{};
};

// The file bar's name while `recording`: the loaded file is not what is
// being written, so its name gives way to blanks (the marker names the
// recording's file); otherwise FileBarName of `selectedDataFile`.
std::string FileBarShownName(bool recording, const std::string& selectedDataFile);

// What the frame must blank after a change of the link or the recording.
struct StaleBars {
    bool liveBar = false;     // the link went: no live values any more
    bool sliderTime = false;  // nor the time of the last still
    bool fileName = false;    // a recording began: the loaded file's name goes
    bool operator==(const StaleBars&) const = default;
};

class StaleBarWatch {
  public:
    StaleBars Update(bool connected, bool recording);

  private:
    bool connected_ = false;
    bool recording_ = false;
};

}  // namespace tav

/*
 * Converts between a window's whole rectangle and its inside, builds the recording marker text,
 * and reports which bar texts have turned stale. RecordingMark and StaleBarWatch each keep state
 * from their previous update. Each result therefore depends on the call before, so each should be
 * updated once per tick, in time order.
 */
#include "shell/frame_status.h"

#include <cstdio>

#include "shell/frame_cycle.h"

namespace tav {

// InsideOf and OuterOf undo each other for the same margins. With margins {8, 31, 8, 8}, outer {0,
// 0, 800, 600} gives inside {8, 31, 784, 561}, and OuterOf turns that back into the outer
// rectangle.
FrameRect InsideOf(const FrameRect& outer, const FrameMargins& m) {
    return {outer.x + m.left, outer.y + m.top, outer.width - m.left - m.right,
            outer.height - m.top - m.bottom};
}

FrameRect OuterOf(const FrameRect& inside, const FrameMargins& m) {
    return {inside.x - m.left, inside.y - m.top, inside.width + m.left + m.right,
            inside.height + m.top + m.bottom};
}

std::string RecordingMarkText(int64_t elapsedSeconds, const std::string& dataFile) {
    // A negative duration, for example from a start later than now, shows as 00:00:00 rather than
    // as negative digits.
    if (elapsedSeconds < 0) elapsedSeconds = 0;
    char clock[32];
    // Hours are not wrapped at 24. For example, 90061 s gives 90061/3600 = 25, 90061/60 % 60 = 1
    // and 90061 % 60 = 1, so the text is 25:01:01.
    std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld",
                  static_cast<long long>(elapsedSeconds / 3600),
                  static_cast<long long>(elapsedSeconds / 60 % 60),
                  static_cast<long long>(elapsedSeconds % 60));
    std::string text = std::string(kRecordingMarkWord) + " " + clock;
    const auto slash = dataFile.find_last_of('/');
    // Only the part after the last '/' is kept. A path ending in '/' yields an empty name, which
    // is left out together with its space.
    const std::string name = slash == std::string::npos ? dataFile : dataFile.substr(slash + 1);
    if (!name.empty()) text += " " + name;
    return text;
}

std::string RecordingMark::Update(bool recording, Clock::time_point now,
                                  const std::string& dataFile) {
    if (!recording) {
        running_ = false;
        return {};
    }
    // The start is taken on the first update that sees a recording. Because Update(false) clears
    // running_, a new recording starts again from 00:00:00.
    if (!running_) {
        running_ = true;
        start_ = now;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - start_).count();
    return RecordingMarkText(elapsed, dataFile);
}

std::string FileBarShownName(bool recording, const std::string& selectedDataFile) {
    return FileBarName(recording ? std::string() : selectedDataFile);
}

StaleBars StaleBarWatch::Update(bool connected, bool recording) {
    StaleBars stale;
    // Only changes count. liveBar is raised only on a connected-to-disconnected step, and fileName
    // only when a recording starts. Repeating the same inputs gives all false.
    stale.liveBar = connected_ && !connected;
    stale.sliderTime = stale.liveBar;
    stale.fileName = !recording_ && recording;
    connected_ = connected;
    recording_ = recording;
    return stale;
}

}  // namespace tav

#pragma once

// The data cursor of video playback: the loaded record of a video second
// shown in the live bar.

namespace tav {

// Second n of the video shows record n of the loaded data file: its time
// stamp, the 28 values and the KP, speed, heading and position texts (the
// position text also sends the replay position when that output is on).
// Outside the loaded records only the time text changes, to the number n.
// Raises liveBarDirty either way.
void ShowReplayedSecond(long n);

}  // namespace tav

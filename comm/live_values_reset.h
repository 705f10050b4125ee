#pragma once

// The live values start empty: what a previous connection left, or what
// playback put there (the data cursor shows the replayed record's values in
// the live values), is never taken for a live reading and recorded.

namespace tav {

// Clears the live values and texts, the line being built and the
// ten-minute history. Called when a connection starts and when playback
// ends.
void ForgetLiveValues();

}  // namespace tav

#pragma once

#include <cstdint>

// The video engine's control entry point. Until the media layer is attached
// it only records the requested code; the media layer installs its handler
// here and the rest of the program keeps calling Control.

namespace tav {

using VideoControlHandler = int (*)(int32_t code);

// Carries out a control code (Play, Stop, Pause, Run, Step forward, Arm,
// Step back). Returns 0, or −1 when the engine refused it.
int Control(int32_t code);

// Installs the media layer's handler; nullptr restores the recording-only one.
void SetVideoControlHandler(VideoControlHandler handler);

// The recorder tells the engine that the data recording has ended, however
// it ended (record stop, disconnect, its line limit, a write failure): a
// recording graph is finished there, so the video never runs past the data.
void DataRecordingEnded();

using RecordingEndHandler = void (*)();
// Installs the media layer's handler; nullptr: nothing to finish.
void SetRecordingEndHandler(RecordingEndHandler handler);

}  // namespace tav

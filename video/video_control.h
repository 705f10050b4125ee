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

}  // namespace tav

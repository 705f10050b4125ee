#pragma once

#include <cstdint>

#include "shell/commands.h"

// The time and KP graph commands as the frame's dispatcher runs them: show
// a graph of the loaded drive over its prepared range from its first page,
// and page through the ten graph pages.

namespace tav {

// Carries out 32801 (time graph), 32855 (KP graph) and, in a graph display,
// 32797 / 32795 (previous / next page, the beep at either end).
bool RunGraphCommand(int32_t id);

// Whether RunGraphCommand carries out `id` now: the graph commands always
// (they show the graph or say that no data file is loaded), the paging
// commands in a graph display.
bool HandlesGraphCommand(int32_t id);

// The frame's dispatcher hook of the graph commands.
inline constexpr CommandHook kGraphCommandHook{HandlesGraphCommand, RunGraphCommand};

}  // namespace tav

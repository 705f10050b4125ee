#pragma once

#include <cstdint>

// The enable rules of the commands. They read the shared records only and
// change nothing. The window layer asks them whenever a menu opens and when
// the application is idle (toolbar buttons), and a command whose rule says
// disabled does not run, whatever it came from (menu, button or key).

namespace tav {

// Lock gate of a guarded command: passes when its group's flag is 0 or
// `unlocked` is 1. Commands that no group guards always pass.
bool PassesLockGate(int32_t id);

// The command's rule as designed, lock gate first, whether or not this
// system has a handler for it. False for an id the system does not know.
bool EvaluateCommandRule(int32_t id);

// Whether the command may run now: its rule holds and something in this
// system carries it out in the current state (IsCommandHandled in
// commands.h: the dispatcher's handlers and the registered hooks). Station
// functions (password, collection, reports, station graphs), keys without a
// handler and commands nothing carries out are disabled.
bool IsCommandEnabled(int32_t id);

}  // namespace tav

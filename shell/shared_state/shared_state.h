#pragma once

// The process-wide records through which the subsystems exchange data. One
// instance each; every record can be reset to its start-up state.

#include "shell/shared_state/access_lock.h"
#include "shell/shared_state/channel_roles.h"
#include "shell/shared_state/display_state.h"
#include "shell/shared_state/kp_state.h"
#include "shell/shared_state/link_state.h"
#include "shell/shared_state/live_data.h"
#include "shell/shared_state/missing_value.h"
#include "shell/shared_state/pc_clock.h"
#include "shell/shared_state/program_folder.h"
#include "shell/shared_state/recording_state.h"
#include "shell/shared_state/review_state.h"
#include "shell/shared_state/video_state.h"

namespace tav {

// Puts every shared record back into its start-up state (the program folder
// is kept).
void ResetSharedState();

}  // namespace tav

#pragma once

// The process-wide records through which the subsystems exchange data. One
// instance each; every record can be reset to its start-up state.

#include "state/access_lock.h"
#include "state/channel_roles.h"
#include "state/display_state.h"
#include "state/kp_state.h"
#include "state/link_state.h"
#include "state/live_data.h"
#include "state/missing_value.h"
#include "state/pc_clock.h"
#include "state/program_folder.h"
#include "state/recording_state.h"
#include "state/review_state.h"
#include "state/video_state.h"

namespace tav {

// Puts every shared record back into its start-up state (the program folder
// is kept).
void ResetSharedState();

}  // namespace tav

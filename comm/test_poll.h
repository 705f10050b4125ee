#pragma once

// The TEST poll thread of the fixed-station line types: asks the data
// terminal for its current record, hands the record of the previous poll to
// the per-second processing and keeps the new one in `lineBuffer`. A failed
// exchange is logged and the link reconnected.

namespace tav {

// The poll thread's body (started by StartPollIfReady).
void RunTestPoll();

}  // namespace tav

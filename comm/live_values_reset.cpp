/*
 * Resets the shared live data and then clears the acquisition history.
 */
#include "comm/live_values_reset.h"

#include "comm/acquisition.h"
#include "state/live_data.h"

namespace tav {

void ForgetLiveValues() {
    LiveData.Reset();
    ClearHistory();
}

}  // namespace tav

/*
 * Supplies the two text styles that the monitor pages draw with.
 */
#include "review/monitor_colours.h"

#include "review/font_names.h"

namespace tav {

DrawFont MonitorFont() { return {kGothicFace, 16, 400}; }

DrawFont MonitorSmallFont() { return {"Terminal", 14, 400}; }

}  // namespace tav

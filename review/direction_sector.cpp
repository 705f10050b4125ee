/*
 * Maps degrees to a 16-point sector, with north taking both ends of the circle.
 */
#include "review/direction_sector.h"

namespace tav {

int DirectionSector(double degrees) {
    if (!(degrees >= 0.0 && degrees <= 360.0)) return kNoSector;
    // Example: 12° gives (1 + 1) / 2 = 1, and 350° gives 16.
    const int sector = (static_cast<int>(degrees / 11.25) + 1) / 2;
    return sector == 0 || sector > 16 ? 16 : sector;
}

}  // namespace tav

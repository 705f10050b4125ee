// The 16-point sector of a direction, at the edges of the circle and of the
// sectors.

#include "review/direction_sector.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(DirectionSector, EdgesOfTheCircleAndOfTheSectors) {
    struct Case {
        double degrees;
        int sector;
    } cases[] = {
        {0.0, 16},
        {11.24, 16},
        {11.25, 1},
        {33.74, 1},
        {33.75, 2},
        {90.0, 4},
        {180.0, 8},
        {270.0, 12},
        {348.74, 15},
        {348.75, 16},
        {359.9, 16},
        {360.0, 16},
        {-1.0, kNoSector},
        {-0.01, kNoSector},
        {360.01, kNoSector},
        {361.0, kNoSector},
        {-32767.0, kNoSector},
    };
    for (const Case& c : cases) EXPECT_EQ(DirectionSector(c.degrees), c.sector) << c.degrees;
}

}  // namespace
}  // namespace tav

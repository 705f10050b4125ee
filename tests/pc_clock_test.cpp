// The arming of the one-second tick: from any moment, the wait ends the
// margin past the next wall-clock second, never before it; and the clock read
// then shows the new second.

#include "state/pc_clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tav {
namespace {

using namespace std::chrono;

TEST(PcClockTest, TheTickIsArmedJustPastTheNextWallClockSecond) {
    const system_clock::time_point second{seconds(1'765'000'000)};
    struct Case {
        nanoseconds into;
        int margin;
        int wait;
    };
    for (const Case& c : {
             Case{nanoseconds(0), 5, 1005},         // on the boundary: the next one
             Case{nanoseconds(1), 5, 1005},         // rounded up, never early
             Case{milliseconds(5), 5, 1000},        // the tick just ran
             Case{milliseconds(500), 5, 505},       //
             Case{milliseconds(995), 5, 10},        //
             Case{nanoseconds(999'999'999), 5, 6},  // 1 ns before the boundary
             Case{milliseconds(250), 2, 752},       // the command-line recorder's margin
         }) {
        EXPECT_EQ(MillisecondsToNextSecond(second + duration_cast<system_clock::duration>(c.into),
                                           c.margin),
                  c.wait)
            << c.into.count() << " ns into the second";
    }
    // Before the epoch the remainder is negative; the wait is still the same.
    EXPECT_EQ(MillisecondsToNextSecond(system_clock::time_point{-milliseconds(500)}, 5), 505);
}

// A few milliseconds past the turn of a second the local time already
// shows the new second (the coarse clock would still show the old one for
// up to a timer tick).
TEST(PcClockTest, TheLocalTimeShowsTheNewSecondJustAfterItTurns) {
    for (int round = 0; round < 3; ++round) {
        system_clock::time_point now = system_clock::now();
        const auto next = ceil<seconds>(now + milliseconds(1)) + milliseconds(1);
        while ((now = system_clock::now()) < next) {
        }
        const ClockTime read = ReadLocalTime();
        const auto after = system_clock::now();
        if (floor<seconds>(after) != floor<seconds>(now))
            continue;  // held off past the next second
        const std::time_t wall = system_clock::to_time_t(now);
        std::tm tm{};
        localtime_r(&wall, &tm);
        ASSERT_EQ(read.second, tm.tm_sec) << "round " << round;
    }
}

}  // namespace
}  // namespace tav

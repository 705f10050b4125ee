#include "comm/unit_watch.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/text_codec.h"

namespace tav {
namespace {

using std::chrono::milliseconds;

// Passes of the acquisition loop every 100 ms from t = 0 to `endMs`, a good
// frame every 200 ms outside the silent span [silentFromMs, silentToMs).
struct Timeline {
    int endMs;
    int silentFromMs;
    int silentToMs;
};

struct Seen {
    std::vector<int> lostAt, returnedAt, startAt;
    std::vector<double> outages;
    std::vector<int> lostPasses;  // passes during which the watch counted the unit lost
};

Seen Play(const Timeline& t) {
    const UnitClock::time_point t0{};
    UnitWatch watch(t0);
    Seen seen;
    for (int ms = 0; ms <= t.endMs; ms += 100) {
        const auto now = t0 + milliseconds(ms);
        const bool good = ms % 200 == 0 && (ms < t.silentFromMs || ms >= t.silentToMs);
        switch (watch.Update(now, good)) {
            case ReceptionChange::kLost:
                seen.lostAt.push_back(ms);
                break;
            case ReceptionChange::kReturned:
                seen.returnedAt.push_back(ms);
                seen.outages.push_back(std::chrono::duration<double>(watch.outage()).count());
                break;
            case ReceptionChange::kNone:
                break;
        }
        if (watch.StartDue(now)) seen.startAt.push_back(ms);
        if (watch.lost()) seen.lostPasses.push_back(ms);
    }
    return seen;
}

TEST(UnitWatchTest, ThreeSecondsWithoutAGoodFrameIsALossUntilTheNextGoodFrame) {
    // Silent from 2.2 s to 12.2 s: the last frame at 2.0 s, lost from 5.0 s,
    // back at 12.2 s after 10.2 s.
    const Seen s = Play({15000, 2200, 12200});
    EXPECT_EQ(s.lostAt, std::vector<int>{5000});
    EXPECT_EQ(s.returnedAt, std::vector<int>{12200});
    ASSERT_EQ(s.outages.size(), 1u);
    EXPECT_DOUBLE_EQ(s.outages[0], 10.2);
    ASSERT_FALSE(s.lostPasses.empty());
    EXPECT_EQ(s.lostPasses.front(), 5000);
    EXPECT_EQ(s.lostPasses.back(), 12100);
    // The start command goes again every 3 s of the silence.
    EXPECT_EQ(s.startAt, (std::vector<int>{5000, 8000, 11000}));
}

TEST(UnitWatchTest, ShortGapsAndASteadyUnitAreNoLoss) {
    for (const Timeline& t : {Timeline{10000, 20000, 20000}, Timeline{10000, 2200, 4800}}) {
        const Seen s = Play(t);
        EXPECT_TRUE(s.lostAt.empty()) << t.silentFromMs;
        EXPECT_TRUE(s.returnedAt.empty()) << t.silentFromMs;
        EXPECT_TRUE(s.startAt.empty()) << t.silentFromMs;
    }
}

TEST(UnitWatchTest, AUnitThatNeverAnswersIsAskedEveryThreeSeconds) {
    const Seen s = Play({10000, 0, 20000});
    EXPECT_EQ(s.lostAt, std::vector<int>{3000});
    EXPECT_EQ(s.startAt, (std::vector<int>{3000, 6000, 9000}));
}

TEST(UnitWatchTest, AGoneDeviceIsTriedEveryThreeSeconds) {
    const UnitClock::time_point t0{};
    UnitWatch watch(t0);
    watch.DeviceGone(t0 + milliseconds(1000));
    std::vector<int> tries;
    for (int ms = 1000; ms <= 11000; ms += 100) {
        if (watch.ReopenDue(t0 + milliseconds(ms))) tries.push_back(ms);
    }
    EXPECT_EQ(tries, (std::vector<int>{4000, 7000, 10000}));
}

TEST(UnitWatchTest, LogTextsFitTheFirstSlotOfAnEntry) {
    for (const std::string& text :
         {UnitLostLogText(), UnitReturnedLogText(std::chrono::seconds(12345)), DeviceGoneLogText(9),
          DeviceBackLogText(9)}) {
        EXPECT_LE(Utf8ToCp932(text).size(), 44u) << text;
    }
    EXPECT_EQ(UnitReturnedLogText(milliseconds(10200)), "DVD 受信復帰 途絶10.2秒");
}

}  // namespace
}  // namespace tav

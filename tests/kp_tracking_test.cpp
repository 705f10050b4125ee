#include "recording/kp_tracking.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "state/shared_state.h"

namespace tav {
namespace {

class KpTrackingTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetSharedState(); }
    ChannelValues Values() {
        ChannelValues v;
        v.fill(kMissingValue);
        return v;
    }
};

TEST_F(KpTrackingTest, At36KmPerHourTheKpMovesTenMetresASecondBothWays) {
    ChannelRoles.vehicleSpeed = 5;
    ChannelRoles.kpChannel = 2;
    KpState.currentKp = 12.0;
    ChannelValues v = Values();
    v[5] = 36.0;
    AdvanceKp(v);
    EXPECT_NEAR(KpState.currentKp, 12.01, 1e-12);
    EXPECT_NEAR(v[2], 12.01, 1e-12);
    EXPECT_NEAR(KpState.kpStep, 0.01, 1e-12);
    KpState.kpDirection = 1;
    AdvanceKp(v);
    AdvanceKp(v);
    EXPECT_NEAR(KpState.currentKp, 11.99, 1e-12);
}

TEST_F(KpTrackingTest, AMissingVehicleSpeedKeepsTheLastStepAndBlanksTheWind) {
    ChannelRoles.vehicleSpeed = 5;
    ChannelRoles.windSpeed = 7;
    ChannelRoles.windDir = 8;
    ChannelValues v = Values();
    v[5] = 72.0;
    AdvanceKp(v);
    v[5] = kMissingValue;
    v[7] = 3.0;
    v[8] = 90.0;
    AdvanceKp(v);
    EXPECT_NEAR(KpState.currentKp, 0.04, 1e-12);
    EXPECT_EQ(v[7], kMissingValue);
    EXPECT_EQ(v[8], kMissingValue);
    EXPECT_NEAR(v[0], 0.04, 1e-12);  // channel 1 carries the KP when none is named
}

TEST_F(KpTrackingTest, WithoutVehicleSpeedTheSpeedChannelIsUsed) {
    ChannelRoles.speed = 3;
    ChannelValues v = Values();
    v[3] = 18.0;
    AdvanceKp(v);
    v[3] = kMissingValue;  // keeps the previous step
    AdvanceKp(v);
    EXPECT_NEAR(KpState.currentKp, 0.01, 1e-12);
}

TEST_F(KpTrackingTest, WithoutAnySpeedChannelTheKpStandsStill) {
    KpState.currentKp = 3.5;
    KpState.kpStep = 0.02;
    ChannelValues v = Values();
    AdvanceKp(v);
    EXPECT_EQ(KpState.currentKp, 3.5);
    EXPECT_EQ(v[0], 3.5);
}

// The driver sets the KP on the user-interface thread while the acquisition
// thread steps it: every set is kept, the steps go on from the set value.
TEST_F(KpTrackingTest, AKpSetIsNeverLostToAStepRunningAtTheSameTime) {
    ChannelRoles.vehicleSpeed = 5;
    std::atomic<bool> stop{false};
    std::atomic<long> steps{0};
    std::thread acquisition([&] {
        ChannelValues v = Values();
        while (!stop) {
            v[5] = 36.0;  // 10 m a second, upwards
            AdvanceKp(v);
            ++steps;
        }
    });
    int lost = 0;
    for (int i = 1; i <= 5000 && lost == 0; ++i) {
        const double set = i * 1000.0;
        SetCurrentKp(set);
        // Two whole steps after the set: a step that read the KP before the
        // set has written it by then.
        const long seen = steps;
        while (steps < seen + 2) std::this_thread::yield();
        if (KpState.currentKp < set) ++lost;
    }
    stop = true;
    acquisition.join();
    EXPECT_EQ(lost, 0);
}

TEST(KpSetProposal, NextWholeKilometreInTheDirectionOfTravel) {
    struct Case {
        double kp;
        int direction;
        double proposal;
    };
    for (Case c : {Case{12.3, 0, 13}, Case{12.0, 0, 13}, Case{12.3, 1, 12}, Case{12.0, 1, 12},
                   Case{-0.4, 0, 0}, Case{-0.4, 1, -1}, Case{-2.5, 0, -2}, Case{-2.5, 1, -3},
                   Case{0.0, 0, 1}, Case{0.0, 1, 0}}) {
        double p = ProposeKpSet(c.kp, c.direction);
        EXPECT_EQ(p, c.proposal) << c.kp << " direction " << c.direction;
        EXPECT_FALSE(std::signbit(p) && p == 0.0) << "proposal −0 for " << c.kp;
    }
}

}  // namespace
}  // namespace tav

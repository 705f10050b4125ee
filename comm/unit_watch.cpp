/*
 * Decides, from times given by the acquisition loop, when the unit counts as lost or returned. It
 * also paces the resending of the start command and the reopening of a vanished device. It holds
 * three time points that all begin at the link start, and returns the ERR.LOG texts.
 */
#include "comm/unit_watch.h"

#include <cstdio>

namespace tav {

ReceptionChange UnitWatch::Update(UnitClock::time_point now, bool goodFrame) {
    if (goodFrame) {
        // Taken before lost_ is cleared, so kReturned is reported once per outage.
        const bool returned = lost_;
        // For example, good at 10 s, loss reported at 13 s, good again at 17.5 s gives an outage
        // of 7.5 s.
        if (returned) outage_ = now - lastGood_;
        lost_ = false;
        lastGood_ = now;
        return returned ? ReceptionChange::kReturned : ReceptionChange::kNone;
    }
    // kLost is reported once, 3 s after the last good frame, and then stays quiet until a good
    // frame comes.
    if (lost_ || now - lastGood_ < kUnitLossTime) return ReceptionChange::kNone;
    lost_ = true;
    return ReceptionChange::kLost;
}

bool UnitWatch::StartDue(UnitClock::time_point now) {
    // Both clocks must be 3 s old. With no good frame since 0 s, it is due at 3 s, 6 s, 9 s and so
    // on.
    if (now - lastGood_ < kStartResendTime || now - lastStart_ < kStartResendTime) return false;
    lastStart_ = now;
    return true;
}

bool UnitWatch::ReopenDue(UnitClock::time_point now) {
    if (now - lastOpenTry_ < kReopenTime) return false;
    lastOpenTry_ = now;
    return true;
}

std::string UnitLostLogText() { return "DVD 受信タイムアウト 測位信号なし"; }

std::string UnitReturnedLogText(UnitClock::duration outage) {
    char text[64];
    // One decimal: 7.5 s is printed as 7.5.
    std::snprintf(text, sizeof text, "DVD 受信復帰 途絶%.1f秒",
                  std::chrono::duration<double>(outage).count());
    return text;
}

std::string DeviceGoneLogText(int port) {
    char text[64];
    std::snprintf(text, sizeof text, "COM%d デバイス切断", port);
    return text;
}

std::string DeviceBackLogText(int port) {
    char text[64];
    std::snprintf(text, sizeof text, "COM%d デバイス再接続", port);
    return text;
}

}  // namespace tav

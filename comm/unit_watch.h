#pragma once

#include <chrono>
#include <string>

// The acquisition's watch over the position unit, free of any port: when the
// unit counts as lost (no good frame for 3 s), when the start command is sent
// again (every 3 s while no good frame comes: a unit switched on late or
// reset), and when a device that went away is looked for again (every 3 s).
// Fed with the time and what each pass of the acquisition loop saw.

namespace tav {

using UnitClock = std::chrono::steady_clock;

inline constexpr auto kUnitLossTime = std::chrono::seconds(3);
inline constexpr auto kStartResendTime = std::chrono::seconds(3);
inline constexpr auto kReopenTime = std::chrono::seconds(3);

// The live bar's position text while the unit is lost.
inline constexpr const char* kNoPositionSignalText = "測位信号なし";

enum class ReceptionChange { kNone, kLost, kReturned };

class UnitWatch {
  public:
    // `start`: when the link began and the start command was sent.
    explicit UnitWatch(UnitClock::time_point start)
        : lastGood_(start), lastStart_(start), lastOpenTry_(start) {}

    // One pass: whether a good position frame came. Says when the loss
    // starts and when reception returns.
    ReceptionChange Update(UnitClock::time_point now, bool goodFrame);
    bool lost() const { return lost_; }
    // The outage that the last kReturned ended: from the last good frame
    // before it to the first one after it.
    UnitClock::duration outage() const { return outage_; }

    // True (and counted as sent) when the start command is due again.
    bool StartDue(UnitClock::time_point now);
    // The start command went out (after a reopen).
    void StartSent(UnitClock::time_point now) { lastStart_ = now; }

    // True (and counted as tried) when a device that went away is due to be
    // opened again.
    bool ReopenDue(UnitClock::time_point now);
    void DeviceGone(UnitClock::time_point now) { lastOpenTry_ = now; }

  private:
    UnitClock::time_point lastGood_;
    UnitClock::time_point lastStart_;
    UnitClock::time_point lastOpenTry_;
    UnitClock::duration outage_{};
    bool lost_ = false;
};

// ERR.LOG texts (short: an entry's first slot holds 44 bytes).
std::string UnitLostLogText();
std::string UnitReturnedLogText(UnitClock::duration outage);
std::string DeviceGoneLogText(int port);
std::string DeviceBackLogText(int port);

}  // namespace tav

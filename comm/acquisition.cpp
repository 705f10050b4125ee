#include "comm/acquisition.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>
#include <thread>

#include "base/error_log.h"
#include "comm/position_fields.h"
#include "comm/position_unit.h"
#include "comm/replay_position.h"
#include "comm/serial_port.h"
#include "comm/unit_watch.h"
#include "comm/value_history.h"
#include "config/channel_values.h"
#include "recording/kp_tracking.h"
#include "recording/record_layout.h"
#include "recording/recorder.h"
#include "state/channel_roles.h"
#include "state/display_state.h"
#include "state/link_state.h"
#include "state/live_data.h"
#include "state/pc_clock.h"

namespace tav {
namespace {

constexpr int16_t kMonitorLineType = 4;
constexpr std::size_t kTerminalLineBytes = 254;
constexpr auto kIdleSleep = std::chrono::milliseconds(10);

// Set by the acquisition loop while the position unit counts as lost; the
// live bar then says so in place of the position.
std::atomic<bool> unitLost{false};

// The device of the GPS port went away (a USB adapter unplugged): it is
// closed and, every few seconds, opened again on the same path; once back,
// the unit is asked to start again.
void KeepUnitDevice(UnitWatch& watch, UnitClock::time_point now) {
    const int16_t gps = LinkState.GpsPort;
    if (gps == -1) return;
    if (PortDeviceGone(gps)) {
        ClosePort(gps);
        watch.DeviceGone(now);
        LogError(DeviceGoneLogText(gps));
        return;
    }
    if (IsPortOpen(gps) || !watch.ReopenDue(now)) return;
    if (ReopenPort(gps) != 1) return;
    LogError(DeviceBackLogText(gps));
    FlushInput(gps);
    SendStartFrame();
    watch.StartSent(now);
}

// One pass's frame: logs the loss and the return of the unit, asks a silent
// unit to start again, and blanks the unit's fields while it is lost.
void WatchUnit(UnitWatch& watch, UnitClock::time_point now, bool goodFrame, RecordLine& line) {
    switch (watch.Update(now, goodFrame)) {
        case ReceptionChange::kLost:
            LogError(UnitLostLogText());
            break;
        case ReceptionChange::kReturned:
            LogError(UnitReturnedLogText(watch.outage()));
            break;
        case ReceptionChange::kNone:
            break;
    }
    if (LinkState.GpsPort != -1 && IsPortOpen(LinkState.GpsPort) && watch.StartDue(now)) {
        SendStartFrame();
    }
    unitLost = watch.lost();
    if (watch.lost()) BlankPositionFields(line);
}

std::size_t LineLength(const RecordLine& line) { return strnlen(line.data(), line.size()); }

// "YYYY/MM/DD hh:mm:ss" of the clock over the first 19 characters.
void WriteStamp(RecordLine& line, const ClockTime& t) {
    ClockStamp(t).copy(line.data(), kStampTextLength);
}

// The current values as the readings they came from: the line holds raw
// readings, and each second converts what it holds again.
ChannelValues CurrentReadings() {
    ChannelValues values;
    {
        std::lock_guard lock(LiveData.mutex);
        values = LiveData.values;
    }
    for (int ch = 0; ch < kChannelCount; ++ch) values[ch] = RevertChannelValue(values[ch], ch);
    return values;
}

// The line of the clock's second with the fields of the current values.
void BuildLine(RecordLine& line) {
    line.fill('\0');
    const std::string stamp = ClockStamp(PcClock.Now()) + ",";
    stamp.copy(line.data(), std::min(stamp.size(), line.size() - 1));
    FormatRecordLine(line, kMaxRecordFields, CurrentReadings());
}

// The line as the rest of the program sees it (`lineBuffer`).
void PublishLine(const RecordLine& line) {
    std::lock_guard lock(LiveData.mutex);
    LiveData.lineBuffer = line;
}

void CopyText(char* field, std::size_t size, std::string_view text) {
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

// A role's channel value as the live bar shows it; blanks without a channel.
template <std::size_t N>
void SetRoleText(std::array<char, N>& field, const ChannelValues& values, int role) {
    const bool isChannel = role >= 0 && role < kChannelCount;
    CopyText(field.data(), N, isChannel ? FormatChannelValue(values[role], role) : "       ");
}

void ShowNoPositionSignal() {
    const std::string_view text = kNoPositionSignalText;
    std::lock_guard lock(LiveData.mutex);
    CopyText(LiveData.positionText.data(), LiveData.positionText.size(), text);
}

// Above-normal priority where the system allows it.
void RaiseThreadPriority() {
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    (void)::setpriority(PRIO_PROCESS, tid, -5);
}

}  // namespace

double ConvertChannel(double raw, int ch) { return ConvertChannelValue(raw, ch); }

void ProcessRecord(RecordLine& line) {
    if (line[0] == '\0') return;
    SetRecordStamp(
        std::string_view(line.data(), std::min<std::size_t>(LineLength(line), kStampTextLength)));
    RelabelMidnight(line);
    ChannelValues values;
    const ParsedRecord parsed = NormalizeRecordLine(line, values);
    for (int ch = 0; ch < kChannelCount; ++ch) values[ch] = ConvertChannel(values[ch], ch);
    ApplySecondStep(values);
    if (parsed.stampValid) StoreHistory(parsed.historyIndex, values);
    WriteRecord(std::string_view(line.data(), LineLength(line)));

    int32_t expected = kViewMonitor;
    if (DisplayState.viewMode.compare_exchange_strong(expected, kViewMonitorPending)) {
        DisplayState.viewRedrawRequest = 1;
    }
    const bool camera = DisplayState.viewMode == kViewLiveCamera;
    {
        std::lock_guard lock(LiveData.mutex);
        LiveData.values = values;
        CopyText(LiveData.timeText.data(), LiveData.timeText.size(),
                 std::string_view(line.data(),
                                  std::min<std::size_t>(LineLength(line), kStampTextLength)));
        if (camera) {
            SetRoleText(LiveData.kpText, values, ChannelRoles.kpChannel);
            SetRoleText(LiveData.speedText, values, ChannelRoles.vehicleSpeed);
            SetRoleText(LiveData.headingText, values, ChannelRoles.vehicleHeading);
        }
    }
    if (camera) {
        UpdatePositionText(values);
        if (unitLost) ShowNoPositionSignal();
    }
    DisplayState.liveBarDirty = 1;
}

void AcquisitionThread() {
    if (LinkState.connectionType != kMonitorLineType) return;
    LinkState.LinkBusy = 1;
    RaiseThreadPriority();

    const int16_t gps = LinkState.GpsPort;
    if (gps != -1) {
        FlushInput(gps);
        SendStartFrame();
    }
    RecordLine line{};
    RecordLine terminalLine{};
    if (const int16_t terminal = LinkState.DataTerminalPort; terminal != -1) {
        (void)ReadLineCr(terminal, terminalLine.data(), kTerminalLineBytes);
        FlushInput(terminal);
    }
    BuildLine(line);
    PublishLine(line);

    int lastSecond = -1;
    RecordLine before;
    UnitWatch watch(UnitClock::now());
    while (LinkState.LinkReady != 0) {
        const int16_t terminal = LinkState.DataTerminalPort;
        if (terminal == -1) {
            std::this_thread::sleep_for(kIdleSleep);
        } else if (ReadLineCr(terminal, terminalLine.data(), kTerminalLineBytes) == 0) {
            line = terminalLine;
        } else {
            // The terminal stopped answering: go on with the position unit alone.
            BuildLine(line);
            ClosePort(terminal);
            LinkState.DataTerminalPort = -1;
        }

        const auto passTime = UnitClock::now();
        KeepUnitDevice(watch, passTime);
        before = line;
        const bool goodFrame = ApplyUnitFrame(line);
        WatchUnit(watch, passTime, goodFrame, line);
        if (line != before) PublishLine(line);

        if (PcClock.second() == lastSecond) continue;
        const ClockTime now = PcClock.Now();
        WriteStamp(line, now);
        ProcessRecord(line);
        PublishLine(line);
        lastSecond = now.second;
    }

    unitLost = false;
    {
        std::lock_guard lock(LiveData.mutex);
        LiveData.lineBuffer.fill('\0');
    }
    LinkState.LinkBusy = 0;
    if (LinkState.LinkConnected != 0) LinkState.LinkReady = 1;
}

}  // namespace tav

/*
 * Drives the position unit's link on the port held in LinkState.GpsPort. It writes ready-framed
 * start and stop commands. It reads one frame byte by byte through a UnitFramer and hands the
 * payload to ApplyPositionPayload. The same port also carries the GGA test sentence.
 * ToggleTestOutput opens the port and sets ggaTestOutput, and SendTestSentence then writes to
 * GpsPort.
 */
#include "comm/position_unit.h"

#include <cstdio>
#include <cstring>

#include "base/error_log.h"
#include "comm/position_fields.h"
#include "comm/serial_port.h"
#include "config/site_record.h"
#include "state/link_state.h"
#include "state/pc_clock.h"

namespace tav {
namespace {

constexpr char kStartCommand[] =
    "\x10"
    "611"
    "\x10\x03";
constexpr char kStopCommand[] =
    "\x10"
    "600"
    "\x10\x03";

// Ends a failed attempt: the rest of what is waiting cannot be trusted.
int Abandon(int16_t port, const char* logText) {
    // A null text is passed when the bytes simply were not a frame, so the input is discarded
    // without a log entry.
    if (logText != nullptr) LogError(logText);
    FlushInput(port);
    return -1;
}

}  // namespace

int SendStartFrame() { return SendText(LinkState.GpsPort.load(), kStartCommand); }

void SendStopFrame() {
    const int16_t port = LinkState.GpsPort.load();
    SendText(port, kStopCommand);
    // The wait comes before the flush, so bytes that arrive during that second are discarded too.
    WaitSeconds(1);
    FlushInput(port);
}

int ReadUnitFrame(uint8_t (&frame)[kUnitFrameCapacity], std::size_t& length) {
    length = 0;
    const int16_t port = LinkState.GpsPort.load();
    // Returning when nothing is waiting keeps a polling caller from blocking. Once a byte is
    // requested, ReadPort can wait up to its time-out for each byte.
    if (port == -1 || PendingInput(port) <= 0) return -1;

    // A new framer is made on each call, so a frame must arrive within one call and partial bytes
    // are not kept between calls.
    UnitFramer framer;
    for (;;) {
        uint8_t byte = 0;
        // A time-out returns −2 without flushing; the bytes already fed to the framer are lost.
        if (ReadPort(port, &byte, 1) != 1) {
            LogError("DVD 受信タイムアウト");
            return -2;
        }
        switch (framer.Feed(byte)) {
            case FrameStep::kMore:
                continue;
            case FrameStep::kFrame:
                length = framer.length();
                std::memcpy(frame, framer.payload(), length);
                return 0;
            case FrameStep::kNotAFrame:
                return Abandon(port, nullptr);
            case FrameStep::kBadEscape:
            case FrameStep::kTooLong:  // a framing error as well
                return Abandon(port, "DVD DLE/DLE  エラー");
            case FrameStep::kBadCheck:
                return Abandon(port, "DVD チェックキャラクタコード  エラー");
        }
    }
}

bool ApplyUnitFrame(RecordLine& line) {
    if (LinkState.GpsPort.load() == -1) return false;
    uint8_t frame[kUnitFrameCapacity];
    std::size_t length = 0;
    if (ReadUnitFrame(frame, length) != 0) return false;
    // Frames that are too short or not a "61" reply make ApplyPositionPayload return false and
    // leave the line as it was.
    return ApplyPositionPayload(frame, length, line);
}

void ToggleTestOutput() {
    // The flag is cleared before the port closes, so the per-tick sender stops before the close.
    if (LinkState.ggaTestOutput.load() != 0) {
        LinkState.ggaTestOutput.store(0);
        WaitSeconds(1);
        ClosePort(LinkState.GpsPort.load());
        return;
    }
    // The settings index counts from 0, and port numbers count from 1.
    const int16_t port = static_cast<int16_t>(systemSettings.gpsPortIndex + 1);
    // A port that is already open belongs to the live link: the test output
    // must neither take it over nor close it.
    if (IsPortOpen(port)) return;
    LinkState.GpsPort.store(port);
    // OpenPort reads the pending rate and flow control, so both must be set before it is called.
    SetPendingBaudRate(BaudRateOfIndex(systemSettings.gpsSpeedIndex));
    SetPendingFlowControl(0);
    if (OpenPort(port) == 1) {
        LinkState.ggaTestOutput.store(1);
    } else {
        ClosePort(port);
    }
}

std::string TestSentence(int hour, int minute, int second) {
    char text[96];
    // Only the time changes; for example, 9:05:03 gives "090503.4".
    std::snprintf(text, sizeof text,
                  "$GPGGA,%02d%02d%02d.4,4300.2882,N,14128.7755,E,1,6,1.29,00060,M,,M,,*5C", hour,
                  minute, second);
    return text;
}

void SendTestSentence() {
    const ClockTime now = PcClock.Now();
    // SendLine appends the CR.
    SendLine(LinkState.GpsPort.load(), TestSentence(now.hour, now.minute, now.second).c_str());
}

}  // namespace tav

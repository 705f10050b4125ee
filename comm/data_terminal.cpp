#include "comm/data_terminal.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "base/text_codec.h"
#include "comm/serial_port.h"
#include "config/site_record.h"
#include "state/link_state.h"

namespace tav {
namespace {

constexpr std::size_t kReplyLineSize = 80;
constexpr int kWaitStepMs = 10;

// Atomic so the poll thread and others share it without a lock; '\0' until a caller stores the
// first accepted record's digit.
std::atomic<char> lastSecondDigit{'\0'};

bool IsConnectReply(const char* line) {
    return std::strcmp(line, "READY") == 0 || std::strcmp(line, "???") == 0;
}

// Reads up to `budget` lines, stopping at the first one read: 0 with the
// line in `line`, the last read's failure code, or 27 when a cancel request
// is seen after a failed read.
int ReadFirstReply(int16_t n, int budget, const std::atomic<bool>& cancel,
                   char (&line)[kReplyLineSize]) {
    // Starts at −2 so that a budget of 0 skips the loop and reports no reply.
    int code = kConnectNoReply;
    for (int i = 0; i < budget; ++i) {
        code = ReadLineCr(n, line, sizeof line);
        if (code == 0) return 0;
        // Cancel is looked at only after a failed read, so a line already waiting wins over a
        // cancel request.
        if (cancel) return kConnectCancelled;
    }
    return code;
}

int DialledHandshake(const LinkSettings& settings, const std::atomic<bool>& cancel) {
    int16_t n = LinkState.DataTerminalPort;
    int setup = ModemSetup(n, cancel);
    if (setup != 0) return setup;
    bool pulse = settings.lineType == kLinePulseDial;
    if (pulse) FlushInput(n);
    SendText(n, pulse ? "ATDP" : "ATDT");
    SendLine(n, settings.telephone.c_str());
    if (WaitOrCancel(3000, cancel)) return kConnectCancelled;
    char line[kReplyLineSize] = {};
    // Pulse dialling gets 25 reads and tone 22. If no line comes and no cancel is seen, one retry
    // sends "CONNECT" and reads twice more. For example, 22 failed reads give −2, then "READY"
    // gives 0.
    int code = ReadFirstReply(n, pulse ? 25 : 22, cancel, line);
    if (code != 0 && code != kConnectCancelled) {
        FlushInput(n);
        SendLine(n, "CONNECT");
        code = ReadFirstReply(n, 2, cancel, line);
    }
    if (code == 0 && !IsConnectReply(line)) code = kConnectFailed;
    return code;
}

int DirectHandshake(const std::atomic<bool>& cancel) {
    int16_t n = LinkState.DataTerminalPort;
    int code = kConnectFailed;
    // A wrong reply and a missing one both lead to the second try, and the second try's code is
    // returned: "NG" then no line gives −2.
    for (int attempt = 0; attempt < 2; ++attempt) {
        FlushInput(n);
        SendLine(n, "CONNECT");
        if (WaitOrCancel(2000, cancel)) return kConnectCancelled;
        char line[kReplyLineSize];
        code = ReadLineCr(n, line, sizeof line);
        if (code == 0) {
            if (IsConnectReply(line)) return kConnectDone;
            code = kConnectFailed;
        }
    }
    return code;
}

// The monitor line has nothing to negotiate; the cancel request is not
// looked at.
int MonitorHandshake() {
    int16_t n = LinkState.DataTerminalPort;
    // The two waits and the unchecked read drop whatever the line sends first; the result is
    // always 0.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    FlushInput(n);
    char line[kReplyLineSize];
    ReadLineCr(n, line, sizeof line);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    return kConnectDone;
}

}  // namespace

LinkSettings ReadLinkSettings() {
    LinkSettings s;
    s.lineType = LinkState.connectionType;
    // Port numbers are setting indexes plus one: index 0 becomes port 1.
    s.terminalPort = static_cast<int16_t>(systemSettings.loggerPortIndex + 1);
    s.terminalBaud = BaudRateOfIndex(currentSite.tail.speedIndex);
    s.gpsPort = static_cast<int16_t>(systemSettings.gpsPortIndex + 1);
    s.gpsBaud = BaudRateOfIndex(systemSettings.gpsSpeedIndex);
    const auto& phone = currentSite.header.telephone;
    s.telephone = std::string(TrimRight(FieldText(phone.data(), phone.size())));
    // A dial setting of 0 means 5 days, which later becomes "DATA 120".
    s.fullCollectionDays = systemSettings.dialSetting != 0 ? systemSettings.dialSetting : 5;
    s.oldTerminal = currentSite.tail.oldTerminal != 0;
    for (std::size_t i = 0; i < s.measurementModes.size(); ++i) {
        // Array slots 12..27 hold channels 13..28.
        s.measurementModes[i] = currentSite.channels[12 + i].measurementMode;
    }
    return s;
}

bool WaitOrCancel(int milliseconds, const std::atomic<bool>& cancel) {
    // The steady clock keeps wall-clock changes from stretching or cutting the wait. Steps of at
    // most 10 ms mean a cancel is seen within about 10 ms. Zero or negative milliseconds return
    // false at once unless cancel is already raised.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!cancel) {
        auto now = std::chrono::steady_clock::now();
        if (now >= end) return false;
        auto step = std::min<std::chrono::steady_clock::duration>(
            end - now, std::chrono::milliseconds(kWaitStepMs));
        std::this_thread::sleep_for(step);
    }
    return true;
}

int ModemSetup(int16_t n, const std::atomic<bool>& cancel) {
    struct Step {
        const char* command;
        int waitMs;
        bool discardFirst;
    };
    // About 8 s in all. Every step but ATQ1 flushes first; the flush after the loop drops ATQ1's
    // reply.
    static constexpr Step kSteps[] = {
        {"ATZ", 2000, true},    {"ATE0", 1000, true},  {"AT\\N2", 1000, true},
        {"ATS0=2", 1000, true}, {"ATQ1", 3000, false},
    };
    for (const Step& step : kSteps) {
        if (step.discardFirst) FlushInput(n);
        SendLine(n, step.command);
        if (WaitOrCancel(step.waitMs, cancel)) return kConnectCancelled;
    }
    FlushInput(n);
    return 0;
}

int TerminalHandshake(const LinkSettings& settings, const std::atomic<bool>& cancel) {
    switch (settings.lineType) {
        case kLinePulseDial:
        case kLineToneDial:
            return DialledHandshake(settings, cancel);
        case kLineDirect:
            return DirectHandshake(cancel);
        case kLineMonitor:
            return MonitorHandshake();
        // An unknown line type fails without touching the port.
        default:
            return kConnectFailed;
    }
}

RecordFormat RecordFormatOfLength(std::size_t length) {
    struct Row {
        std::size_t length;
        int channels;
    };
    // Only exact lengths match: 77 gives 12 channels, while 78 gives the default 12 with known
    // false.
    static constexpr Row kFormats[] = {{51, 7},   {62, 10},  {77, 12}, {87, 15},
                                       {102, 18}, {142, 26}, {189, 28}};
    for (const Row& row : kFormats) {
        if (row.length == length) return {row.channels, true};
    }
    return {};
}

PollReplyCheck CheckPollReply(std::string_view line, char lastDigit) {
    PollReplyCheck check;
    if (line.starts_with('?')) {
        check.kind = PollReply::Skip;
        return check;
    }
    std::string_view date;
    // Cutting two characters off the "/"-at-index-4 form lines it up with the index-2 form, so
    // index 16 is the same position in both.
    if (line.size() > 2 && line[2] == '/') {
        date = line;
    } else if (line.size() > 4 && line[4] == '/') {
        date = line.substr(2);
    } else {
        check.kind = PollReply::NoDate;
        return check;
    }
    // A date part too short to hold the seconds is no record: its length fails below.
    if (date.size() > 16 && date[16] == lastDigit) {
        check.kind = PollReply::SameSecond;
        return check;
    }
    check.format = RecordFormatOfLength(line.size());
    // A known length with a date part of 16 characters or fewer is still BadLength.
    if (!check.format.known || date.size() <= 16) {
        check.kind = PollReply::BadLength;
        return check;
    }
    check.kind = PollReply::Record;
    check.secondDigit = date[16];
    return check;
}

// CheckPollReply never stores the digit itself; the caller must call SetLastSecondDigit after
// accepting a record.
char LastSecondDigit() { return lastSecondDigit; }

void SetLastSecondDigit(char digit) { lastSecondDigit = digit; }

}  // namespace tav

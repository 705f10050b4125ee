/*
 * Carries out operator commands on the data terminal port. Each public command takes the link with
 * AcquireLink, exchanges CR-ended text lines and gives the link back with ReleaseLink on every
 * path that took it. ExchangeOk needs exactly "OK", while fan replies are read only to clear them.
 * Collections go through RunCollection with "DATA n" or "DAY-DATA". FullCollectionOwned expects
 * the caller to own the link already, which lets DataClearCommand collect and clear under one
 * ownership. Settings are read afresh for each command.
 */
#include "comm/operator_commands.h"

#include <cstdio>
#include <cstring>

#include "base/message_services.h"
#include "comm/collection_transfer.h"
#include "comm/connection.h"
#include "comm/data_terminal.h"
#include "comm/serial_port.h"
#include "state/link_state.h"

namespace tav {
namespace {

constexpr std::size_t kFanReplyBytes = 80;
constexpr std::size_t kOkReplyBytes = 20;

// Read on every use, so a port set by a connect or cleared by a hang-up is seen at once.
int16_t TerminalPort() { return LinkState.DataTerminalPort; }

// Sends a command and reads its reply: true when the reply is "OK". A reply
// that could not be read is not "OK".
bool ExchangeOk(const char* command) {
    SendLine(TerminalPort(), command);
    char reply[kOkReplyBytes];
    return ReadLineCr(TerminalPort(), reply, sizeof reply) == 0 && std::strcmp(reply, "OK") == 0;
}

// A fan command; its reply is read and not looked at.
void SwitchFan(const char* command) {
    Ui().Delay(1000);
    FlushInput(TerminalPort());
    SendLine(TerminalPort(), command);
    char reply[kFanReplyBytes];
    ReadLineCr(TerminalPort(), reply, sizeof reply);
}

int FullCollectionOwned(const CollectionSink& sink) {
    if (LinkState.connectionType == kLineMonitor) return -1;
    char command[32];
    // With the default 5 days this sends "DATA 120".
    std::snprintf(command, sizeof command, "DATA %d", ReadLinkSettings().fullCollectionDays * 24);
    return RunCollection(command, sink);
}

// Sends "DATE=" or "TIME=" and the dialog's text.
int SetTerminalClock(const char* command, const std::string& text) {
    if (AcquireLink(false) != 0) return -1;
    SendText(TerminalPort(), command);
    SendLine(TerminalPort(), text.c_str());
    // The terminal's answer is dropped unchecked, so once the link is owned the result is always
    // 0.
    FlushInput(TerminalPort());
    ReleaseLink();
    return 0;
}

}  // namespace

int FanOnCommand() {
    // Works as a toggle: while the fan is on this goes to FanOffCommand, which asks on its own.
    if (LinkState.FanOn != 0) return FanOffCommand();
    if (AcquireLink(true) != 0) return -1;
    SwitchFan("FAN ON");
    LinkState.FanOn = 1;
    ReleaseLink();
    return 0;
}

int FanOffCommand() {
    if (AcquireLink(true) != 0) return -1;
    FanOffOwned();
    ReleaseLink();
    return 0;
}

void FanOffOwned() {
    // `FanOn` is cleared only after the exchange; the monitor line sends nothing.
    if (LinkState.connectionType == kLineMonitor || LinkState.FanOn == 0) return;
    SwitchFan("FAN OFF");
    LinkState.FanOn = 0;
}

int MeasurementModeCommand() {
    // Asking before AcquireLink leaves the link untouched on No, and AcquireLink(false) avoids
    // asking twice.
    if (Confirm(kLinkQuestionText) != kConfirmOk) return -1;
    if (AcquireLink(false) != 0) return -1;
    const LinkSettings settings = ReadLinkSettings();
    FlushInput(TerminalPort());
    bool ok = true;
    // Stops at the first failure: if "SET=3,…" is not answered "OK", channels 4..16 are not sent.
    for (int i = 1; i <= 16 && ok; ++i) {
        char command[32];
        std::snprintf(command, sizeof command, "SET=%d,%d", i, settings.measurementModes[i - 1]);
        ok = ExchangeOk(command);
    }
    ReleaseLink();
    if (!ok) ShowError(kCommandFailedText);
    return ok ? 0 : -1;
}

int DataClearCommand() {
    if (Confirm(kLinkQuestionText) != kConfirmOk) return -1;
    if (AcquireLink(false) != 0) return -1;
    // No sink, so the collected lines are dropped. "CLEAR" follows only a transfer that returned
    // 0, so −1, 2 or 27 leaves the terminal's data in place.
    if (FullCollectionOwned(nullptr) != kTransferDone) {
        ReleaseLink();
        return -1;
    }
    FlushInput(TerminalPort());
    const bool ok = ExchangeOk("CLEAR");
    ReleaseLink();
    if (!ok) ShowError(kCommandFailedText);
    return ok ? 0 : -1;
}

int DateSetCommand(const std::string& dateText) {
    const bool oldTerminal = ReadLinkSettings().oldTerminal;
    // The old terminal gets the text without its first two characters; a text shorter than 2 is
    // sent as it is.
    return SetTerminalClock("DATE=",
                            oldTerminal && dateText.size() >= 2 ? dateText.substr(2) : dateText);
}

int TimeSetCommand(const std::string& timeText) { return SetTerminalClock("TIME=", timeText); }

int FullCollectionCommand(const CollectionSink& sink) {
    // The monitor line is refused before the question is put.
    if (LinkState.connectionType == kLineMonitor) return -1;
    if (AcquireLink(true) != 0) return -1;
    const int result = FullCollectionOwned(sink);
    ReleaseLink();
    return result;
}

int DayCollectionCommand(const CollectionSink& sink) {
    if (LinkState.connectionType == kLineMonitor) return -1;
    if (AcquireLink(true) != 0) return -1;
    const int result = RunCollection(ReadLinkSettings().oldTerminal ? "DAY-DATA" : "DATA 24", sink);
    ReleaseLink();
    return result;
}

}  // namespace tav

/*
 * Runs one TEST poll of the data terminal. RunTestPoll clears stale input, sends TEST, passes the
 * line kept from the previous poll to ProcessRecord, then reads the reply. ReadRecordReply loops
 * until it has a record or a failure, and asks again when the terminal still has the same second.
 * The kept line lives in LiveData.lineBuffer and is only touched under LiveData.mutex. LinkState
 * flags can stop the read at any reply, and the field count and last second digit are shared with
 * the record check.
 */
#include "comm/test_poll.h"

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "base/error_log.h"
#include "base/text_codec.h"
#include "comm/acquisition.h"
#include "comm/connection.h"
#include "comm/data_terminal.h"
#include "comm/serial_port.h"
#include "recording/record_line.h"
#include "state/link_state.h"
#include "state/live_data.h"

namespace tav {
namespace {

// ReadLineCr returns −1 when 254 bytes arrive without a CR, and that counts as a failed read
// below.
constexpr std::size_t kPollLineBytes = 254;
// A terminal that has no new record yet is asked again after this pause
// rather than as fast as the line allows.
constexpr auto kAskAgainPause = std::chrono::milliseconds(100);

void StoreLine(const RecordLine& line) {
    // The whole line is copied under the lock, so a thread holding the same mutex never sees half
    // a line.
    std::lock_guard lock(LiveData.mutex);
    LiveData.lineBuffer = line;
}

RecordLine TakeLine() {
    std::lock_guard lock(LiveData.mutex);
    return LiveData.lineBuffer;
}

void AskForRecord(int16_t type) {
    // The monitor line type is never sent TEST; for it the loop only reads what arrives.
    if (type != kLineMonitor) SendLine(LinkState.DataTerminalPort, "TEST");
}

// A failed exchange: logged, the link reconnected, the line dropped.
void FailPoll(std::string_view message, std::string_view line = {}) {
    LogError(message);
    if (!line.empty()) LogError(Cp932ToUtf8(line));
    Reconnect();
    StoreLine(RecordLine{});
}

// Reads the reply to TEST into `lineBuffer`, or empties it.
void ReadRecordReply(int16_t type) {
    for (;;) {
        RecordLine reply{};
        const int read = ReadLineCr(LinkState.DataTerminalPort, reply.data(), kPollLineBytes);
        // Checked after each read because another thread may drop the link or mark it busy during
        // the wait of up to about 2 s. The reply is then discarded without logging.
        if (LinkState.LinkConnected == 0 || LinkState.LinkBusy != 0) {
            StoreLine(RecordLine{});
            return;
        }
        // Both −1 (no CR within capacity) and −2 (a byte did not arrive) fail the poll.
        if (read != 0) {
            FailPoll("通信障害(TEST受信待ち)  エラー");
            return;
        }
        const std::string_view line(reply.data());
        const PollReplyCheck check = CheckPollReply(line, LastSecondDigit());
        switch (check.kind) {
            case PollReply::Skip:
                continue;
            case PollReply::NoDate:
                FailPoll("通信障害(TEST受信文字)  エラー");
                return;
            case PollReply::SameSecond:
                // The terminal has no new record yet.
                std::this_thread::sleep_for(kAskAgainPause);
                AskForRecord(type);
                continue;
            case PollReply::BadLength:
                // The field count the check found is kept even though the poll then fails.
                recordFieldCount = static_cast<int16_t>(check.format.channels);
                FailPoll("通信障害(TEST受信文字列長)  エラー", line);
                return;
            case PollReply::Record:
                break;
        }
        // The second digit is stored so that the next poll can tell a repeated second.
        recordFieldCount = static_cast<int16_t>(check.format.channels);
        SetLastSecondDigit(check.secondDigit);
        StoreLine(reply);
        return;
    }
}

}  // namespace

void RunTestPoll() {
    const int16_t type = LinkState.connectionType;
    // Bytes left from an earlier exchange are dropped, so the reply read belongs to this TEST.
    FlushInput(LinkState.DataTerminalPort);
    AskForRecord(type);

    RecordLine previous = TakeLine();
    // The previous record is processed while the terminal prepares its reply. An empty buffer
    // (first poll, or after a failure) is skipped.
    if (previous[0] != '\0') ProcessRecord(previous);

    ReadRecordReply(type);
    if (LinkState.LinkConnected != 0) LinkState.LinkReady = 1;
}

}  // namespace tav

/*
 * Sends a collection command to the data terminal and, inside a transfer dialog, reads its reply
 * line by line. Record lines are shown and kept, and the dialog ends on an E line, on cancel or on
 * repeated read failures. RunCollection then acts on the result: a lost transfer drops the link
 * and hangs up, and a finished one hands the kept lines to the sink and sends CONNECT.
 */
#include "comm/collection_transfer.h"

#include <string_view>

#include "base/text_codec.h"
#include "comm/connection.h"
#include "comm/data_terminal.h"
#include "comm/serial_port.h"
#include "state/link_state.h"

namespace tav {
namespace {

constexpr std::size_t kCollectionLineBytes = 256;
// The fourth failed read ends the transfer as lost; failures add up over the whole transfer and
// are not reset by good reads.
constexpr int kFailedReadLimit = 4;

// A line counts as a record when it has a slash at index 2 or at index 4: "2010/03/15" has one at
// 4, "10/03/15" at 2.
bool IsRecordLine(std::string_view line) {
    return (line.size() > 2 && line[2] == '/') || (line.size() > 4 && line[4] == '/');
}

int StopTransfer(int16_t n) {
    SendLine(n, "STOP");
    return kTransferCancelled;
}

}  // namespace

int TransferLines(int16_t n, const std::atomic<bool>& cancel, const UiServices::ShowLine& show,
                  std::vector<std::string>& lines) {
    // A cancel during the first 2 s of waiting sends STOP at once.
    if (WaitOrCancel(2000, cancel)) return StopTransfer(n);
    int failedReads = 0;
    std::size_t length = 0;  // fixed by the first record line
    for (;;) {
        char buffer[kCollectionLineBytes];
        const int read = ReadLineCr(n, buffer, sizeof buffer);
        // Cancel is checked after every read, so a line that arrives while cancelling is dropped.
        if (cancel) return StopTransfer(n);
        if (read != 0) {
            if (++failedReads == kFailedReadLimit) return kTransferLost;
            continue;
        }
        const std::string_view line(buffer);
        if (line.starts_with('E')) return kTransferDone;
        if (line.starts_with('?') || !IsRecordLine(line)) continue;
        // The first record line fixes the length, and any later line of another length is skipped.
        if (length == 0) length = line.size();
        if (line.size() != length) continue;
        show(Cp932ToUtf8(line));
        lines.emplace_back(line);
    }
}

int RunCollection(const std::string& command, const CollectionSink& sink) {
    const int16_t n = LinkState.DataTerminalPort;
    FlushInput(n);
    SendLine(n, command.c_str());
    std::vector<std::string> lines;
    const int result = Ui().RunTransferDialog(
        kTransferDialogText,
        [n, &lines](const std::atomic<bool>& cancel, const UiServices::ShowLine& show) {
            return TransferLines(n, cancel, show, lines);
        });
    // The link is marked not ready before STOP and the hang-up, and is marked not connected after
    // them.
    if (result == kTransferLost) {
        LinkState.LinkReady = 0;
        SendLine(n, "STOP");
        HangUp();
        LinkState.LinkConnected = 0;
        ShowError("通信障害  エラー");
        return result;
    }
    if (result == kTransferDone) {
        // An empty sink is skipped; a sink that fails still leads to CONNECT below.
        if (sink && !sink(lines)) ShowError("データファイル作成  エラー");
        SendLine(n, "CONNECT");
        Ui().Delay(2000);
    }
    FlushInput(LinkState.DataTerminalPort);
    return result;
}

}  // namespace tav

#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "base/message_services.h"
#include "comm/operator_commands.h"

// The data collection transfer: the terminal sends its stored records line
// by line after a "DATA" command and ends with a line beginning with "E".

namespace tav {

inline constexpr int kTransferDone = 0;
inline constexpr int kTransferLost = 2;
inline constexpr int kTransferCancelled = 27;

inline constexpr const char* kTransferDialogText = "データ回収処理中";

// The worker's part on port n: 0 at the "E" line, 2 at the fourth failed
// read, 27 on cancel ("STOP" sent). Record lines (third or fifth character
// "/", the first one's length) are shown and appended to `lines`.
int TransferLines(int16_t n, const std::atomic<bool>& cancel, const UiServices::ShowLine& show,
                  std::vector<std::string>& lines);

// Sends `command` and runs the transfer in its dialog, then ends the
// exchange as the result asks (files and "CONNECT", or the link dropped
// with "通信障害  エラー"). The caller owns the link.
int RunCollection(const std::string& command, const CollectionSink& sink);

}  // namespace tav

#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The sensor data terminal: its line types, what the link takes from the
// settings, the connect handshake of the connect thread, the modem set-up
// and the record formats of the terminal's TEST replies.

namespace tav {

// Line types (`connectionType`).
inline constexpr int16_t kLinePulseDial = 1;
inline constexpr int16_t kLineToneDial = 2;
inline constexpr int16_t kLineDirect = 3;
inline constexpr int16_t kLineMonitor = 4;

inline bool IsModemLine(int16_t type) { return type == kLinePulseDial || type == kLineToneDial; }

// Results of a connect attempt.
inline constexpr int kConnectDone = 0;
inline constexpr int kConnectFailed = -1;   // a wrong reply
inline constexpr int kConnectNoReply = -2;  // a line did not arrive
inline constexpr int kConnectPortInUse = 6;
inline constexpr int kConnectModemSilent = 7;
inline constexpr int kConnectCancelled = 27;

inline constexpr const char* kConnectDialogText = "通信回線接続中．．．";

// What the link takes from the settings, read once per connect attempt so
// that the worker threads never touch the settings records.
struct LinkSettings {
    int16_t lineType = kLineDirect;
    int16_t terminalPort = 1;  // data logger port index + 1
    uint32_t terminalBaud = 9600;
    int16_t gpsPort = 1;  // GPS port index + 1
    uint32_t gpsBaud = 2400;
    std::string telephone;                       // CP932, trailing blanks removed
    int fullCollectionDays = 5;                  // the legacy dial-up setting (0 read as 5)
    bool oldTerminal = false;                    // "DAY-DATA" and two-digit dates
    std::array<int16_t, 16> measurementModes{};  // channels 13..28
};

LinkSettings ReadLinkSettings();

// Sleeps `milliseconds` in short steps; true (at once) when `cancel` is or
// becomes raised.
bool WaitOrCancel(int milliseconds, const std::atomic<bool>& cancel);

// The modem set-up of the dialled lines on port n: 0, or 27 when cancelled.
int ModemSetup(int16_t n, const std::atomic<bool>& cancel);

// The connect thread's handshake on `DataTerminalPort` for the settings'
// line type: 0, −1 (wrong reply), −2 (no reply) or 27 (cancelled). Line
// type 4 never looks at `cancel`.
int TerminalHandshake(const LinkSettings& settings, const std::atomic<bool>& cancel);

// A TEST reply's record format, chosen by its length before CR: 51 = 7
// channels, 62 = 10, 77 = 12, 87 = 15, 102 = 18, 142 = 26, 189 = 28. Any
// other length selects 12 channels and is not a record.
struct RecordFormat {
    int channels = 12;
    bool known = false;
};
RecordFormat RecordFormatOfLength(std::size_t length);

// What a TEST reply (the text before CR) is to the poll.
enum class PollReply {
    Record,      // a new record of a known format
    Skip,        // begins with "?": read the next line
    SameSecond,  // the seconds digit repeats the last record's: ask again
    NoDate,      // no "/" as third or fifth character
    BadLength,   // not one of the record formats
};
struct PollReplyCheck {
    PollReply kind = PollReply::NoDate;
    RecordFormat format;      // set for Record and BadLength
    char secondDigit = '\0';  // set for Record
};
// The date part starts at the line (two-digit year) or two characters in
// (four-digit year); its 17th character is the units digit of the seconds.
PollReplyCheck CheckPollReply(std::string_view line, char lastSecondDigit);

// The units digit of the seconds of the last accepted TEST reply ('\0'
// before the first).
char LastSecondDigit();
void SetLastSecondDigit(char digit);

}  // namespace tav

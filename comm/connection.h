#pragma once

// The instrument link: connect and disconnect, the data terminal's TEST poll
// and operator commands, and the link ownership through `LinkBusy` and
// `LinkReady`.
//
// The link's worker threads (the acquisition thread, the TEST poll thread)
// are joinable and are joined by Disconnect; none outlives the link.

namespace tav {

inline constexpr const char* kGpsFailedText =
    "GPSの接続に失敗しました。\r\n通信ポートを確認してください。";
inline constexpr const char* kLinkQuestionText = "  よろしいですか ？ ";

// The connect sequence; nothing when `LinkConnected` is set. Line types
// outside 1..4 are refused with "回線接続  エラー".
void Connect();
// Lowers `LinkReady`, ends the link's threads, clears the value history,
// hangs up and clears `LinkConnected`.
void Disconnect();
// Closes the terminal and GPS ports with their goodbyes; both port numbers
// become −1.
void HangUp();
// Each cycle tick: starts a TEST poll when the link is ready and not busy.
void StartPollIfReady();
// 0 when the caller owns the link, −1 otherwise (not connected, the link
// dropped while waiting, or No to "  よろしいですか ？ " when `ask`).
int AcquireLink(bool ask);
// Gives the link back. While the acquisition thread runs (line type 4) the
// line and `LinkBusy` stay with it.
void ReleaseLink();

// One connect attempt (ports, connect dialog, handshake): 0, −1, −2, 6 or 27.
int ConnectAttempt();
// After a failed poll: hangs up and tries again until connected (0) or
// cancelled (27, `LinkConnected` cleared).
int Reconnect();
// Waits for a running TEST poll thread to end.
void JoinPollThread();

// The live link leaves the data terminal's port closed (`DataTerminalPort`
// −1), as the vehicle system has none. With opening on, a connect attempt
// opens it (a simulated or bench terminal); a port that does not open gives
// result 6. Off at start.
void SetTerminalPortOpening(bool open);

}  // namespace tav

#pragma once

// The instrument link: connect and disconnect, the data terminal's TEST poll
// and operator commands, and the link ownership through `LinkBusy` and
// `LinkReady`.

namespace tav {

void Connect();
void Disconnect();
void HangUp();
void StartPollIfReady();
// 0 when the caller owns the link, −1 otherwise.
int AcquireLink(bool ask);
void ReleaseLink();

}  // namespace tav

#include "comm/connection.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "base/message_services.h"
#include "comm/acquisition.h"
#include "comm/data_terminal.h"
#include "comm/live_values_reset.h"
#include "comm/position_unit.h"
#include "comm/serial_port.h"
#include "comm/test_poll.h"
#include "state/link_state.h"
#include "state/live_data.h"

namespace tav {
namespace {

std::atomic<bool> openTerminalPort{false};

// True from the start of a type 4 acquisition thread to its end: the thread
// owns `LinkBusy` and the line for that whole time.
std::atomic<bool> acquisitionRunning{false};

// The link's threads. Started and joined by the user-interface thread (the
// poll thread also by a test's thread), never by the threads themselves.
// Whatever is still there when the program ends (a poll after a failed
// connect, which no Disconnect follows) is joined then rather than left to
// std::terminate.
struct LinkThreads {
    std::thread acquisition;
    std::thread poll;
    ~LinkThreads() {
        LinkState.LinkReady = 0;
        if (poll.joinable()) poll.join();
        if (acquisition.joinable()) acquisition.join();
    }
};
std::mutex threadsMutex;
LinkThreads threads;

void SleepMs(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void RaiseCurrentThreadPriority() {
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    (void)::setpriority(PRIO_PROCESS, tid, -2);  // refused without the right: stays normal
}

void ClearLineBuffer() {
    std::lock_guard lock(LiveData.mutex);
    LiveData.lineBuffer.fill('\0');
}

// Ends the acquisition and poll threads: lowers `LinkReady` and joins them.
void EndLinkThreads() {
    LinkState.LinkReady = 0;
    JoinPollThread();
    std::thread acquisition;
    {
        std::lock_guard lock(threadsMutex);
        acquisition = std::move(threads.acquisition);
    }
    if (acquisition.joinable()) acquisition.join();
    // The acquisition thread raises `LinkReady` again on its way out while
    // the link is still connected.
    LinkState.LinkReady = 0;
}

// Raises `LinkReady`; the vehicle line (type 4) also starts its acquisition
// thread, the other lines have none.
void StartAcquisitionThread(int16_t type) {
    acquisitionRunning = type == kLineMonitor;
    if (type == kLineMonitor) LinkState.LinkBusy = 1;  // before `LinkReady`: no poll beside it
    LinkState.LinkReady = 1;
    if (type != kLineMonitor) return;
    std::lock_guard lock(threadsMutex);
    threads.acquisition = std::thread([] {
        RaiseCurrentThreadPriority();
        AcquisitionThread();
        acquisitionRunning = false;
    });
}

void ShowConnectFailure(int result) {
    switch (result) {
        case kConnectFailed:
            ShowError("回線接続  エラー");
            break;
        case kConnectPortInUse:
            ShowError("通信ポート使用中");
            break;
        case kConnectModemSilent:
            ShowError("モデム応答なし");
            break;
        default:
            break;
    }
}

// The terminal's port: closed on the live link, opened on request.
int PrepareTerminalPort(const LinkSettings& settings) {
    SetPendingBaudRate(settings.terminalBaud);
    SetPendingFlowControl(kFlowRtsCts);
    if (!openTerminalPort) {
        LinkState.DataTerminalPort = -1;
        return kConnectDone;
    }
    const int16_t n = settings.terminalPort;
    if (OpenPort(n) == 0) {
        ClosePort(n);
        LinkState.DataTerminalPort = -1;
        return kConnectPortInUse;
    }
    LinkState.DataTerminalPort = n;
    return kConnectDone;
}

void OpenGpsPort(const LinkSettings& settings) {
    const int16_t n = settings.gpsPort;
    LinkState.GpsPort = n;
    SetPendingBaudRate(settings.gpsBaud);
    SetPendingFlowControl(0);
    if (OpenPort(n) != 0) return;
    ClosePort(n);
    LinkState.GpsPort = -1;
    Ui().ShowBox(kGpsFailedText, "", BoxIcon::Exclamation);
}

// The connect thread: a short settling time, then the handshake. A cancel
// request during the settling time ends the dialled and direct lines at once.
int ConnectThread(const LinkSettings& settings, const std::atomic<bool>& cancel) {
    if (settings.lineType == kLineMonitor) {
        SleepMs(1000);
    } else if (WaitOrCancel(1000, cancel)) {
        return kConnectCancelled;
    }
    return TerminalHandshake(settings, cancel);
}

}  // namespace

void SetTerminalPortOpening(bool open) { openTerminalPort = open; }

int ConnectAttempt() {
    const LinkSettings settings = ReadLinkSettings();
    const int terminal = PrepareTerminalPort(settings);
    if (terminal != kConnectDone) return terminal;
    OpenGpsPort(settings);
    return Ui().RunConnectDialog(kConnectDialogText, [settings](const std::atomic<bool>& cancel) {
        return ConnectThread(settings, cancel);
    });
}

void Connect() {
    if (LinkState.LinkConnected != 0) return;
    const int16_t type = LinkState.connectionType;
    if (type < kLinePulseDial || type > kLineMonitor) {
        ShowError("回線接続  エラー");
        return;
    }
    EndLinkThreads();    // what a failed connect may have left
    ForgetLiveValues();  // a unit that never answers records blanks, not old values

    int result = ConnectAttempt();
    if (result == kConnectFailed) {
        HangUp();
        result = ConnectAttempt();
    }
    if (result == kConnectDone) {
        FlushInput(LinkState.DataTerminalPort);
        LinkState.LinkConnected = 1;
        ClearLineBuffer();
        ClearHistory();
    } else {
        if (result != kConnectPortInUse) HangUp();
        ShowConnectFailure(result);
        if (result == kConnectCancelled) return;
    }
    StartAcquisitionThread(type);
}

void Disconnect() {
    EndLinkThreads();
    ClearHistory();
    HangUp();
    LinkState.LinkConnected = 0;
}

void HangUp() {
    OpenMessageWindow("  回線切断中  ");
    const int16_t terminal = LinkState.DataTerminalPort;
    if (terminal > 0) {
        if (IsModemLine(LinkState.connectionType)) {
            FlushInput(terminal);
            SleepMs(1000);
            for (int i = 0; i < 3; ++i) {
                if (i > 0) SleepMs(50);
                SendText(terminal, "+");
            }
            SleepMs(1000);
            SendLine(terminal, "ATH0");
            SleepMs(3000);
            SendLine(terminal, "ATZ");
            SleepMs(2000);
            SendLine(terminal, "ATS0=2");
        } else {
            SendLine(terminal, "+");
            SleepMs(1000);
            FlushInput(terminal);
        }
        ClosePort(terminal);
        LinkState.DataTerminalPort = -1;
    }
    const int16_t gps = LinkState.GpsPort;
    if (gps > 0) {
        SendStopFrame();
        SleepMs(1000);
        ClosePort(gps);
        LinkState.GpsPort = -1;
    }
    CloseMessageWindow();
}

void StartPollIfReady() {
    if (LinkState.LinkBusy != 0) return;
    int16_t ready = 1;
    if (!LinkState.LinkReady.compare_exchange_strong(ready, 0)) return;
    JoinPollThread();  // the previous poll raised `LinkReady` as its last step
    std::lock_guard lock(threadsMutex);
    threads.poll = std::thread(RunTestPoll);
}

void JoinPollThread() {
    std::thread poll;
    {
        std::lock_guard lock(threadsMutex);
        poll = std::move(threads.poll);
    }
    if (poll.joinable()) poll.join();
}

int AcquireLink(bool ask) {
    if (LinkState.LinkConnected == 0) return -1;
    LinkState.LinkBusy = 1;
    Ui().Delay(1000);
    // A running poll raises `LinkReady` when it ends; a poll whose reconnect
    // was cancelled clears `LinkConnected` instead.
    while (LinkState.LinkReady == 0) {
        if (LinkState.LinkConnected == 0) {
            ReleaseLink();
            return -1;
        }
        SleepMs(10);
    }
    if (ask && Confirm(kLinkQuestionText) != kConfirmOk) {
        ReleaseLink();
        return -1;
    }
    return 0;
}

void ReleaseLink() {
    if (acquisitionRunning) return;  // the acquisition thread owns the line and `LinkBusy`
    ClearLineBuffer();
    LinkState.LinkBusy = 0;
}

int Reconnect() {
    HangUp();
    for (;;) {
        SleepMs(1000);
        const int result = ConnectAttempt();
        if (result == kConnectDone) return kConnectDone;
        if (result != kConnectPortInUse) HangUp();
        if (result == kConnectCancelled) {
            LinkState.LinkConnected = 0;
            return kConnectCancelled;
        }
    }
}

}  // namespace tav

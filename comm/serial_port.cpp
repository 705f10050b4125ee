#include "comm/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "base/error_log.h"
#include "base/file_io.h"
#include "comm/line_settings.h"
#include "comm/port_map.h"
#include "state/program_folder.h"

namespace tav {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Time-outs of every port: a read gives up when no byte arrives for 1 s
// after the last one, or after 1 s per byte plus 1 s in all; a write after
// 1 s per byte plus 1 s. A one-byte read therefore waits at most 2 s.
constexpr milliseconds kReadInterval{1000};
constexpr milliseconds kPerByte{1000};
constexpr milliseconds kTotalConstant{1000};
constexpr std::size_t kMaxTimedBytes = 1'000'000;  // keeps the total time-out finite

constexpr std::size_t kFlushChunk = 256;

constexpr uint32_t kBaudRates[] = {2400, 4800, 9600, 14400, 19200, 38400, 56000, 128000, 256000};

// One open port. The table and every operation in progress share it, so a
// close on one thread never pulls the descriptor from under a read on
// another: the close wakes the reader, and the device is closed when the
// last user lets go.
struct PortRecord {
    std::atomic<int> fd{-1};
    int wakeFd = -1;  // becomes readable when the port is closed
    uint8_t portNumber = 1;
    std::atomic<int32_t> connected{0};
    // The device went away: it hung up, or reads or status requests fail
    // with EIO or ENODEV (a USB adapter unplugged).
    std::atomic<bool> gone{false};
    LineSettings line;

    // Bytes read from the device ahead of the reader: one read() takes what
    // has arrived, and the byte-at-a-time reads of frames and lines are
    // served from here. Touched only by the port's one reader; the count is
    // atomic so that PendingInput may ask from anywhere.
    std::array<uint8_t, 512> ahead{};
    std::size_t aheadBegin = 0;
    std::size_t aheadEnd = 0;
    std::atomic<int> aheadCount{0};

    ~PortRecord() {
        const int device = fd.exchange(-1);
        if (device >= 0) close(device);
        if (wakeFd >= 0) close(wakeFd);
    }
};

std::mutex tableMutex;
std::array<std::shared_ptr<PortRecord>, kPortSlots> portTable;
std::array<LineSettings, kPortSlots> lastSettings;  // of each slot's last open

std::atomic<uint32_t> pendingBaud{9600};
std::atomic<uint8_t> pendingFlow{kFlowRtsCts};

bool InTable(int16_t n) { return n >= 1 && n < kPortSlots; }

std::shared_ptr<PortRecord> FindRecord(int16_t n) {
    if (!InTable(n)) return nullptr;
    std::lock_guard lock(tableMutex);
    return portTable[n];
}

// The record of a port that is open and set up, or null.
std::shared_ptr<PortRecord> OpenRecord(int16_t n) {
    auto rec = FindRecord(n);
    if (rec == nullptr || rec->connected.load() == 0) return nullptr;
    return rec;
}

void LogCode(const char* format, int code) {
    char text[64];
    std::snprintf(text, sizeof text, format, code);
    LogError(text);
}

void SetModemLine(int fd, int line, bool raised) {
    // A pseudo-terminal has no modem lines; their absence is not an error.
    ioctl(fd, raised ? TIOCMBIS : TIOCMBIC, &line);
}

int PollTimeout(Clock::time_point now, Clock::time_point deadline) {
    const auto left = std::chrono::ceil<milliseconds>(deadline - now).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

// Waits for `events` on the device or the close signal. True when the
// device is ready; false on time-out, close, hang-up or error.
bool DeviceError(int error) { return error == EIO || error == ENODEV || error == ENXIO; }

bool WaitForDevice(PortRecord& rec, int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto now = Clock::now();
        if (now >= deadline) return false;
        pollfd fds[2] = {{fd, events, 0}, {rec.wakeFd, POLLIN, 0}};
        const int rc = poll(fds, 2, PollTimeout(now, deadline));
        if (rc < 0 && errno == EINTR) continue;
        if (rc <= 0) return false;
        if (fds[1].revents != 0 || rec.connected.load() == 0) return false;
        if (fds[0].revents & events) return true;
        rec.gone = true;  // POLLHUP, POLLERR, POLLNVAL without data
        return false;
    }
}

// Moves up to `count` bytes read ahead into the buffer.
std::size_t TakeAhead(PortRecord& rec, uint8_t* buffer, std::size_t count) {
    const std::size_t n = std::min(count, rec.aheadEnd - rec.aheadBegin);
    std::memcpy(buffer, rec.ahead.data() + rec.aheadBegin, n);
    rec.aheadBegin += n;
    rec.aheadCount.store(static_cast<int>(rec.aheadEnd - rec.aheadBegin));
    return n;
}

int ReadBytes(PortRecord& rec, uint8_t* buffer, std::size_t count) {
    const int fd = rec.fd.load();
    if (fd < 0) return 0;
    std::size_t got = TakeAhead(rec, buffer, count);
    const auto start = Clock::now();
    const auto total =
        start + kPerByte * static_cast<long>(std::min(count, kMaxTimedBytes)) + kTotalConstant;
    auto deadline = total;
    while (got < count) {
        if (!WaitForDevice(rec, fd, POLLIN, deadline)) break;
        const ssize_t r = read(fd, rec.ahead.data(), rec.ahead.size());
        if (r > 0) {
            rec.aheadBegin = 0;
            rec.aheadEnd = static_cast<std::size_t>(r);
            got += TakeAhead(rec, buffer + got, count - got);
            deadline = std::min(total, Clock::now() + kReadInterval);
        } else if (r < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        } else {
            // End of input (the far end hung up) or a device error.
            if (r == 0 || DeviceError(errno)) rec.gone = true;
            break;
        }
    }
    return static_cast<int>(std::min<std::size_t>(got, 0x7FFFFFFF));
}

int WriteBytes(PortRecord& rec, const uint8_t* bytes, std::size_t count) {
    const int fd = rec.fd.load();
    if (fd < 0) return 0;
    const auto deadline = Clock::now() +
                          kPerByte * static_cast<long>(std::min(count, kMaxTimedBytes)) +
                          kTotalConstant;
    std::size_t done = 0;
    while (done < count) {
        const ssize_t r = write(fd, bytes + done, count - done);
        if (r > 0) {
            done += static_cast<std::size_t>(r);
        } else if (r < 0 && errno == EINTR) {
            continue;
        } else if (r < 0 && errno == EAGAIN) {
            if (!WaitForDevice(rec, fd, POLLOUT, deadline)) break;
        } else {
            break;
        }
    }
    return done == count ? 1 : 0;
}

int WriteString(int16_t n, std::string text) { return WritePort(n, text.data(), text.size()); }

}  // namespace

void SetPendingBaudRate(uint32_t baud) { pendingBaud.store(baud); }

void SetPendingFlowControl(uint8_t flow) { pendingFlow.store(flow); }

uint32_t BaudRateOfIndex(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kBaudRates))) return 0;
    return kBaudRates[index];
}

namespace {

std::string PortMapText() {
    const std::string mapFile = ProgramFolder.path.empty()
                                    ? std::string(kPortMapName)
                                    : ProgramFolder.path + "/" + kPortMapName;
    std::string text;
    if (!ReadWholeFile(mapFile, text)) text.clear();
    return text;
}

std::string DevicePathIn(const std::string& mapText, int16_t n) {
    std::string path = MappedDevicePath(mapText, n);
    return path.empty() ? DefaultDevicePath(n) : path;
}

void LogUnreadableMapLines(const std::string& mapText) {
    for (int line : UnreadablePortMapLines(mapText)) {
        char text[64];
        std::snprintf(text, sizeof text, "%s %d行目を読めません", kPortMapName, line);
        LogError(text);
    }
}

// Opens port n with `settings`; `loud` logs what fails (and the lines of
// devices.txt that are not understood).
int OpenWith(int16_t n, const LineSettings& settings, bool loud) {
    if (n <= 0) return 0;  // "no port"

    auto rec = std::make_shared<PortRecord>();
    rec->portNumber = static_cast<uint8_t>(n);
    rec->line = settings;
    rec->wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    {
        std::lock_guard lock(tableMutex);
        if (!InTable(n) || portTable[n] != nullptr || rec->wakeFd < 0) {
            rec.reset();
        } else {
            portTable[n] = rec;
        }
    }
    if (rec == nullptr) {
        if (loud) LogError("npTTYInfo Create Error!!  ");
        return 0;
    }

    const std::string mapText = PortMapText();
    if (loud) LogUnreadableMapLines(mapText);
    const std::string path = DevicePathIn(mapText, n);
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    int openError = fd < 0 ? errno : 0;
    if (fd >= 0 && (!isatty(fd) || ioctl(fd, TIOCEXCL) != 0)) {
        openError = errno == 0 ? ENOTTY : errno;
        close(fd);
        fd = -1;
    }
    if (fd < 0) {
        if (loud) {
            LogCode("COM CreateFile ERROR(%d)", openError);
            LogError(path);  // the device that was tried
        }
        ClosePort(n);
        return 0;
    }
    rec->fd.store(fd);
    tcflush(fd, TCIOFLUSH);

    const int setupError = ApplyLineSettings(fd, rec->line);
    if (setupError != 0) {
        rec->connected.store(0);
        close(rec->fd.exchange(-1));
        if (loud) LogCode("SetupConnection ERROR(%d)", setupError);
        return 0;
    }
    rec->connected.store(1);
    SetModemLine(fd, TIOCM_DTR, true);
    if (!(rec->line.flow & kFlowRtsCts)) SetModemLine(fd, TIOCM_RTS, true);
    {
        std::lock_guard lock(tableMutex);
        lastSettings[n] = rec->line;
    }
    return 1;
}

}  // namespace

std::string PortDevicePath(int16_t n) { return DevicePathIn(PortMapText(), n); }

int OpenPort(int16_t n) {
    LineSettings settings;
    settings.baud = pendingBaud.load();
    settings.flow = pendingFlow.load();
    return OpenWith(n, settings, true);
}

int ReopenPort(int16_t n) {
    if (!InTable(n)) return 0;
    LineSettings settings;
    {
        std::lock_guard lock(tableMutex);
        settings = lastSettings[n];
    }
    if (OpenWith(n, settings, false) == 1) return 1;
    ClosePort(n);
    return 0;
}

bool PortDeviceGone(int16_t n) {
    auto rec = OpenRecord(n);
    if (rec == nullptr) return false;
    if (rec->gone) return true;
    const int fd = rec->fd.load();
    pollfd p{fd, 0, 0};  // hang-up and errors are reported without asking
    if (fd >= 0 && poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        rec->gone = true;
    }
    return rec->gone;
}

int SetupConnection(int16_t n) {
    auto rec = FindRecord(n);
    if (rec == nullptr) return 0;
    const int fd = rec->fd.load();
    if (fd < 0) return 0;
    return ApplyLineSettings(fd, rec->line) == 0 ? 1 : 0;
}

int ClosePort(int16_t n) {
    std::shared_ptr<PortRecord> rec;
    if (InTable(n)) {
        std::lock_guard lock(tableMutex);
        rec = std::move(portTable[n]);
    }
    if (rec == nullptr) return 0;
    rec->connected.store(0);
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t w = write(rec->wakeFd, &one, sizeof one);
    const int fd = rec->fd.load();
    if (fd >= 0) {
        SetModemLine(fd, TIOCM_DTR, false);
        SetModemLine(fd, TIOCM_RTS, false);
        tcflush(fd, TCIOFLUSH);
    }
    return 1;  // the device closes with the last operation still using it
}

int ReadPort(int16_t n, void* buffer, std::size_t count) {
    if (count == 0 || buffer == nullptr) return 0;
    auto rec = OpenRecord(n);
    if (rec == nullptr) return 0;
    return ReadBytes(*rec, static_cast<uint8_t*>(buffer), count);
}

int WritePort(int16_t n, const void* bytes, std::size_t count) {
    if (bytes == nullptr && count != 0) return 0;
    auto rec = OpenRecord(n);
    if (rec == nullptr) return 0;
    return WriteBytes(*rec, static_cast<const uint8_t*>(bytes), count);
}

int PendingInput(int16_t n) {
    auto rec = OpenRecord(n);
    if (rec == nullptr) return 0;
    const int fd = rec->fd.load();
    int waiting = 0;
    if (fd >= 0 && ioctl(fd, FIONREAD, &waiting) != 0) {
        if (DeviceError(errno)) rec->gone = true;
        waiting = 0;
    }
    if (fd < 0 || waiting < 0) waiting = 0;
    waiting += rec->aheadCount.load();
    return std::min(waiting, 0xFFFF);
}

void FlushInput(int16_t n) {
    uint8_t scratch[kFlushChunk];
    for (;;) {
        const int waiting = PendingInput(n);
        if (waiting <= 0) return;
        const std::size_t chunk =
            std::min<std::size_t>(static_cast<std::size_t>(waiting), kFlushChunk);
        if (ReadPort(n, scratch, chunk) <= 0) return;
    }
}

int SendText(int16_t n, const char* text) {
    if (text == nullptr) return 0;
    return WritePort(n, text, std::strlen(text));
}

int SendLine(int16_t n, const char* text) {
    if (text == nullptr) return 0;
    return WriteString(n, std::string(text) + '\r');
}

int SendLineCrLf(int16_t n, const char* text) {
    if (text == nullptr) return 0;
    return WriteString(n, std::string(text) + "\r\n");
}

int ReadLineCr(int16_t n, char* buffer, std::size_t capacity) {
    auto rec = OpenRecord(n);
    if (rec == nullptr || buffer == nullptr) return -2;
    std::size_t stored = 0;
    while (stored < capacity) {
        uint8_t byte = 0;
        if (ReadBytes(*rec, &byte, 1) != 1) return -2;
        if (byte == '\n') continue;
        if (byte == '\r') {
            buffer[stored] = '\0';
            return 0;
        }
        buffer[stored++] = static_cast<char>(byte);
    }
    return -1;
}

void WaitSeconds(int seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::seconds(seconds));
}

bool IsPortOpen(int16_t n) { return OpenRecord(n) != nullptr; }

uint32_t DeviceBaudRate(int16_t n) {
    auto rec = OpenRecord(n);
    if (rec == nullptr) return 0;
    const int fd = rec->fd.load();
    return fd < 0 ? 0 : DeviceSpeed(fd);
}

}  // namespace tav

/*
 * Records a fatal signal in CRASH.LOG and reports it at the next start. InstallCrashHandler opens
 * the file and keeps its descriptor in crashFd. OnCrash writes to that descriptor through Put and
 * PutNumber using raw write calls only. ReportRecordedCrash later finds the last kHeader line,
 * renames the file and logs the signal, so the header text written and searched for must stay the
 * same.
 */
#include "shell/crash_handler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "base/error_log.h"

namespace tav {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr const char* kHeader = "*** Tavrin crash: ";

// Shared by the installer and the handler: it is −1 until InstallCrashHandler succeeds, and the
// handler is installed only after it is set.
int crashFd = -1;

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        default:
            return "SIGNAL";
    }
}

// Signal-safe output: no allocation, no stdio.
void Put(const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t n = write(crashFd, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

void PutNumber(long long value) {
    char digits[24];
    int i = sizeof digits - 1;
    digits[i] = '\0';
    bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the most negative value representable. For example,
    // −42 gives v = 42, then the digits "2" and "4", then the sign, printing "-42".
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value)
                                    : static_cast<unsigned long long>(value);
    do {
        digits[--i] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0 && i > 1);
    if (negative) digits[--i] = '-';
    Put(digits + i);
}

void OnCrash(int sig, siginfo_t* info, void*) {
    // errno is saved here and restored before the raise, so the calls below leave it as the
    // interrupted code had it.
    const int saved = errno;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    Put(kHeader);
    Put(SignalName(sig));
    Put(" signal ");
    PutNumber(sig);
    Put(" address 0x");
    char hex[2 * sizeof(void*) + 1];
    auto address = reinterpret_cast<uintptr_t>(info != nullptr ? info->si_addr : nullptr);
    // Fills every hex slot from the right, so the address is printed zero-padded to the full
    // pointer width, which is 16 digits on a 64-bit system.
    for (int i = static_cast<int>(sizeof hex) - 2; i >= 0; --i) {
        hex[i] = "0123456789abcdef"[address & 0xf];
        address >>= 4;
    }
    hex[sizeof hex - 1] = '\0';
    Put(hex);
    Put(" time ");
    PutNumber(static_cast<long long>(now.tv_sec));
    Put(" pid ");
    PutNumber(getpid());
    Put("\n");
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, crashFd);
    Put("*** end\n");
    fsync(crashFd);
    errno = saved;
    // The handler was installed with SA_RESETHAND: the signal raised again
    // takes its default course (a fault re-raises itself on return as well).
    raise(sig);
}

}  // namespace

bool InstallCrashHandler(const std::string& folder) {
    const std::string path = folder + "/" + kCrashLogName;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A second install closes the earlier descriptor and replaces it.
    if (crashFd >= 0) close(crashFd);
    crashFd = fd;

    // backtrace loads its unwinder on first use, which allocates: do it now.
    void* warm[4];
    backtrace(warm, 4);

    // Static so the stack outlives this call; SA_ONSTACK below makes the handler run on it.
    static char alternateStack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = OnCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
    for (int sig : kSignals) sigaction(sig, &action, nullptr);
    return true;
}

std::string ReportRecordedCrash(const std::string& folder) {
    const std::string path = folder + "/" + kCrashLogName;
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string line;
    std::string signal;
    while (std::getline(in, line)) {
        if (line.rfind(kHeader, 0) == 0) {
            std::istringstream words(line.substr(std::strlen(kHeader)));
            // Takes the first word after the header, for example SIGSEGV from a line that goes on
            // with "signal 11 address 0x…".
            words >> signal;  // the last crash of the file counts
        }
    }
    in.close();
    if (signal.empty()) return {};
    const std::string old = folder + "/" + kCrashOldName;
    std::rename(path.c_str(), old.c_str());
    LogError("前回異常終了: " + signal + " (" + kCrashOldName + ")");
    return signal;
}

}  // namespace tav

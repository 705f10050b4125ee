/*
 * Opens a pseudo-terminal pair in raw mode with close-on-exec on both ends, keeping the
 * instrument's end for use and holding the program's end open; Reopen and the destructor close
 * both, HangUp only the instrument's.
 */
#include "sim/pty.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace tav::sim {

PtyPair::PtyPair() { Open(); }

bool PtyPair::Reopen() {
    HangUp();
    if (keepOpenFd_ >= 0) close(keepOpenFd_);
    keepOpenFd_ = -1;
    devicePath_.clear();
    Open();
    return ok();
}

void PtyPair::Open() {
    int instrument = -1;
    int program = -1;
    char name[256] = {};
    // On failure both descriptors stay -1, so ok() is false and the device path stays empty.
    if (openpty(&instrument, &program, name, nullptr, nullptr) != 0) return;
    termios tio{};
    if (tcgetattr(instrument, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(instrument, TCSANOW, &tio);
    }
    if (tcgetattr(program, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(program, TCSANOW, &tio);
    }
    fcntl(instrument, F_SETFD, FD_CLOEXEC);
    fcntl(program, F_SETFD, FD_CLOEXEC);
    instrumentFd_ = instrument;
    keepOpenFd_ = program;
    devicePath_ = name;
}

PtyPair::~PtyPair() {
    HangUp();
    if (keepOpenFd_ >= 0) close(keepOpenFd_);
}

void PtyPair::HangUp() {
    if (instrumentFd_ >= 0) close(instrumentFd_);
    instrumentFd_ = -1;
}

}  // namespace tav::sim

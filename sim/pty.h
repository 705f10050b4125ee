#pragma once

#include <string>

// A pseudo-terminal pair: the program opens the device path like a serial
// port, the simulated instrument reads and writes the other end.

namespace tav::sim {

class PtyPair {
  public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return instrumentFd_ >= 0; }
    // The end the program opens.
    const std::string& devicePath() const { return devicePath_; }
    // The instrument's end (raw mode, blocking).
    int instrumentFd() const { return instrumentFd_; }
    // Closes the instrument's end: the program sees a hang-up.
    void HangUp();
    // Closes both ends and opens a new pair (a new device path), as when a
    // USB adapter is unplugged and plugged in again. False when no new pair
    // could be opened.
    bool Reopen();

  private:
    void Open();

    int instrumentFd_ = -1;
    int keepOpenFd_ = -1;  // the program's end, held so the pair outlives a close by the program
    std::string devicePath_;
};

}  // namespace tav::sim

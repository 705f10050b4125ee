#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/pty.h"

// A simulated sensor data terminal (with the modem in front of it) on the
// instrument end of a pseudo-terminal. It reads CR-terminated commands and
// answers with CR LF-terminated lines:
//
//   "CONNECT", "ATDP…", "ATDT…"  → "READY"
//   "TEST"                       → a record line stamped with the local time
//   "FAN ON", "FAN OFF", "SET=…", "CLEAR", "DATE=…", "TIME=…", "AT…" → "OK"
//   "DATA n", "DAY-DATA"         → one record line per hour of the last n
//                                  hours (24 for DAY-DATA), then "E"
//   "+", "STOP"                  → nothing; "+++" before a command is the
//                                  modem's escape and is dropped
//   anything else                → "???"
//
// Replies can be scripted per command: the next time a command starting
// with the given text arrives, the queued lines are sent instead.
//
//   sim::PtyPair pty;
//   sim::TerminalSim terminal(pty);
//   terminal.Start();
//   ...
//   terminal.Stop();

namespace tav::sim {

class TerminalSim {
  public:
    explicit TerminalSim(PtyPair& pty);
    ~TerminalSim();
    TerminalSim(const TerminalSim&) = delete;
    TerminalSim& operator=(const TerminalSim&) = delete;

    void Start();
    // Ends the thread; the pty stays open. Call before PtyPair::HangUp.
    void Stop();

    // Length of the generated record lines before CR: 51, 62, 77 (the
    // default), 87, 102, 142 or 189.
    void SetRecordLength(std::size_t length);
    // Stamps with a two-digit year (the old terminal); the line keeps its length.
    void SetTwoDigitYear(bool twoDigit);
    // The next command that starts with `command` is answered with `lines`
    // (each sent with CR LF; an empty list sends nothing). Several scripts for
    // the same command are used in order.
    void Script(const std::string& command, std::vector<std::string> lines);

    // The commands received so far, without their CR.
    std::vector<std::string> Received() const;
    // How many received commands start with `prefix`.
    int CountReceived(const std::string& prefix) const;

    // A record line of `length` characters stamped "YYYY/MM/DD hh:mm:ss,"
    // (or with a two-digit year); the fields are numbers.
    static std::string RecordLine(const std::string& stamp, std::size_t length);

  private:
    void Run();
    void Answer(std::string command);
    void SendLine(const std::string& line);
    std::string Stamp(long secondsBack) const;

    int fd_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::size_t recordLength_ = 77;
    bool twoDigitYear_ = false;
    std::map<std::string, std::deque<std::vector<std::string>>> scripts_;
    std::vector<std::string> received_;
};

}  // namespace tav::sim

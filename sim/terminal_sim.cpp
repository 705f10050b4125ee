/*
 * Plays a line-oriented instrument on the instrument end of a pseudo-terminal. Start runs a thread
 * that polls the descriptor and gathers characters up to each carriage return, dropping line
 * feeds. Each command goes to Answer, which records it and takes the first queued scripted reply
 * whose prefix matches, or else builds a built-in reply. SendLine writes each reply line with
 * CRLF. Settings, scripts and the received list are shared with the caller under mutex_, and stop_
 * ends both the read loop and a pending write.
 */
#include "sim/terminal_sim.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace tav::sim {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// 62 days of hourly records: a DATA request is clamped to 1488 hours.
constexpr long kMaxCollectionHours = 24 * 62;

}  // namespace

TerminalSim::TerminalSim(PtyPair& pty) : fd_(pty.instrumentFd()) {}

TerminalSim::~TerminalSim() { Stop(); }

void TerminalSim::Start() {
    // A second Start while the thread runs, or a pair that failed to open, does nothing.
    if (thread_.joinable() || fd_ < 0) return;
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
}

void TerminalSim::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void TerminalSim::SetRecordLength(std::size_t length) {
    std::lock_guard lock(mutex_);
    recordLength_ = length;
}

void TerminalSim::SetTwoDigitYear(bool twoDigit) {
    std::lock_guard lock(mutex_);
    twoDigitYear_ = twoDigit;
}

void TerminalSim::Script(const std::string& command, std::vector<std::string> lines) {
    std::lock_guard lock(mutex_);
    scripts_[command].push_back(std::move(lines));
}

std::vector<std::string> TerminalSim::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

int TerminalSim::CountReceived(const std::string& prefix) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const auto& command : received_) count += StartsWith(command, prefix) ? 1 : 0;
    return count;
}

std::string TerminalSim::RecordLine(const std::string& stamp, std::size_t length) {
    std::string line = stamp;
    int value = 0;
    // Each field is 7 characters ("%6.1f,") and is added while it fits; the values cycle 10.0,
    // 10.5 … 24.5.
    while (line.size() + 7 <= length) {
        char field[16];
        std::snprintf(field, sizeof field, "%6.1f,", 10.0 + (value++ % 30) * 0.5);
        line += field;
    }
    if (line.size() < length) {
        // The last field fills the rest of the line: a right-aligned digit.
        line.append(length - line.size() - 1, ' ');
        line += '1';
    }
    // With length 30 and a 20-character four-digit-year stamp, one field brings the line to 27,
    // then two spaces and '1' bring it to 30; resize also cuts a stamp longer than the length.
    line.resize(length);
    return line;
}

std::string TerminalSim::Stamp(long secondsBack) const {
    std::time_t t = std::time(nullptr) - secondsBack;
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[64];
    if (twoDigitYear_) {
        std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d,", tm.tm_year % 100,
                      tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    } else {
        std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d,", tm.tm_year + 1900,
                      tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    }
    return text;
}

void TerminalSim::Run() {
    std::string pending;
    while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        int ready = poll(&p, 1, 50);
        // A timeout or an error just polls again, so stop_ is checked about every 50 ms while
        // nothing arrives.
        if (ready <= 0) continue;
        if ((p.revents & POLLIN) == 0) {
            // The program's end went away: wait for it without spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        char bytes[256];
        ssize_t n = read(fd_, bytes, sizeof bytes);
        if (n <= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        for (ssize_t i = 0; i < n; ++i) {
            char c = bytes[i];
            if (c == '\n') continue;
            if (c != '\r') {
                pending += c;
                continue;
            }
            // pending is moved out and then cleared, so it is empty for the next command whatever
            // the move left in it.
            Answer(std::move(pending));
            pending.clear();
        }
    }
}

void TerminalSim::Answer(std::string command) {
    while (StartsWith(command, "+++")) command.erase(0, 3);  // the modem's escape
    std::vector<std::string> lines;
    bool scripted = false;
    {
        std::lock_guard lock(mutex_);
        received_.push_back(command);
        // The first prefix in scripts_' iteration order that has a queued reply wins, and each
        // scripted reply is used once.
        for (auto& [prefix, queue] : scripts_) {
            if (!queue.empty() && StartsWith(command, prefix)) {
                lines = std::move(queue.front());
                queue.pop_front();
                scripted = true;
                break;
            }
        }
    }
    // Built-in replies are built under the lock because they read recordLength_ and, through
    // Stamp, twoDigitYear_.
    if (!scripted) {
        std::lock_guard lock(mutex_);
        if (command == "CONNECT" || StartsWith(command, "ATD")) {
            lines = {"READY"};
        } else if (command == "TEST") {
            lines = {RecordLine(Stamp(0), recordLength_)};
        } else if (command == "FAN ON" || command == "FAN OFF" || command == "CLEAR" ||
                   StartsWith(command, "SET=") || StartsWith(command, "DATE=") ||
                   StartsWith(command, "TIME=") || StartsWith(command, "AT")) {
            lines = {"OK"};
        } else if (StartsWith(command, "DATA ") || command == "DAY-DATA") {
            // "DATA 3" sends records stamped two hours ago, one hour ago and now, oldest first,
            // then "E"; atol gives 0 for a non-number, so only "E" is sent.
            long hours = command == "DAY-DATA" ? 24 : std::atol(command.c_str() + 5);
            if (hours < 0) hours = 0;
            if (hours > kMaxCollectionHours) hours = kMaxCollectionHours;
            for (long h = hours - 1; h >= 0; --h) {
                lines.push_back(RecordLine(Stamp(h * 3600), recordLength_));
            }
            lines.push_back("E");
        } else if (command == "+" || command == "STOP" || command.empty()) {
        } else {
            lines = {"???"};
        }
    }
    // Lines are sent after the lock is released, so a slow reader does not hold up the settings
    // calls.
    for (const auto& line : lines) SendLine(line);
}

void TerminalSim::SendLine(const std::string& line) {
    std::string bytes = line + "\r\n";
    std::size_t done = 0;
    while (done < bytes.size() && !stop_) {
        // A program that stops reading must not keep Stop() waiting.
        pollfd p{fd_, POLLOUT, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        // A poll result without POLLOUT, such as a hang-up, abandons the rest of the line.
        if ((p.revents & POLLOUT) == 0) return;
        ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return;
        }
    }
}

}  // namespace tav::sim

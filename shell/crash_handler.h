#pragma once

#include <string>

// The record of a crash. ERR.LOG is a ring of fixed slots rewritten in place
// under a lock, so a signal handler cannot write to it soundly: the crash
// may have struck in the middle of that very write. The handler writes to
// CRASH.LOG instead, a plain file opened before any crash for appending; it
// uses only async-signal-safe calls (write, backtrace_symbols_fd, raise), then
// lets the signal take its default course, so the program still ends as it
// would have (core file, exit status). At the next start the record is moved
// to CRASH.OLD and ERR.LOG is told.

namespace tav {

inline constexpr const char* kCrashLogName = "CRASH.LOG";
inline constexpr const char* kCrashOldName = "CRASH.OLD";

// Opens `folder`/CRASH.LOG for appending and installs the handler for
// SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL (on its own stack, so a stack
// overflow is recorded too). False when the file cannot be opened; then no
// handler is installed.
bool InstallCrashHandler(const std::string& folder);

// At start-up: when `folder`/CRASH.LOG holds a record, logs
// "前回異常終了: <signal> (CRASH.OLD)" in ERR.LOG and moves the record to
// CRASH.OLD (replacing an older one). Returns the signal's name, or empty
// when no crash was recorded. The program folder must be current.
std::string ReportRecordedCrash(const std::string& folder);

}  // namespace tav

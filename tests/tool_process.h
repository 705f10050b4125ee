#pragma once

// A command-line tool of the project started as its own process, its
// standard output going to a file; waited for, killed when dropped.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace tav::test {

// A tool started with its output going to a file.
struct Process {
    pid_t pid = -1;
    rusage usage{};
    double seconds = 0;  // wall time from start to exit
    int status = -1;
    std::chrono::steady_clock::time_point started;

    // Standard error goes to `err` when given, else stays the test's.
    Process(const std::string& tool, std::vector<std::string> args, const std::string& out,
            const std::string& err = "") {
        args.insert(args.begin(), std::string(TAV_TOOLS_DIR) + "/" + tool);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        if (!err.empty()) {
            posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0644);
        }
        started = std::chrono::steady_clock::now();
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    int Wait() {
        int raw = 0;
        if (pid > 0 && wait4(pid, &raw, 0, &usage) == pid) {
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
        pid = -1;
        return status;
    }
    double CpuShare() const {
        const double cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 +
                           usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
        return cpu / seconds;
    }
    ~Process() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            Wait();
        }
    }
};

}  // namespace tav::test

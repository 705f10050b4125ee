// The crash record: a child process installs the handler and dies of each
// signal; its record names the signal and holds a backtrace, the child still
// ends by that signal, and the next start reports the record once.

#include "shell/crash_handler.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>

#include "base/error_log.h"
#include "base/text_codec.h"
#include "tests/test_support.h"

namespace tav {
namespace {

class CrashHandlerTest : public test::ProgramFolderTest {
  protected:
    // Forks a child that installs the handler and runs `crash`; returns the
    // child's wait status.
    int CrashChild(void (*crash)()) {
        const std::string folder = folder_.path().string();
        const pid_t child = fork();
        if (child == 0) {
            if (!InstallCrashHandler(folder)) _exit(3);
            crash();
            _exit(4);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }
};

// A write through a bad address; not null, which the undefined-behaviour
// checker would catch before the fault, and held where the compiler cannot
// see its value.
volatile std::uintptr_t badAddress = 16;

void BadWrite() { *reinterpret_cast<volatile int*>(badAddress) = 1; }
void Abort() { std::abort(); }
void Bus() { std::raise(SIGBUS); }
void Fpe() { std::raise(SIGFPE); }
void Ill() { std::raise(SIGILL); }

TEST_F(CrashHandlerTest, EachSignalIsRecordedWithABacktraceAndStillEndsTheProgram) {
    struct Case {
        void (*crash)();
        int signal;
        const char* name;
    } cases[] = {
        {BadWrite, SIGSEGV, "SIGSEGV"}, {Abort, SIGABRT, "SIGABRT"}, {Bus, SIGBUS, "SIGBUS"},
        {Fpe, SIGFPE, "SIGFPE"},        {Ill, SIGILL, "SIGILL"},
    };
    for (const Case& c : cases) {
        std::remove(File(kCrashLogName).c_str());
        const int status = CrashChild(c.crash);
        ASSERT_TRUE(WIFSIGNALED(status)) << c.name << " status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal) << c.name;
        const std::string record = test::ReadBytes(File(kCrashLogName));
        EXPECT_EQ(record.rfind(std::string("*** Tavrin crash: ") + c.name + " signal ", 0), 0u)
            << record;
        int frames = 0;
        for (std::size_t at = record.find("[0x"); at != std::string::npos;
             at = record.find("[0x", at + 1)) {
            ++frames;
        }
        EXPECT_GE(frames, 3) << c.name << ": the backtrace's frames\n" << record;
        EXPECT_NE(record.find("*** end\n"), std::string::npos) << record;
    }
}

TEST_F(CrashHandlerTest, TheNextStartLogsTheRecordOnceAndKeepsItAsCrashOld) {
    CrashChild(BadWrite);
    const std::string record = test::ReadBytes(File(kCrashLogName));
    EXPECT_EQ(ReportRecordedCrash(folder_.path().string()), "SIGSEGV");
    EXPECT_EQ(test::ReadBytes(File(kCrashOldName)), record);
    const std::string log = Cp932ToUtf8(test::ReadBytes(File(kErrorLogName)));
    EXPECT_NE(log.find("前回異常終了: SIGSEGV (CRASH.OLD)"), std::string::npos) << log;

    EXPECT_EQ(ReportRecordedCrash(folder_.path().string()), "") << "reported once";
    EXPECT_EQ(Cp932ToUtf8(test::ReadBytes(File(kErrorLogName))), log);
}

TEST_F(CrashHandlerTest, AnEmptyCrashFileIsNoCrash) {
    test::WriteBytes(File(kCrashLogName), "");
    EXPECT_EQ(ReportRecordedCrash(folder_.path().string()), "");
}

}  // namespace
}  // namespace tav

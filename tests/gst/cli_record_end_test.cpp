/*
 * The fixture gives each test a program folder initialised by tavrin-cli, runs tavrin-sim on port
 * 1, and waits until the simulator prints a /dev/ path. Tests then start a timed tavrin-cli record
 * run. Its results are read back from the folder's data directory by extension, with standard
 * error kept in cli.err for failure messages. TearDown sends SIGTERM to the simulator before the
 * base fixture's own TearDown.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "tests/test_support.h"
#include "tests/tool_process.h"
#include "tests/video_recording_fixture.h"

// tavrin-cli record with its video, from the simulated vehicle and the test
// camera: however the recording ends, the data lines and a finished video
// stay, and what went wrong is said on standard error.

namespace tav {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::Process;

class CliRecordingTest : public test::ProgramFolderTest {
  protected:
    std::string Dir() const { return folder_.path().string(); }

    void SetUp() override {
        ProgramFolderTest::SetUp();
        Process init("tavrin-cli", {"init-folder", Dir()}, File("init.out"));
        ASSERT_EQ(init.Wait(), 0);
        sim_ = std::make_unique<Process>(
            "tavrin-sim", std::vector<std::string>{"--program-folder", Dir(), "--port", "1"},
            File("sim.out"));
        // Polls up to 200 × 10 ms, 2 s in all, for the simulator's first full line.
        for (int i = 0; i < 200 && test::ReadBytes(File("sim.out")).find('\n') == std::string::npos;
             ++i) {
            std::this_thread::sleep_for(10ms);
        }
        // The simulator counts as up only once its output names a /dev/ path.
        ASSERT_NE(test::ReadBytes(File("sim.out")).find("/dev/"), std::string::npos);
    }
    void TearDown() override {
        if (sim_) kill(sim_->pid, SIGTERM);
        sim_.reset();
        ProgramFolderTest::TearDown();
    }

    void StartRecording(int seconds) {
        cli_ = std::make_unique<Process>(
            "tavrin-cli",
            std::vector<std::string>{"--program-folder", Dir(), "record", "--seconds",
                                     std::to_string(seconds)},
            File("cli.out"), File("cli.err"));
    }
    // The recording's file of the extension, once it exists.
    std::string Recorded(const std::string& extension) {
        // Returns the first file with that extension in data/, or an empty string while the
        // directory or the file is missing; the extension match is case-sensitive.
        const fs::path data = folder_.path() / "data";
        if (!fs::exists(data)) return {};
        for (const auto& e : fs::directory_iterator(data)) {
            if (e.path().extension() == extension) return e.path().string();
        }
        return {};
    }
    // Waits until the data file holds `lines` lines.
    void WaitForLines(int lines) {
        // Polls up to 300 × 50 ms, 15 s in all; a data file that does not exist yet just counts as
        // not ready.
        for (int i = 0; i < 300; ++i) {
            const std::string dat = Recorded(".DAT");
            if (!dat.empty() && test::CountLines(dat) >= lines) return;
            std::this_thread::sleep_for(50ms);
        }
        FAIL() << "no " << lines << " data lines: " << test::ReadBytes(File("cli.err"));
    }

    std::unique_ptr<Process> sim_;
    std::unique_ptr<Process> cli_;
};

TEST_F(CliRecordingTest, AnInterruptedRecordingLeavesAFinishedVideo) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        // The data directory is emptied before each run, so Recorded finds this run's files and
        // not those of the previous signal.
        for (const auto& e : fs::directory_iterator(folder_.path() / "data")) fs::remove(e.path());
        // 60 s is far longer than the test waits, so the signal ends the run, not the time limit.
        StartRecording(60);
        WaitForLines(3);
        kill(cli_->pid, signal);
        // The CLI must exit 0 after either signal.
        EXPECT_EQ(cli_->Wait(), 0) << test::ReadBytes(File("cli.err"));
        const int lines = test::CountLines(Recorded(".DAT"));
        EXPECT_GE(lines, 3);
        test::ExpectFinishedVideo(Recorded(".wmv"), lines);
    }
}

TEST_F(CliRecordingTest, WithoutAProfileTheDataAreRecordedAndTheReasonIsSaid) {
    // All four profile files are removed, so no video profile can be loaded.
    fs::remove(File("cbr640480.prx"));
    fs::remove(File("cbr640.prx"));
    fs::remove(File("cbr800.prx"));
    fs::remove(File("cbr960720.prx"));
    StartRecording(3);
    EXPECT_EQ(cli_->Wait(), 0);
    const std::string err = test::ReadBytes(File("cli.err"));
    // Standard error must name the stage of the video setup that failed.
    EXPECT_NE(err.find("ConfigureFilterUsingProfileASF Writer"), std::string::npos) << err;
    // At least two data lines in a 3-second run show that recording went on without video.
    EXPECT_GE(test::CountLines(Recorded(".DAT")), 2);
    EXPECT_EQ(Recorded(".wmv"), "") << "no video without its profile";
}

}  // namespace
}  // namespace tav

// The live path end to end: tavrin-sim plays the position unit on a
// pseudo-terminal, tavrin-cli records from it in a folder made by
// init-folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "shell/text_codec.h"
#include "tests/test_support.h"
#include "tests/tool_process.h"

extern char** environ;

namespace tav {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

using namespace std::chrono_literals;
using Fields = std::vector<long>;
using test::Process;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Fields 17..27 of a data line.
Fields UnitFields(const std::string& line) {
    Fields f;
    for (int i = 17; i < 28; ++i)
        f.push_back(std::atol(line.substr(113 + (i - 17) * 7, 6).c_str()));
    return f;
}

class VehicleEndToEndTest : public test::ProgramFolderTest {
  protected:
    std::string Dir() const { return folder_.path().string(); }

    void InitFolder() {
        Process init("tavrin-cli", {"init-folder", Dir()}, File("init.out"));
        ASSERT_EQ(init.Wait(), 0);
    }

    // Starts the simulator and waits for its device line.
    void StartSim(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--program-folder", Dir(), "--port", "1", "--frames"};
        args.insert(args.end(), extra.begin(), extra.end());
        sim_ = std::make_unique<Process>("tavrin-sim", args, File("sim.out"));
        for (int i = 0; i < 200 && test::ReadBytes(File("sim.out")).find('\n') == std::string::npos;
             ++i) {
            std::this_thread::sleep_for(10ms);
        }
        ASSERT_NE(test::ReadBytes(File("sim.out")).find("/dev/"), std::string::npos);
    }

    void Record(int seconds, double kp) {
        cli_ = std::make_unique<Process>(
            "tavrin-cli",
            std::vector<std::string>{"--program-folder", Dir(), "record", "--seconds",
                                     std::to_string(seconds), "--kp", std::to_string(kp),
                                     "--no-video"},
            File("cli.out"));
        ASSERT_EQ(cli_->Wait(), 0) << test::ReadBytes(File("cli.out"));
        kill(sim_->pid, SIGTERM);
        sim_->Wait();
        for (const auto& e : std::filesystem::directory_iterator(folder_.path() / "data")) {
            const std::string name = e.path().string();
            if (name.ends_with(".DAT")) data_ = Lines(test::ReadBytes(name));
            if (name.ends_with(".KP")) kp_ = Lines(test::ReadBytes(name));
        }
        for (const std::string& line : Lines(test::ReadBytes(File("sim.out")))) {
            if (line.rfind("frame ", 0) != 0 || line.find(" good ") == std::string::npos) continue;
            std::istringstream in(line.substr(line.find(" good ") + 6));
            Fields f;
            for (long v; in >> v;) f.push_back(v);
            sent_.insert(f);
        }
    }

    std::unique_ptr<Process> sim_;
    std::unique_ptr<Process> cli_;
    std::vector<std::string> data_;
    std::vector<std::string> kp_;
    std::set<Fields> sent_;
};

TEST_F(VehicleEndToEndTest, RecordsWhatTheUnitSentAndAdvancesTheKp) {
    InitFolder();
    StartSim({});
    Record(5, 12.5);
    ASSERT_GE(data_.size(), 4u);
    ASSERT_LE(data_.size(), 6u);
    // A second recorded before the unit's first frame arrived has no
    // position yet (a slow start, as under the sanitizers); every second
    // after it carries a frame the unit sent.
    std::size_t first = 0;
    while (first < data_.size() && data_[first].find_first_not_of(" ,", 113) == std::string::npos) {
        ++first;
    }
    ASSERT_LE(first, 1u);
    double distance = 0;
    for (std::size_t i = first; i < data_.size(); ++i) {
        ASSERT_EQ(data_[i].size(), 189u) << data_[i];
        const Fields f = UnitFields(data_[i]);
        EXPECT_TRUE(sent_.count(f)) << data_[i];
        if (i > first) distance += f[0] / 100.0 / 3600.0;  // km/h × 1 s
    }
    // The KP file: its header, the start anchor and the stop anchor.
    ASSERT_EQ(kp_.size(), 3u);
    EXPECT_EQ(kp_[0], Utf8ToCp932("KP補正データ"));
    const double start = std::atof(kp_[1].substr(20).c_str());
    const double stop = std::atof(kp_[2].substr(20).c_str());
    EXPECT_EQ(kp_[1].substr(0, 19), data_.front().substr(0, 19));
    EXPECT_NEAR(start, 12.5, 0.025);
    EXPECT_GT(stop, start);
    EXPECT_NEAR(stop - start, distance, 40.0 / 3600 + 0.002);
}

TEST_F(VehicleEndToEndTest, AHungUpUnitLeavesTheLastValuesAndALogEntry) {
    InitFolder();
    StartSim({"--hang-up-after", "1.5"});
    Record(7, 0);
    ASSERT_GE(data_.size(), 6u);
    // Every second is there, each line complete.
    for (const std::string& line : data_) ASSERT_EQ(line.size(), 189u) << line;
    // After the hang-up the line keeps the last frame's values.
    const Fields last = UnitFields(data_.back());
    EXPECT_TRUE(sent_.count(last));
    EXPECT_EQ(UnitFields(data_[data_.size() - 2]), last);
    EXPECT_EQ(UnitFields(data_[data_.size() - 3]), last);
    EXPECT_NE(test::ReadBytes(File("ERR.LOG")).find(Utf8ToCp932("DVD 受信タイムアウト")),
              std::string::npos);
    // A port that hung up must not make the recorder spin: it stays below 2 %
    // of a core (sanitizer builds run the same work several times slower).
    EXPECT_LT(cli_->CpuShare(), kSanitized ? 0.10 : 0.02) << cli_->seconds << " s";
}

}  // namespace
}  // namespace tav

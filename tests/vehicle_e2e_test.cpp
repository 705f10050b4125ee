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

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/text_codec.h"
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

// True when fields 17..27 of a data line are all blank (missing).
bool UnitBlank(const std::string& line) {
    return line.size() >= 189 && line.find_first_not_of(" ,", 113) == std::string::npos;
}

// The seconds of the ERR.LOG entry "DVD 受信復帰 途絶N.N秒", or −1.
double LoggedOutage(const std::string& log) {
    const std::string mark = Utf8ToCp932("DVD 受信復帰 途絶");
    const std::size_t at = log.find(mark);
    return at == std::string::npos ? -1 : std::atof(log.c_str() + at + mark.size());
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

    std::string Log() const { return test::ReadBytes(File("ERR.LOG")); }
    bool Logged(const std::string& utf8) const {
        return Log().find(Utf8ToCp932(utf8)) != std::string::npos;
    }
    // The start commands the simulator received (its last output line).
    int StartCommands() const {
        const std::string out = test::ReadBytes(File("sim.out"));
        const std::size_t at = out.rfind(" frames, ");
        return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 9);
    }
    // Checks each line: complete, and either blank in fields 17..27 or
    // carrying a frame the unit sent. Returns, per line, whether it is blank.
    std::vector<bool> BlankLines() {
        std::vector<bool> blank;
        for (const std::string& line : data_) {
            EXPECT_EQ(line.size(), 189u) << line;
            blank.push_back(UnitBlank(line));
            if (!blank.back()) {
                EXPECT_TRUE(sent_.count(UnitFields(line))) << line;
            }
        }
        return blank;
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

TEST_F(VehicleEndToEndTest, AHungUpUnitIsRecordedAsMissingAndLogged) {
    InitFolder();
    // Named by a link that goes with the unit: the freed pseudo-terminal
    // number is soon another test's, which the recorder's reopening of a
    // gone device must not reach.
    StartSim({"--link", File("unit"), "--hang-up-after", "1.5"});
    Record(9, 0);  // the last lines are well past the 3 s, also on a loaded machine
    ASSERT_GE(data_.size(), 6u);
    const std::vector<bool> blank = BlankLines();
    // Up to 3 s after the last frame the line keeps its values; from then on
    // the unit's fields are missing.
    EXPECT_FALSE(blank[1]) << data_[1];
    EXPECT_TRUE(blank.back()) << data_.back();
    EXPECT_TRUE(blank[blank.size() - 2]) << data_[data_.size() - 2];
    EXPECT_TRUE(Logged("DVD 受信タイムアウト 測位信号なし"));
    EXPECT_TRUE(Logged("COM1 デバイス切断"));
    // A port that hung up must not make the recorder spin: it stays below 2 %
    // of a core (sanitizer builds run the same work several times slower).
    EXPECT_LT(cli_->CpuShare(), kSanitized ? 0.10 : 0.02) << cli_->seconds << " s";
}

// The unit falls silent from 2 s to 8 s after its start: values up to the
// silence, the last ones held for 3 s, blanks until the frames come again,
// values again after; ERR.LOG has the loss and the return with the outage.
TEST_F(VehicleEndToEndTest, AnOutageIsRecordedAsMissingBetweenRealValues) {
    InitFolder();
    StartSim({"--silence-after", "2", "--resume-after", "8"});
    Record(12, 0);
    ASSERT_GE(data_.size(), 11u);
    const std::vector<bool> blank = BlankLines();
    std::string pattern;
    for (bool b : blank) pattern += b ? 'b' : 'v';
    // Values, then one run of blank seconds (three, give or take the
    // seconds a loaded machine's late start and the first frame after the
    // return take), then values.
    const std::size_t first = pattern.find('b', 1);
    ASSERT_NE(first, std::string::npos) << pattern;
    const std::size_t after = pattern.find('v', first);
    ASSERT_NE(after, std::string::npos) << pattern;
    EXPECT_GE(after - first, 2u) << pattern;
    EXPECT_LE(after - first, 6u) << pattern;
    EXPECT_EQ(pattern.find('b', after), std::string::npos) << pattern;
    EXPECT_GE(first, 4u) << pattern;  // the last values are held for 3 s
    EXPECT_TRUE(Logged("DVD 受信タイムアウト 測位信号なし"));
    EXPECT_NEAR(LoggedOutage(Log()), 6.0, 0.6) << Log();
}

// A unit that does not answer the first start command (switched on after
// the connect, or reset) is asked again and recorded.
TEST_F(VehicleEndToEndTest, AUnitThatStartsLateIsAskedAgain) {
    InitFolder();
    StartSim({"--ignore-starts", "1"});
    Record(7, 0);
    ASSERT_GE(data_.size(), 6u);
    const std::vector<bool> blank = BlankLines();
    EXPECT_TRUE(blank[1]) << data_[1];
    EXPECT_FALSE(blank.back()) << data_.back();
    EXPECT_GE(StartCommands(), 2);
}

// The device vanishes 2 s after the start and comes back 4 s later behind
// the same link (a replugged USB adapter named by /dev/serial/by-id/…): the
// port is reopened, the unit started again, and the recording goes on.
TEST_F(VehicleEndToEndTest, AReplugedDeviceIsReopenedAndRecordedAgain) {
    InitFolder();
    StartSim({"--link", File("unit"), "--vanish-after", "2", "--vanish-for", "4"});
    Record(12, 0);
    ASSERT_GE(data_.size(), 11u);
    const std::vector<bool> blank = BlankLines();
    EXPECT_FALSE(blank[1]) << data_[1];
    EXPECT_FALSE(blank.back()) << data_.back();
    EXPECT_NE(std::find(blank.begin(), blank.end(), true), blank.end());
    EXPECT_GE(StartCommands(), 2);
    EXPECT_TRUE(Logged("COM1 デバイス切断"));
    EXPECT_TRUE(Logged("COM1 デバイス再接続"));
    EXPECT_TRUE(Logged("DVD 受信タイムアウト 測位信号なし"));
    EXPECT_GT(LoggedOutage(Log()), 4.0) << Log();
    EXPECT_LT(cli_->CpuShare(), kSanitized ? 0.10 : 0.02) << cli_->seconds << " s";
}

}  // namespace
}  // namespace tav

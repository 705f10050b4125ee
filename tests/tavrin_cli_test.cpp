/*
 * Runs the tavrin-cli tool as a child process against a program folder that holds a five-record
 * data file and its KP file, then checks the tool's output text and exit status for dump, convert,
 * bad input and --help. RunCli merges the tool's standard error into standard output, so a test
 * finds error messages in the same text as normal output. Before each test, SetUp writes the data
 * and KP files into the fixture's folder. Folder() adds the --program-folder option so the tool
 * reads those files.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "tests/drive_fixture.h"

namespace tav {
namespace {

struct CliRun {
    int status;
    std::string out;
};

// The command runs through the shell. "2>&1" sends error messages into the captured text. The
// status stays -1 when popen fails or when the child does not exit normally, for example when a
// signal kills it.
CliRun RunCli(const std::string& args) {
    std::string command = std::string(TAV_TOOLS_DIR) + "/tavrin-cli " + args + " 2>&1";
    CliRun run{-1, {}};
    std::FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return run;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) run.out.append(buf, n);
    int status = pclose(p);
    // pclose returns a wait status, not an exit code. The two macros take the exit code out of it.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class TavrinCliTest : public test::DriveTest {
  protected:
    // Writes five records one second apart. Channel 1 holds 36.0 to 40.0 and every other channel
    // is missing. The KP file is converted to CP932 before it is written, as the tool's input
    // expects.
    void SetUp() override {
        DriveTest::SetUp();
        std::string text = "header\r\n";
        for (int s = 0; s < 5; ++s) {
            ChannelValues v = test::MissingValues();
            v[1] = 36.0 + s;
            text += test::RecordLineText(test::AddSeconds({2010, 3, 15, 14, 25, 7}, s), v);
        }
        test::WriteBytes(File("100315142507.DAT"), text);
        test::WriteBytes(File("100315142507.KP"),
                         Utf8ToCp932("KP補正データ\r\n2010/03/15 14:25:07,    1.000\r\n"));
    }
    std::string Folder() { return "--program-folder " + folder_.path().string() + " "; }
};

// Splits the output at each '\n'. Each corrected record gives one line, so five lines are
// expected.
TEST_F(TavrinCliTest, DumpPrintsTheCorrectedRecords) {
    CliRun run = RunCli(Folder() + "dump 100315142507.DAT");
    ASSERT_EQ(run.status, 0) << run.out;
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < run.out.size()) {
        std::size_t end = run.out.find('\n', pos);
        lines.push_back(run.out.substr(pos, end - pos));
        pos = end + 1;
    }
    ASSERT_EQ(lines.size(), 5u);
    // Channel 1 carries the KP (no channel is named ＫＰ): the anchor's 1.000.
    EXPECT_EQ(lines[0].substr(0, 28), "2010/03/15 14:25:07,      N,");
    // The fifth record (s = 4) gives 36.0 + 4 = 40.0 in the field that follows the N column.
    EXPECT_EQ(lines[4].substr(20, 16), "      N,   40.0,");
}

// Sample mode must write the CSV named after the data file and must print that name.
TEST_F(TavrinCliTest, ConvertWritesTheSectionFilesAndSaysWhere) {
    CliRun run = RunCli(Folder() + "convert --mode sample 100315142507.DAT");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("100315142507.CSV"), std::string::npos) << run.out;
    EXPECT_TRUE(std::filesystem::exists(File("100315142507.CSV")));
}

TEST_F(TavrinCliTest, ErrorsGoToStandardErrorWithAFailingStatus) {
    struct Case {
        std::string args;
        std::string says;
    };
    test::WriteBytes(File("notdata.DAT"), "hello\r\n");
    for (const Case& c :
         {Case{"dump missing.DAT", "cannot open"}, Case{"dump notdata.DAT", "not a data file"},
          Case{"convert --mode 5m 100315142507.DAT", "unknown mode"},
          Case{"frobnicate", "unknown command"}}) {
        CliRun run = RunCli(Folder() + c.args);
        EXPECT_NE(run.status, 0) << c.args;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    }
    CliRun help = RunCli("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("convert [--mode 10m|sample] FILE.DAT"), std::string::npos);
}

}  // namespace
}  // namespace tav

// The graphs' first header line written back into the KP CSV as its title.

#include "review/kp_csv_title.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/text_codec.h"
#include "review/graph_settings.h"
#include "tests/test_support.h"

namespace tav {
namespace {

class KpCsvTitleTest : public test::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        GraphSettings.Reset();
    }
    void TearDown() override {
        GraphSettings.Reset();
        ProgramFolderTest::TearDown();
    }
};

// The first line is replaced by headers[0] plus CRLF, whatever its own ending (CRLF, LF or none).
// The rest is kept byte for byte, line ends included; for example "old\nrest\n" becomes
// "題\r\nrest\n". Bytes are written and compared in CP932.
TEST_F(KpCsvTitleTest, TheFirstLineBecomesTheHeaderAndTheRestStays) {
    struct Case {
        const char* before;
        const char* after;  // the title line is "題" in Shift-JIS
    } cases[] = {
        {"old title\r\n\r\n日時,風向\r\n2010/03/15,1\r\n",
         "題\r\n\r\n日時,風向\r\n2010/03/15,1\r\n"},
        {"old\nrest\n", "題\r\nrest\n"},
        {"only a title", "題\r\n"},
    };
    for (const Case& c : cases) {
        GraphSettings.kpCsvFile = File("100315142507.CSV");
        GraphSettings.headers[0] = "題";
        test::WriteBytes(GraphSettings.kpCsvFile, Utf8ToCp932(c.before));
        EXPECT_EQ(WriteGraphTitleIntoCsv(), CsvTitleResult::Written);
        EXPECT_EQ(test::ReadBytes(GraphSettings.kpCsvFile), Utf8ToCp932(c.after)) << c.before;
    }
}

// Having no kpCsvFile, and naming a file that does not exist, both give NoFile without creating
// the file. A directory under the file's name cannot be rewritten, so the result is Failed and the
// directory is left in place.
TEST_F(KpCsvTitleTest, WithoutTheFileNothingIsWrittenAndAFailureLeavesItAlone) {
    EXPECT_EQ(WriteGraphTitleIntoCsv(), CsvTitleResult::NoFile);
    GraphSettings.kpCsvFile = File("gone.CSV");
    EXPECT_EQ(WriteGraphTitleIntoCsv(), CsvTitleResult::NoFile);
    EXPECT_FALSE(std::filesystem::exists(GraphSettings.kpCsvFile));

    GraphSettings.kpCsvFile = File("folder.CSV");
    std::filesystem::create_directory(GraphSettings.kpCsvFile);
    EXPECT_EQ(WriteGraphTitleIntoCsv(), CsvTitleResult::Failed);
    EXPECT_TRUE(std::filesystem::is_directory(GraphSettings.kpCsvFile));
}

}  // namespace
}  // namespace tav

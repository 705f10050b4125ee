/*
 * Checks the block read and write helpers and the output folder path. Writes can ask for
 * confirmation through the test UI and be cancelled. Reads resolve names against the program
 * folder rather than the current directory. The stored output folder is turned into a
 * slash-separated path that ends in a slash.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "config/block_file.h"
#include "config/output_folder.h"
#include "config/site_record.h"
#include "tests/settings_test_support.h"

namespace tav {
namespace {

class SettingsBlockFileTest : public test::SettingsTest {};

TEST_F(SettingsBlockFileTest, CancelledWriteReturns27AndWritesNothing) {
    const char data[4] = {'a', 'b', 'c', 'd'};
    // With a last argument of 1 the question is asked even though the file does not exist yet; a
    // no answer returns kWriteCancelled and creates nothing.
    ui_.answers = {false};
    EXPECT_EQ(WriteBlock("block.dat", data, 2, 2, 1), kWriteCancelled);
    ASSERT_EQ(ui_.questions.size(), 1u);
    EXPECT_EQ(ui_.questions[0], kConfirmOverwriteText);
    EXPECT_FALSE(std::filesystem::exists(File("block.dat")));

    test::WriteBytes(File("block.dat"), "old");
    ui_.answers = {false};
    EXPECT_EQ(WriteBlock("block.dat", data, 4, 1, 1), kWriteCancelled);
    EXPECT_EQ(test::ReadBytes(File("block.dat")), "old");

    ui_.answers = {true};
    EXPECT_EQ(WriteBlock("block.dat", data, 4, 1, 1), 0);
    EXPECT_EQ(test::ReadBytes(File("block.dat")), "abcd");
    // Writing 1 × 3 bytes over the four-byte file leaves exactly three bytes, so the file is
    // replaced rather than overwritten in place.
    EXPECT_EQ(WriteBlock("block.dat", data, 1, 3, 0), 0);  // no question asked
    EXPECT_EQ(test::ReadBytes(File("block.dat")), "abc");
    EXPECT_EQ(ui_.questions.size(), 3u);
}

TEST_F(SettingsBlockFileTest, ReadsFromTheProgramFolderWhateverIsCurrent) {
    test::WriteBytes(File("block.dat"), "xyz");
    std::filesystem::create_directory(File("elsewhere"));
    std::filesystem::current_path(File("elsewhere"));
    char buffer[4] = {'-', '-', '-', '-'};
    // The file holds three bytes, so a four-byte item is not whole and the call returns -1, yet
    // those three bytes have already reached the buffer.
    EXPECT_EQ(ReadBlock("block.dat", buffer, 4, 1), -1);  // not one whole item
    EXPECT_EQ(std::string(buffer, 4), "xyz-");
    // With one-byte items, three of the four requested are read and the call still returns 0.
    EXPECT_EQ(ReadBlock("block.dat", buffer, 1, 4), 0);
    EXPECT_EQ(ReadBlock("missing.dat", buffer, 1, 4), -1);
    // ReadBlockPrefix returns the number of bytes read, here 3.
    EXPECT_EQ(ReadBlockPrefix("block.dat", buffer, 4), 3);
    EXPECT_EQ(ReadBlockPrefix("missing.dat", buffer, 4), -1);
}

TEST_F(SettingsBlockFileTest, OutputFolderPathUsesSlashesAndEndsWithOne) {
    struct Case {
        std::string storedUtf8;
        std::string path;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"..\\data" + std::string(19, ' '), "../data/"},
             {"/srv/road/", "/srv/road/"},
             {"data", "data/"},
             {"D:\\観測\\", "D:/観測/"},
             {"ソフト\\表", "ソフト/表/"},  // second bytes 0x5C stay in their characters
             {"", "./"},
             {"     ", "./"},
         }) {
        // The field is cleared first so bytes from a longer earlier case do not remain after the
        // copy.
        currentSite.tail.outputFolder.fill('\0');
        std::string cp = Utf8ToCp932(c.storedUtf8);
        cp.copy(currentSite.tail.outputFolder.data(), 120);
        EXPECT_EQ(OutputFolderPath(), c.path) << c.storedUtf8;
    }
}

}  // namespace
}  // namespace tav

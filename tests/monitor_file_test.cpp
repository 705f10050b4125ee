// monitor.dat: read, created when missing, defaults for damaged contents,
// rewritten as the page changes.

#include "review/monitor_file.h"

#include <gtest/gtest.h>

#include <string>

#include "config/site_record.h"
#include "shell/startup.h"
#include "test_support.h"

namespace tav {
namespace {

// Builds little-endian 16-bit words: each int gives its low byte, then its next byte, and any bits
// above 16 are dropped. So -1 becomes FF FF and 300 becomes 2C 01, and ten words make a 20-byte
// file image.
std::string Words(std::initializer_list<int> words) {
    std::string bytes;
    for (int w : words) {
        bytes.push_back(static_cast<char>(w & 0xFF));
        bytes.push_back(static_cast<char>((w >> 8) & 0xFF));
    }
    return bytes;
}

// Page word 0, then words 1..9 holding 0..8, so the defaults give Page() 0 and words[9] 8, which
// is what the damaged cases below expect.
const std::string kDefaultBytes = Words({0, 0, 1, 2, 3, 4, 5, 6, 7, 8});

TEST(MonitorFileDecode, PagesAndDamagedFiles) {
    struct Case {
        std::string bytes;
        int page;
        int word9;
    } cases[] = {
        {Words({3, 9, 9, 9, 9, 9, 9, 9, 9, 77}), 3, 77},  // the words as stored
        {Words({4, 0, 1, 2, 3, 4, 5, 6, 7, 8}), 4, 8},    // the overview
        {Words({5, 0, 0, 0, 0, 0, 0, 0, 0, 77}), 0, 77},  // a page beyond the overview
        {Words({-1, 0, 0, 0, 0, 0, 0, 0, 0, 77}), 0, 77},
        {Words({0x7FFF, 0, 0, 0, 0, 0, 0, 0, 0, 77}), 0, 77},
        {Words({3, 0, 0, 0, 0, 0, 0, 0, 0}), 0, 8},  // 18 bytes: the defaults
        {"", 0, 8},
        {Words({2, 0, 0, 0, 0, 0, 0, 0, 0, 5, 99}), 2, 5},  // extra bytes ignored
    };
    // A page word of 5, -1 or 0x7FFF reads as page 0, yet word 9 keeps its stored 77. A file
    // shorter than 20 bytes, empty included, yields the whole default record (words[9] 8). Bytes
    // after the tenth word are ignored.
    for (const Case& c : cases) {
        const MonitorFile file = DecodeMonitorFile(c.bytes);
        EXPECT_EQ(file.Page(), c.page) << c.bytes.size();
        EXPECT_EQ(file.words[9], c.word9) << c.bytes.size();
    }
}

TEST(MonitorFileDecode, EncodeGivesTheStoredBytes) {
    EXPECT_EQ(EncodeMonitorFile(DefaultMonitorFile()), kDefaultBytes);
    const std::string stored = Words({2, -3, 300, 2, 3, 4, 5, 6, 7, 8});
    // Negative and above-255 words come back byte for byte: -3 and 300 survive the round trip.
    EXPECT_EQ(EncodeMonitorFile(DecodeMonitorFile(stored)), stored);
}

class MonitorFileTest : public test::ProgramFolderTest {
  protected:
    // Loading touches the shared monitorFile, site, site list and settings globals; restoring them
    // here keeps one test's state out of the next.
    void TearDown() override {
        monitorFile = DefaultMonitorFile();
        currentSite = savedSite_;
        siteList = savedList_;
        systemSettings = savedSettings_;
        ProgramFolderTest::TearDown();
    }

  private:
    // Captured when the fixture is constructed, before the test body changes the globals.
    SiteRecord savedSite_ = currentSite;
    SiteList savedList_ = siteList;
    SystemSettings savedSettings_ = systemSettings;
};

TEST_F(MonitorFileTest, AMissingFileIsCreatedWithTheDefaults) {
    monitorFile.words[0] = 3;
    // A nonzero result reports the missing file, yet the page 3 set above is still replaced by the
    // defaults, which are also written to disk.
    EXPECT_NE(LoadMonitorFile(), 0);
    EXPECT_EQ(monitorFile, DefaultMonitorFile());
    EXPECT_EQ(test::ReadBytes(File("monitor.dat")), kDefaultBytes);
}

TEST_F(MonitorFileTest, AStoredPageIsReadAndAChangeIsWritten) {
    test::WriteBytes(File("monitor.dat"), Words({2, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(LoadMonitorFile(), 0);
    EXPECT_EQ(monitorFile.Page(), 2);
    monitorFile.words[0] = 4;
    // The whole in-memory record is written, so only word 0 differs from the bytes stored before.
    EXPECT_EQ(SaveMonitorFile(), 0);
    EXPECT_EQ(test::ReadBytes(File("monitor.dat")), Words({4, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(MonitorFileTest, AShortFileGivesTheDefaultsAndIsLeftAsItIs) {
    test::WriteBytes(File("monitor.dat"), Words({3, 1}));
    // The 4-byte file decodes as the defaults but, unlike a missing file, it is not rewritten.
    LoadMonitorFile();
    EXPECT_EQ(monitorFile, DefaultMonitorFile());
    EXPECT_EQ(test::ReadBytes(File("monitor.dat")), Words({3, 1}));
}

TEST_F(MonitorFileTest, TheViewsStartUpReadsThePageShownLastTime) {
    test::WriteBytes(File("monitor.dat"), Words({3, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // The view start-up loads monitor.dat, so the page stored last is the page shown.
    LoadViewStartup();
    EXPECT_EQ(monitorFile.Page(), 3);
}

}  // namespace
}  // namespace tav

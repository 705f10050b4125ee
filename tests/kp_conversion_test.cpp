/*
 * Tests ConvertKpFile, which turns the stored one-second records into KP section CSV files named
 * after the selected data file. The fixture fills DataRecords with one record a second from
 * 2010/03/15 14:25:07, putting the KP in value 0 and the record's index in value 3. Rows reads a
 * written file back as time plus that index column. The tests cover ten-metre rows, splits on
 * jumps of over a kilometre, descending roads, seconds without wind direction, sample mode, the
 * file's header lines, the keep callback and an unwritable folder.
 */
#include "review/kp_conversion.h"

#include <gtest/gtest.h>

#include "recording/kp_anchors.h"
#include "review/graph_settings.h"
#include "review/record_store.h"
#include "state/shared_state.h"
#include "tests/drive_fixture.h"

namespace tav {
namespace {

class KpConversionTest : public test::DriveTest {
  protected:
    // The converter works on global state, so each test starts from empty records, default anchors
    // and default graph settings. The selected data file sets the output names, e.g.
    // 100315142507.DAT gives 100315142507.CSV.
    void SetUp() override {
        DriveTest::SetUp();
        DataRecords.Clear();
        KpAnchors = KpAnchorTable{};
        GraphSettings.Reset();
        ChannelRoles.kpChannel = 0;
        currentSite.channels[3].outputFormat = 1;
        ReviewState.selectedDataFile = File("100315142507.DAT");
    }
    // One record a second with these KPs; channel 3 carries the record's number.
    void Drive(const std::vector<double>& kps) {
        for (std::size_t i = 0; i < kps.size(); ++i) {
            StoredRecord r;
            // Record i is stamped i seconds after 14:25:07; all other values are missing.
            r.time = test::AddSeconds({2010, 3, 15, 14, 25, 7}, static_cast<int>(i));
            r.values.fill(kMissingValue);
            r.values[0] = kps[i];
            r.values[3] = static_cast<double>(i);
            DataRecords.Append(r);
        }
    }
    // The data rows of a section file: the time stamp and channel 4's value.
    std::vector<std::string> Rows(const std::string& file) {
        std::string text = test::ReadBytes(file);
        std::vector<std::string> rows;
        std::size_t pos = 0;
        // The first six lines are the header: the title, three blank lines, the names and the
        // units.
        for (int line = 0; pos < text.size(); ++line) {
            std::size_t end = text.find("\r\n", pos);
            // A last line without "\r\n" is not returned.
            if (end == std::string::npos) break;
            if (line >= 6) {
                std::string row = text.substr(pos, end - pos);
                // The 19-character time, then seven characters after the time's comma and three
                // 8-character fields.
                rows.push_back(row.substr(0, 19) + "|" + row.substr(20 + 3 * 8, 7));
            }
            pos = end + 2;
        }
        return rows;
    }
};

TEST_F(KpConversionTest, TenMetreRowsRepeatTheEarlierSecondForEachStep) {
    // Ascending, 1.234 rounds up to 1.24 and 1.262 up to 1.27, so the steps 1.24, 1.25 and 1.26
    // give three rows, each carrying second 07 (index 0).
    Drive({1.234, 1.262});
    std::vector<KpSection> sections = ConvertKpFile(KpConversionMode::TenMetre, nullptr);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].file, File("100315142507.CSV"));
    EXPECT_DOUBLE_EQ(sections[0].fromKm, 1.24);
    EXPECT_DOUBLE_EQ(sections[0].toKm, 1.27);
    const std::string row = "2010/03/15 14:25:07|      0";
    EXPECT_EQ(Rows(sections[0].file), (std::vector<std::string>{row, row, row}));
}

TEST_F(KpConversionTest, AJumpOfMoreThanOneKilometreStartsANewSection) {
    // The jump from 1.2 to 3.5 is 2.3 km, so the second section goes to a file with the "_2"
    // suffix.
    Drive({1.2, 1.2, 3.5, 3.51});
    std::vector<KpSection> sections = ConvertKpFile(KpConversionMode::TenMetre, nullptr);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].file, File("100315142507.CSV"));
    EXPECT_EQ(sections[1].file, File("100315142507_2.CSV"));
    EXPECT_DOUBLE_EQ(sections[0].fromKm, 1.2);
    EXPECT_DOUBLE_EQ(sections[0].toKm, 1.2);
    EXPECT_DOUBLE_EQ(sections[1].fromKm, 3.5);
    EXPECT_DOUBLE_EQ(sections[1].toKm, 3.51);
    EXPECT_EQ(Rows(sections[0].file).size(), 1u);  // the step out of 1.2
    EXPECT_EQ(Rows(sections[1].file), (std::vector<std::string>{"2010/03/15 14:25:09|      2"}));
    // The new section's title carries its own first second.
    EXPECT_NE(test::ReadBytes(sections[1].file).find(Utf8ToCp932("２５分")), std::string::npos);
    // The graphs' first header line is the title of the section written last.
    EXPECT_EQ(GraphSettings.headers[0], KpCsvTitle(2010, 3, 15, 14, 25));
    EXPECT_EQ(GraphSettings.kpCsvFile, sections[1].file);
}

TEST_F(KpConversionTest, ADescendingRoadRoundsDown) {
    // These anchors make the road descend: 1.262 rounds down to 1.26 and 1.234 down to 1.23, which
    // again gives three steps.
    KpAnchors.kp[0] = 2.0;
    KpAnchors.kp[1] = 1.0;
    Drive({1.262, 1.234});
    std::vector<KpSection> sections = ConvertKpFile(KpConversionMode::TenMetre, nullptr);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_DOUBLE_EQ(sections[0].fromKm, 1.26);
    EXPECT_DOUBLE_EQ(sections[0].toKm, 1.23);
    EXPECT_EQ(Rows(sections[0].file).size(), 3u);
}

TEST_F(KpConversionTest, SecondsWithoutWindDirectionGiveNoStepRows) {
    ChannelRoles.windDir = 5;
    Drive({1.0, 1.011, 1.021});
    // Only record 1 has a wind direction, so only second 08 yields a row.
    DataRecords.SetValue(1, 5, 90.0);  // only the second record has data
    std::vector<KpSection> sections = ConvertKpFile(KpConversionMode::TenMetre, nullptr);
    EXPECT_EQ(Rows(sections[0].file), (std::vector<std::string>{"2010/03/15 14:25:08|      1"}));
}

TEST_F(KpConversionTest, SampleModeWritesOneRowPerRecordAndNeverSplits) {
    // Sample mode ignores the 2.3 km jump and the drop to 0.1; toKm is simply the last record's
    // KP.
    Drive({1.2, 1.2, 3.5, 0.1});
    std::vector<KpSection> sections = ConvertKpFile(KpConversionMode::Sample, nullptr);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(Rows(sections[0].file).size(), 4u);
    EXPECT_DOUBLE_EQ(sections[0].toKm, 0.1);
}

TEST_F(KpConversionTest, TheFileCarriesTitleNamesUnitsAndUnusedChannelsBlank) {
    Drive({1.0, 1.01});
    // With this conversion mode, channel 3's field is written as seven blanks, as the second row
    // shows.
    currentSite.channels[3].conversionMode = 3;
    std::vector<KpSection> sections = ConvertKpFile(KpConversionMode::Sample, nullptr);
    std::string text = Cp932ToUtf8(test::ReadBytes(sections[0].file));
    std::string title = KpCsvTitle(2010, 3, 15, 14, 25);
    std::string expectedTitle;
    // The title starts with 14 full-width spaces.
    for (int i = 0; i < 14; ++i) expectedTitle += "　";
    expectedTitle += "２０１０年　３月１５日　　１４時２５分";
    EXPECT_EQ(title, expectedTitle);
    EXPECT_EQ(text.substr(0, text.find("\r\n")), expectedTitle);
    EXPECT_NE(
        text.find("\r\n\r\n\r\n\r\n日時,風向,風速,気温,湿度,雨量,積雪,日照,日射,気圧,瞬風向,"),
        std::string::npos);
    EXPECT_NE(text.find("\r\n,,m/s,℃,%,㎜,cm,min,Kw/㎡,hPa,,m/s,min,"), std::string::npos);
    EXPECT_EQ(Rows(sections[0].file)[1], "2010/03/15 14:25:08|       ");
}

TEST_F(KpConversionTest, ASectionTheUserDoesNotKeepIsDeleted) {
    Drive({1.2, 3.5});
    std::vector<std::string> asked;
    // The callback keeps only the second section it is asked about. Both sections are still
    // returned, but the first file is deleted.
    std::vector<KpSection> sections =
        ConvertKpFile(KpConversionMode::TenMetre, [&](const KpSection& s) {
            asked.push_back(KpSectionQuestion(s));
            return asked.size() == 2;
        });
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(sections[0].file));
    EXPECT_TRUE(std::filesystem::exists(sections[1].file));
    EXPECT_EQ(asked[0],
              "ファイル名：" + sections[0].file + "\n区間：  1.20Km ～   1.20Km\n保存しますか？");
}

TEST_F(KpConversionTest, AnUnwritableFolderIsReportedPerSection) {
    // The folder does not exist, so the one section (1.2 to 1.3, no split) comes back marked as
    // not written.
    ReviewState.selectedDataFile = File("missing/100315142507.DAT");
    Drive({1.2, 1.3});
    std::vector<KpSection> sections = ConvertKpFile(KpConversionMode::TenMetre, nullptr);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_FALSE(sections[0].written);
}

}  // namespace
}  // namespace tav

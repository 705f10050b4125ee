// The graph dialogs' form: what it shows when opened, what applying it
// stores (texts, channel scales, the drawn range), and the save of the first
// header line into the KP table the conversion wrote.

#include "review/graph_dialog_form.h"

#include <gtest/gtest.h>

#include <string>

#include "review/graph_texts.h"
#include "review/kp_conversion.h"
#include "review/record_store.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "state/shared_state.h"
#include "tests/drive_fixture.h"

namespace tav {
namespace {

class GraphDialogFormTest : public test::DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        GraphTexts = GraphTextsRecord{};
    }
    void TearDown() override {
        GraphTexts = GraphTextsRecord{};
        DataRecords.Clear();
        DriveTest::TearDown();
    }
};

TEST_F(GraphDialogFormTest, OpensWithTheTextsScalesAndRange) {
    GraphTexts.header1 = "見出し";
    currentSite.channels[1].minimum = -5;
    currentSite.channels[1].maximum = 60;
    const GraphForm time = MakeGraphForm(false, {1, -1, 2}, {36000, 3000});
    EXPECT_EQ(time.header1, "見出し");
    EXPECT_EQ(time.rows[0].name, "風速");
    EXPECT_EQ(time.rows[0].minimum, "-5");
    EXPECT_EQ(time.rows[0].maximum, "60");
    EXPECT_EQ(time.rows[1].channel, -1);
    EXPECT_EQ(time.rows[1].name, "");
    EXPECT_EQ(time.rows[2].name, "気温");
    EXPECT_EQ(time.start, "10:00");
    EXPECT_EQ(time.end, "10:50");
    EXPECT_EQ(MakeGraphForm(false, {-1, -1, -1}, {85800, 1800}).end, "00:20") << "past midnight";
    const GraphForm kp = MakeGraphForm(true, {1, -1, -1}, {12, 4});
    EXPECT_EQ(kp.start, "12");
    EXPECT_EQ(kp.end, "16");
}

TEST_F(GraphDialogFormTest, DialogTimesAreTwoDigitHoursAndMinutes) {
    const struct {
        const char* text;
        int32_t seconds;
    } cases[] = {
        {"10:30", 37800}, {"10.30", 37800}, {"00:00", 0}, {"23:59", 86340}, {"24:00", 0},
        {"09:60", 0},     {"1030", 0},      {"ab:cd", 0}, {"", 0},          {"-1:30", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(DialogClockSeconds(c.text), c.seconds) << c.text;
}

TEST_F(GraphDialogFormTest, RangesFromTheDialogNeverSpanNothing) {
    EXPECT_EQ(TimeRangeFromDialog("10:00", "10:50"), (GraphRange{36000, 3000}));
    EXPECT_EQ(TimeRangeFromDialog("23:50", "00:20"), (GraphRange{85800, 1800}));
    EXPECT_EQ(TimeRangeFromDialog("10:00", "10:00"), (GraphRange{36000, 86400}))
        << "equal times: the whole day";
    EXPECT_EQ(KpRangeFromDialog("12", "16"), (GraphRange{12, 4}));
    EXPECT_EQ(KpRangeFromDialog("15", "12"), (GraphRange{15, 1})) << "end not beyond the start";
    EXPECT_EQ(KpRangeFromDialog("12", "12"), (GraphRange{12, 1}));
    EXPECT_EQ(KpRangeFromDialog("-3.5", "2"), (GraphRange{-4, 6})) << "whole km, downwards";
    EXPECT_EQ(KpRangeFromDialog("", "x"), (GraphRange{0, 1}));
}

TEST_F(GraphDialogFormTest, ApplyingStoresTextsScalesAndRange) {
    GraphForm form = MakeGraphForm(false, {1, 2, -1}, {36000, 3000});
    form.header2 = std::string(300, 'a');
    form.footer1 = "脚注";
    form.rows[0].minimum = " 10 ";
    form.rows[0].maximum = "40000";  // not a 16-bit value: kept
    form.rows[1].minimum = "abc";    // kept
    form.rows[1].maximum = "-2";
    form.start = "23:50";
    form.end = "00:20";
    const int16_t airMinimum = currentSite.channels[2].minimum;
    GraphRange range;
    ApplyGraphForm(false, form, range);
    EXPECT_EQ(GraphTexts.header2.size(), kGraphTextBytes) << "a line holds 255 bytes";
    EXPECT_EQ(GraphTexts.footer1, "脚注");
    EXPECT_EQ(currentSite.channels[1].minimum, 10);
    EXPECT_EQ(currentSite.channels[1].maximum, 60);
    EXPECT_EQ(currentSite.channels[2].minimum, airMinimum);
    EXPECT_EQ(currentSite.channels[2].maximum, -2) << "a maximum below the minimum is stored";
    EXPECT_EQ(range, (GraphRange{85800, 1800}));
}

TEST_F(GraphDialogFormTest, SavingWritesHeaderOneIntoTheKpTableAndKeepsTheRest) {
    EXPECT_EQ(WriteHeaderIntoKpTable(), -1) << "no table written yet";
    const std::string table = File("a.CSV");
    const std::string rest = "\r\n\r\n日時,風向\r\n2026/12/13 10:00:00,      N\r\n";
    test::WriteBytes(table, Utf8ToCp932("　古い見出し" + rest));
    RememberKpTable(table, "　古い見出し");
    EXPECT_EQ(GraphTexts.header1, "　古い見出し");
    GraphTexts.header1 = "国道１号 調査";
    ASSERT_EQ(WriteHeaderIntoKpTable(), 0);
    EXPECT_EQ(test::ReadBytes(table), Utf8ToCp932("国道１号 調査\r\n" + rest.substr(2)));

    RememberKpTable(File("gone/b.CSV"), "x");
    EXPECT_EQ(WriteHeaderIntoKpTable(), -1);
}

TEST_F(GraphDialogFormTest, TheKpConversionGivesTheGraphsItsTitleAndTable) {
    std::string text;
    for (int i = 0; i < 30; ++i) {
        ChannelValues v = test::MissingValues();
        v[2] = 40.0;
        text += test::RecordLineText(test::AddSeconds({2026, 12, 13, 10, 0, 0}, i), v);
    }
    test::WriteBytes(File("20261213100000.DAT"), text);
    ui_.chosenFile = File("20261213100000.DAT");
    ui_.conversionMode = 2;
    ui_.answers = {true};
    ASSERT_TRUE(RunCommand(kCmdKpFileConversion));
    EXPECT_EQ(GraphTexts.kpTablePath, File("20261213100000.CSV"));
    EXPECT_EQ(GraphTexts.header1, KpCsvTitle(2026, 12, 13, 10, 0));
}

}  // namespace
}  // namespace tav

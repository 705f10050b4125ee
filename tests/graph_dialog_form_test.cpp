// The graph dialogs' fields: filled from the settings and the drawn
// channels, applied back into them.

#include "review/graph_dialog_form.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/text_codec.h"
#include "config/site_file.h"
#include "config/site_list.h"
#include "review/graph_settings.h"
#include "state/channel_roles.h"
#include "tests/drive_fixture.h"

namespace tav {
namespace {

class GraphDialogFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GraphSettings.Reset();
        ChannelRoles.Reset();
        ChannelRoles.airTemp = 3;
        ChannelRoles.roadTemp = 4;
        // 255 in a slot draws nothing there, as the -1 results from DrawnChannels show.
        for (auto& page : site.tail.graphSlots) page = {255, 255, 255};
        site.tail.graphSlots[4] = {28, 255, 9};
        site.tail.graphSlots[5] = {30, 27, 29};  // a damaged slot; no wind speed channel
        PadCopy(site.channels[3].name.data(), 8, Utf8ToCp932("気温"));
        PadCopy(site.channels[9].name.data(), 8, Utf8ToCp932("瞬風向"));
        site.channels[3].minimum = -50;
        site.channels[3].maximum = 50;
        site.channels[9].minimum = 0;
        site.channels[9].maximum = 360;
    }
    void TearDown() override {
        GraphSettings.Reset();
        ChannelRoles.Reset();
    }
    SiteRecord site;
};

TEST_F(GraphDialogFormTest, ThePageDrawsAPairByItsFirstChannelAndBadSlotsNothing) {
    // On page 4, 28 yields channel 3 (the air temperature set above), 255 none and 9 channel 9; on
    // page 5 only 27 survives; page 10 draws nothing.
    EXPECT_EQ(DrawnChannels(site, 4), (std::array<int, 3>{3, -1, 9}));
    EXPECT_EQ(DrawnChannels(site, 5), (std::array<int, 3>{-1, 27, -1}));
    EXPECT_EQ(DrawnChannels(site, 10), (std::array<int, 3>{-1, -1, -1}));
}

TEST_F(GraphDialogFormTest, TheDialogOpensWithTheScalesTextsAndRange) {
    GraphSettings.time = {85800, 1800};
    GraphSettings.kp = {12, 4};
    GraphSettings.footers[1] = "了";
    const GraphDialogForm time = FillGraphDialogForm(GraphKind::Time, 4, site);
    // Names come back from CP932 as UTF-8 and scales as decimal strings; an undrawn slot leaves
    // its fields empty.
    EXPECT_EQ(time.names, (std::array<std::string, 3>{"気温", "", "瞬風向"}));
    EXPECT_EQ(time.minimums, (std::array<std::string, 3>{"-50", "", "0"}));
    EXPECT_EQ(time.maximums, (std::array<std::string, 3>{"50", "", "360"}));
    // 85800 s for 1800 s is shown as 23:50 to 00:20, the end wrapped past midnight; the KP range
    // 12 km for 4 km shows as 12 to 16.
    EXPECT_EQ(time.start, "23:50");
    EXPECT_EQ(time.end, "00:20");
    EXPECT_EQ(time.footers[1], "了");
    const GraphDialogForm kp = FillGraphDialogForm(GraphKind::Kp, 4, site);
    EXPECT_EQ(kp.start, "12");
    EXPECT_EQ(kp.end, "16");
}

TEST_F(GraphDialogFormTest, ApplyingStoresScalesTextsAndTheRange) {
    GraphDialogForm form = FillGraphDialogForm(GraphKind::Kp, 4, site);
    form.minimums[0] = "-20";
    form.maximums[0] = "40000";  // beyond 16 bits
    form.minimums[2] = "";       // emptied: the stored value stays
    form.maximums[2] = " 180 ";
    std::string longHeader;
    for (int i = 0; i < 128; ++i) longHeader += "あ";  // 256 bytes in Shift-JIS
    form.headers[0] = longHeader;
    form.start = "15";
    form.end = "15";
    ApplyGraphDialogForm(form, GraphKind::Kp, site);
    // -20 is stored, 40000 is clamped to the 16-bit maximum 32767, the emptied minimum keeps 0,
    // and " 180 " is read with its spaces trimmed.
    EXPECT_EQ(site.channels[3].minimum, -20);
    EXPECT_EQ(site.channels[3].maximum, 32767);
    EXPECT_EQ(site.channels[9].minimum, 0);
    EXPECT_EQ(site.channels[9].maximum, 180);
    // The 256-byte header is cut to 254 CP932 bytes, 127 two-byte characters, so no character is
    // split.
    EXPECT_EQ(Utf8ToCp932(GraphSettings.headers[0]).size(), 254u);  // 127 whole characters
    // An equal start and end of 15 still give a span of 1 km.
    EXPECT_EQ(GraphSettings.kp, (KpRange{15, 1}));

    form.start = "23:50";
    form.end = "00:20";
    ApplyGraphDialogForm(form, GraphKind::Time, site);
    // Applying a time form sets only the time range: 23:50 to 00:20 becomes 85800 s for 1800 s,
    // and the KP range stays 15 for 1.
    EXPECT_EQ(GraphSettings.time, (TimeRange{85800, 1800}));
    EXPECT_EQ(GraphSettings.kp, (KpRange{15, 1}));
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

class GraphDialogSaveTest : public test::DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        GraphSettings.Reset();
        ChannelRoles.Reset();
        LoadSiteList();
        // The current site gets the two-byte code "P1" before saving, and LoadSite later reads the
        // saved settings back.
        std::string("P1").copy(currentSite.tail.code.data(), 2);
    }
    void TearDown() override {
        GraphSettings.Reset();
        DriveTest::TearDown();
    }
};

TEST_F(GraphDialogSaveTest, SavingWritesTheTitleIntoTheCsvAndThePointsSettings) {
    GraphSettings.kpCsvFile = File("100315142507.CSV");
    test::WriteBytes(GraphSettings.kpCsvFile, "old\r\nrest\r\n");
    GraphDialogForm form = FillGraphDialogForm(GraphKind::Time, 0, currentSite);
    ASSERT_EQ(form.channels[1], 1);
    form.maximums[1] = "77";
    form.headers[0] = "新しい題";
    ASSERT_TRUE(SaveGraphDialogForm(form, GraphKind::Time));
    EXPECT_TRUE(ui_.boxes.empty());
    // Saving replaces the CSV's first line with the title in CP932 and keeps the rest. Reloading
    // the site shows the maximum of 77 was stored too.
    EXPECT_EQ(test::ReadBytes(GraphSettings.kpCsvFile), Utf8ToCp932("新しい題") + "\r\nrest\r\n");
    currentSite = SiteRecord{};
    ASSERT_EQ(LoadSite(), 0);
    EXPECT_EQ(currentSite.channels[1].maximum, 77);
}

TEST_F(GraphDialogSaveTest, ACsvThatCannotBeWrittenIsReported) {
    GraphSettings.kpCsvFile = File("folder.CSV");
    // A directory at the CSV path cannot be written as a file, so saving returns false and shows
    // the CSV save error once.
    std::filesystem::create_directory(GraphSettings.kpCsvFile);
    const GraphDialogForm form = FillGraphDialogForm(GraphKind::Kp, 0, currentSite);
    EXPECT_FALSE(SaveGraphDialogForm(form, GraphKind::Kp));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, kKpCsvSaveErrorText);
}

}  // namespace
}  // namespace tav

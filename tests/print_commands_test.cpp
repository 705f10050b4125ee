// Ctrl+P: the list asks for its range, then the printer setup, and prints
// only when both were confirmed, with the frame laid out for printing while
// it prints; a display with nothing to print says so.

#include "shell/print_commands.h"

#include <gtest/gtest.h>

#include "review/print_range.h"
#include "review/record_store.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/enable_rules.h"
#include "shell/frame_link.h"
#include "shell/video_commands.h"
#include "state/shared_state.h"
#include "tests/drive_fixture.h"

namespace tav {
namespace {

// Counts calls to the layOut hook that SetUp installs; a completed print adds two, one laying out
// for printing and one laying back.
int layOuts = 0;
// DisplayState.printing as seen at each still print, so a test can check that the flag is set
// while printing.
std::vector<int> stillPrintsWithPrintingFlag;

bool RecordStillPrint(const StillPrintPage&) {
    stillPrintsWithPrintingFlag.push_back(DisplayState.printing);
    // Always reports a successful print.
    return true;
}

class PrintCommandTest : public test::DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        // Hooks, counters and the frame link are reset before each test, so calls from one test
        // are never counted in another.
        ClearCommandHooks();
        layOuts = 0;
        stillPrintsWithPrintingFlag.clear();
        FrameLink link;
        link.layOut = [] { ++layOuts; };
        SetFrameLink(link);
    }
    void TearDown() override {
        // Unhooks the frame link and the still printer that SetUp or a test installed, and empties
        // the record store.
        SetFrameLink({});
        SetStillPrinter(nullptr);
        DataRecords.Clear();
        DriveTest::TearDown();
    }

    // The list showing page `page` of `n` loaded records.
    void ShowList(int n, int page = 0) {
        // Records start at a fixed time, one second apart, with every value missing; only their
        // count and the page shown matter.
        DataRecords.Clear();
        for (int i = 0; i < n; ++i) {
            StoredRecord record{};
            record.time = test::AddSeconds({2010, 3, 15, 14, 25, 7}, i);
            record.values.fill(kMissingValue);
            DataRecords.Append(record);
        }
        // recordCount is set to the appended count; with 0, the print reports that no data is
        // loaded.
        ReviewState.recordCount = n;
        SetViewMode(kViewDataList);
        DisplayState.pageIndex = static_cast<int16_t>(page);
    }
};

TEST_F(PrintCommandTest, TheListPrintsTheChosenRangeWithTheFrameLaidOutForPrinting) {
    // With 25000 records on page 2, the range dialog is offered the record count and the shown
    // page's range, 20000 to 24999, which ends at the last record.
    ShowList(25000, 2);
    // The dialog's answer and the setup confirmation are scripted in ui_ before the command runs.
    ui_.printRange = std::make_pair(20010, 20019);
    ui_.printSetupConfirmed = true;
    ASSERT_TRUE(RunCommand(kCmdPrint));
    ASSERT_EQ(ui_.printRangeDialogs.size(), 1u);
    EXPECT_EQ(ui_.printRangeDialogs[0], (std::array<int, 3>{25000, 20000, 24999}))
        << "the page shown is proposed";
    EXPECT_EQ(ui_.printSetups, 1);
    ASSERT_EQ(ui_.printedLists.size(), 1u);
    EXPECT_EQ(ui_.printedLists[0], std::make_pair(20010, 20019));
    // printing is 1 during the list print and back to 0 after it.
    EXPECT_EQ(ui_.printingFlagWhilePrinting, std::vector<int>{1});
    EXPECT_EQ(DisplayState.printing, 0);
    EXPECT_EQ(layOuts, 2) << "laid out for printing and back";
    EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(PrintCommandTest, CancelInEitherDialogPrintsNothing) {
    const struct {
        const char* what;
        bool rangeConfirmed, setupConfirmed;
        int setups;
    } cases[] = {
        {"range cancelled: no printer setup", false, true, 0},
        {"printer setup cancelled", true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // ui_ and layOuts are reset per case, so each case's counts start from zero.
        ui_ = {};
        layOuts = 0;
        ShowList(12);
        // Leaving printRange unset makes the range dialog act as cancelled.
        if (c.rangeConfirmed) ui_.printRange = std::make_pair(0, 11);
        ui_.printSetupConfirmed = c.setupConfirmed;
        ASSERT_TRUE(RunCommand(kCmdPrint));
        EXPECT_EQ(ui_.printRangeDialogs.size(), 1u);
        EXPECT_EQ(ui_.printSetups, c.setups);
        EXPECT_TRUE(ui_.printedLists.empty());
        EXPECT_EQ(DisplayState.printing, 0);
        // No layout happens unless both dialogs were confirmed.
        EXPECT_EQ(layOuts, 0);
        EXPECT_TRUE(ui_.boxes.empty());
    }
}

TEST_F(PrintCommandTest, AFailedOrImpossiblePrintIsReported) {
    const struct {
        const char* what;
        int records;
        std::pair<int, int> range;
        bool printerOpens;
        const char* message;
        size_t printed;
    } cases[] = {
        {"the printer does not open", 12, {0, 11}, false, kPrintFailedText, 1},
        {"a range past the records", 12, {0, 12}, true, kPrintRangeOutsideText, 0},
        {"no records loaded", 0, {0, 0}, true, kNoDataLoadedText, 0},
    };
    // A printer that fails to open still records one list print; a range ending at index 12 of 12
    // records, or any print with no records, shows its message without printing. printing is
    // cleared in every case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui_ = {};
        ShowList(c.records);
        ui_.printRange = c.range;
        ui_.printSetupConfirmed = true;
        ui_.printerOpens = c.printerOpens;
        ASSERT_TRUE(RunCommand(kCmdPrint));
        ASSERT_EQ(ui_.boxes.size(), 1u);
        EXPECT_EQ(ui_.boxes[0].text, c.message);
        EXPECT_EQ(ui_.printedLists.size(), c.printed);
        EXPECT_EQ(DisplayState.printing, 0);
    }
}

TEST_F(PrintCommandTest, ADisplayWithNothingToPrintSaysSo) {
    // Records are loaded, yet these views still report nothing to print, so the message depends on
    // the view, not on the data.
    ReviewState.recordCount = 12;  // loaded, but not the list shown
    for (int32_t mode : {kViewLiveCamera, kViewVideoPlayback, kViewStillSave}) {
        SCOPED_TRACE(mode);
        ui_ = {};
        ui_.printSetupConfirmed = true;
        SetViewMode(mode);
        // The command stays enabled in these views; the information box is its answer, and neither
        // dialog is shown.
        ASSERT_TRUE(IsCommandEnabled(kCmdPrint));
        ASSERT_TRUE(RunCommand(kCmdPrint));
        ASSERT_EQ(ui_.boxes.size(), 1u);
        EXPECT_EQ(ui_.boxes[0].text, kNothingToPrintText);
        EXPECT_EQ(ui_.boxes[0].icon, BoxIcon::Information);
        EXPECT_EQ(ui_.printSetups, 0);
        EXPECT_TRUE(ui_.printRangeDialogs.empty());
        EXPECT_EQ(layOuts, 0);
    }
}

// A graph page and the live monitor print what the view draws, after the
// printer setup and with the frame laid out for printing.
TEST_F(PrintCommandTest, GraphsAndTheMonitorPrintWhatTheViewDraws) {
    ReviewState.recordCount = 12;
    for (int32_t mode : {kViewGraph, kViewKpGraph, kViewMonitor, kViewMonitorPending}) {
        SCOPED_TRACE(mode);
        ui_ = {};
        SetViewMode(mode);
        // ui_ starts with the setup unconfirmed, so the first run shows only the setup; the second
        // run, after confirming, prints the view once with printing set.
        ASSERT_TRUE(RunCommand(kCmdPrint));
        EXPECT_EQ(ui_.printSetups, 1);
        EXPECT_EQ(ui_.printedViews, 0) << "setup cancelled: nothing printed";
        ui_.printSetupConfirmed = true;
        ASSERT_TRUE(RunCommand(kCmdPrint));
        EXPECT_EQ(ui_.printedViews, 1);
        EXPECT_EQ(ui_.printingFlagWhilePrinting, std::vector<int>{1});
        EXPECT_EQ(DisplayState.printing, 0);
        EXPECT_TRUE(ui_.boxes.empty());
        EXPECT_TRUE(ui_.printRangeDialogs.empty());
    }
}

TEST_F(PrintCommandTest, TheStillBeingPrintedPrintsAfterThePrinterSetup) {
    // The still printer hook records the printing flag at the moment it is called.
    SetStillPrinter(&RecordStillPrint);
    SetViewMode(kViewStillPrint);
    ASSERT_TRUE(RunCommand(kCmdPrint));
    EXPECT_EQ(ui_.printSetups, 1);
    EXPECT_TRUE(stillPrintsWithPrintingFlag.empty()) << "setup cancelled";

    ui_.printSetupConfirmed = true;
    ASSERT_TRUE(RunCommand(kCmdPrint));
    // After confirmation, the still is printed once, with printing set during the call and cleared
    // after.
    EXPECT_EQ(stillPrintsWithPrintingFlag, std::vector<int>{1});
    EXPECT_EQ(DisplayState.printing, 0);
    EXPECT_TRUE(ui_.boxes.empty());
}

}  // namespace
}  // namespace tav

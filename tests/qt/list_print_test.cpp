// Ctrl+P on the numeric list, printed to PDF on the offscreen platform and
// read back as the paper shows it: the ruled table of the chosen records
// over the pages its layout counts, inside the paper's margins, with its
// headings, time stamps, values and page numbers as text; and the
// print-range dialog that chooses the records.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QSpinBox>

#include "review/data_list.h"
#include "review/qt/CPrintRangeDlg.h"
#include "review/qt/list_printer.h"
#include "review/record_store.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/qt/program_printer.h"
#include "shell/qt/qt_ui_services.h"
#include "state/shared_state.h"
#include "tests/drive_fixture.h"
#include "tests/qt/modal_answer.h"
#include "tests/qt/printed_pages.h"

namespace tav {
namespace {

using qt::test::WhenModal;
using test::A4;
using test::kRasterDpi;
using test::ProgramPrinterToPdf;

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

class ListPrintTest : public test::DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        DataRecords.Clear();
        ClearCommandHooks();
    }
    void TearDown() override {
        SetUiServices(&ui_);
        DataRecords.Clear();
        DriveTest::TearDown();
    }

    // Loads a drive of `n` seconds whose channels count up with the record;
    // channel 21 is in use too, so that the rows' second lines carry a name
    // and values.
    void LoadDrive(int n) {
        ChannelRecord& second = currentSite.channels[20];
        PadCopy(second.name.data(), second.name.size(), Utf8ToCp932("雪温"));
        second.conversionMode = 1;
        second.outputFormat = 2;
        std::string text;
        for (int i = 0; i < n; ++i) {
            ChannelValues v = test::MissingValues();
            for (int c = 0; c < kChannelCount; ++c) v[c] = 100 * c + i;
            text += test::RecordLineText(test::AddSeconds({2010, 3, 15, 14, 25, 7}, i), v);
        }
        test::WriteBytes(File("100315142507.DAT"), text);
        ASSERT_EQ(LoadDataFile(File("100315142507.DAT")), 0);
    }
};
// Ctrl+P on the list, through the real dialogs: the range chosen is
// printed as the ruled table over the pages its layout counts.
TEST_F(ListPrintTest, TheListPrintsTheChosenRangeOverItsPagesInsideThePaper) {
    LoadDrive(150);
    const std::string pdf = File("list.pdf");
    ProgramPrinterToPdf toPdf(pdf, A4(QPageLayout::Portrait));
    qt::QtUiServices screen;
    SetUiServices(&screen);
    SetViewMode(kViewDataList);

    PrintRange shown;
    WhenModal<qt::CPrintRangeDlg>([&](qt::CPrintRangeDlg* dlg) {
        shown = dlg->range();
        dlg->firstRecord()->setValue(11);
        dlg->lastRecord()->setValue(140);
        dlg->accept();
    });
    WhenModal<QPageSetupDialog>([](QPageSetupDialog* dlg) { dlg->accept(); });
    ASSERT_TRUE(RunCommand(kCmdPrint));
    SetUiServices(&ui_);
    EXPECT_EQ(shown, (PrintRange{0, 149})) << "the list page shown is proposed";
    EXPECT_EQ(DisplayState.printing, 0);

    const PrintMapping mapping = MakePrintMapping(PrintContent::kDataList, 600, 0);
    const ListPrintLayout layout =
        qt::LayOutListOnPrinter(qt::ProgramPrinter(), mapping, {10, 139});
    ASSERT_GE(layout.pageCount, 2) << "the test needs a drive over several pages";
    EXPECT_TRUE(layout.placement.fitted) << "the table is scaled to the portrait page's width";
    const std::vector<QImage> pages = test::Rasterise(pdf, File("pages"));
    ASSERT_EQ(static_cast<int>(pages.size()), layout.pageCount);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(testing::Message() << "page " << p + 1);
        test::ExpectInsideMargins(pages[p]);
    }

    const std::string text = test::PdfText(pdf);
    const std::string lastOnFirstPage = DataListCell(DataRecords, RecordsOnPage(layout, 0).last, 0);
    for (const std::string& expected :
         {std::string("年月日"), DataListHeading(1), DataListHeading(21),
          DataListCell(DataRecords, 10, 0), lastOnFirstPage, DataListCell(DataRecords, 139, 0),
          Trimmed(DataListCell(DataRecords, 10, 2)), Trimmed(DataListCell(DataRecords, 10, 21)),
          PageNumberText(0, layout.pageCount),
          PageNumberText(layout.pageCount - 1, layout.pageCount)}) {
        ASSERT_FALSE(expected.empty());
        EXPECT_NE(text.find(expected), std::string::npos) << "not printed: " << expected;
    }
    for (const std::string& outside :
         {DataListCell(DataRecords, 9, 0), DataListCell(DataRecords, 140, 0)}) {
        EXPECT_EQ(text.find(outside), std::string::npos) << "outside the range: " << outside;
    }
}

TEST_F(ListPrintTest, TheRangeDialogShowsTimeStampsAndRefusesARangeOutOfOrder) {
    LoadDrive(30);
    qt::CPrintRangeDlg dlg(DataRecords, {0, 9});
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("印刷範囲の指定"));
    EXPECT_EQ(dlg.firstRecord()->value(), 1);
    EXPECT_EQ(dlg.lastRecord()->value(), 10);
    EXPECT_EQ(dlg.lastRecord()->maximum(), 30);
    EXPECT_EQ(dlg.firstTime()->text(), QStringLiteral("2010/03/15 14:25:07"));
    EXPECT_EQ(dlg.lastTime()->text(), QStringLiteral("2010/03/15 14:25:16"));
    dlg.show();
    dlg.firstRecord()->setValue(20);
    dlg.lastRecord()->setValue(5);
    EXPECT_EQ(dlg.firstTime()->text(), QStringLiteral("2010/03/15 14:25:26"));
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible()) << "stays open";
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, kPrintRangeReversedText);
    dlg.lastRecord()->setValue(30);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.range(), (PrintRange{19, 29}));
}
}  // namespace
}  // namespace tav

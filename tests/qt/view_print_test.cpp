// Ctrl+P on the displays the view draws: a graph page and the live monitor
// printed to PDF and read back as the paper shows them — inside the paper,
// the plot frames as long as the print mapping makes them, the titles as
// text.

#include <gtest/gtest.h>

#include <QPrinter>
#include <cstdlib>

#include "review/monitor_file.h"
#include "review/record_store.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/graph_commands.h"
#include "shell/qt/program_printer.h"
#include "shell/qt/view_printing.h"
#include "state/shared_state.h"
#include "tests/drive_fixture.h"
#include "tests/qt/printed_pages.h"

namespace tav {
namespace {

using test::A4;
using test::ProgramPrinterToPdf;

class ViewPrintTest : public test::DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        ClearCommandHooks();
        AddCommandHook(kGraphCommandHook);
    }
    void TearDown() override {
        ClearCommandHooks();
        DataRecords.Clear();
        DriveTest::TearDown();
    }
    void LoadDrive(int seconds) {
        std::string text;
        for (int i = 0; i < seconds; ++i) {
            ChannelValues v = test::MissingValues();
            v[1] = 10 + i % 20;  // 風速
            v[2] = 5 + i % 7;    // 気温
            text += test::RecordLineText(test::AddSeconds({2026, 12, 13, 10, 3, 20}, i), v);
        }
        test::WriteBytes(File("20261213100320.DAT"), text);
        ASSERT_EQ(LoadDataFileForReview(File("20261213100320.DAT")), 0);
    }
    std::vector<QImage> Print(const std::string& name) {
        const std::string pdf = File(name + ".pdf");
        {
            ProgramPrinterToPdf toPdf(pdf, A4(QPageLayout::Landscape));
            EXPECT_TRUE(qt::PrintViewPage(qt::ProgramPrinter()));
        }
        std::vector<QImage> pages = test::Rasterise(pdf, File(name));
        // The paper as printed (kept in $TAV_SCREENSHOT_DIR when set).
        if (const char* dir = std::getenv("TAV_SCREENSHOT_DIR"); dir != nullptr && !pages.empty()) {
            pages[0].save(QString::fromUtf8(dir) + "/printed-" + QString::fromStdString(name) +
                          ".png");
        }
        return pages;
    }
};

TEST_F(ViewPrintTest, AGraphPagePrintsAtItsMappedSizeInsideThePaper) {
    LoadDrive(600);
    ASSERT_TRUE(RunCommand(kCmdTimeGraph));
    const std::vector<QImage> pages = Print("graph");
    ASSERT_EQ(pages.size(), 1u);
    test::ExpectInsideMargins(pages[0]);
    // The plot frame is 3800 logical units wide; at 600 dpi and flag 0 the
    // mapping gives 13 × 100 dots per 800 units, unless fitted to the paper.
    const double mappedInches = 3800.0 * 1300 / 800 / 600;
    const double paperInches = (297 - 2 * test::kMarginMm) / 25.4;
    const double expected = std::min(mappedInches, paperInches * 3800 / 4400) * test::kRasterDpi;
    EXPECT_NEAR(test::LongestRow(pages[0]), expected, expected * 0.05);
    const std::string text = test::PdfText(File("graph.pdf"));
    EXPECT_NE(text.find("風速"), std::string::npos) << text;
    EXPECT_NE(text.find("10:00"), std::string::npos) << "time labels";
}

TEST_F(ViewPrintTest, TheMonitorPrintsThePageShownInsideThePaper) {
    for (int shown : {0, kMonitorOverviewPage}) {
        SCOPED_TRACE(shown);
        monitorFile.words[0] = static_cast<int16_t>(shown);
        SetViewMode(kViewMonitor);
        const std::vector<QImage> pages = Print("monitor" + std::to_string(shown));
        ASSERT_EQ(pages.size(), 1u);
        test::ExpectInsideMargins(pages[0]);
    }
}

}  // namespace
}  // namespace tav

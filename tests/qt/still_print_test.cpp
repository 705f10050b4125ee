// The printed still on a PDF page, read back as the paper shows it: the
// picture as large on paper as its mapping makes it at the configured
// resolution (a printer's own resolution does not change it), and a picture
// too large for the paper fitted to it.

#include <gtest/gtest.h>

#include <QPrinter>
#include <memory>

#include "shell/qt/video_window.h"
#include "tests/qt/printed_pages.h"
#include "tests/test_support.h"
#include "video/still_image.h"

namespace tav {
namespace {

using test::A4;
using test::kRasterDpi;

class StillPrintTest : public test::ProgramFolderTest {};

// The still's picture is as large on paper as the mapping makes it at the
// configured resolution: W logical units × n·100 / (800 · dpi) inches.
TEST_F(StillPrintTest, TheStillHasItsMappedSizeOnPaper) {
    auto frame = std::make_shared<VideoFrame>();
    frame->width = 160;
    frame->height = 120;
    frame->stride = 480;
    frame->pixels.assign(480 * 120, 0x00);
    LiveValues texts{};
    std::snprintf(texts.timeText.data(), texts.timeText.size(), "2010/03/15 14:25:07");
    for (int dpi : {600, 300, 150}) {
        SCOPED_TRACE(dpi);
        const std::string pdf = File("still" + std::to_string(dpi) + ".pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        printer.setPageLayout(A4(QPageLayout::Landscape));
        const StillPrintPage page = MakeStillPrintPage(frame, texts, dpi, 0);
        ASSERT_TRUE(qt::PrintStillPage(printer, page));
        const std::vector<QImage> pages = test::Rasterise(pdf, File("still" + std::to_string(dpi)));
        ASSERT_EQ(pages.size(), 1u);
        const double inchesPerUnit = page.mapping.unit * 100.0 / (800.0 * dpi);
        EXPECT_NEAR(test::LongestRow(pages[0]), 160 * inchesPerUnit * kRasterDpi, 2.0);
        EXPECT_NEAR(test::LongestColumn(pages[0]), 120 * inchesPerUnit * kRasterDpi, 2.0);
        test::ExpectInsideMargins(pages[0]);
    }
}

// A picture too large for the paper is scaled down to fit it, aspect kept.
TEST_F(StillPrintTest, AStillLargerThanThePaperIsFittedToIt) {
    auto frame = std::make_shared<VideoFrame>();
    frame->width = 640;
    frame->height = 480;
    frame->stride = 1920;
    frame->pixels.assign(1920 * 480, 0x00);
    LiveValues texts{};
    const std::string pdf = File("large.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageLayout(A4(QPageLayout::Portrait));
    ASSERT_TRUE(qt::PrintStillPage(printer, MakeStillPrintPage(frame, texts, 600, 0)));
    const std::vector<QImage> pages = test::Rasterise(pdf, File("large"));
    ASSERT_EQ(pages.size(), 1u);
    test::ExpectInsideMargins(pages[0]);
    const double width = test::LongestRow(pages[0]);
    const double height = test::LongestColumn(pages[0]);
    EXPECT_LT(width, 640 * 82 * 100.0 / (800.0 * 600) * kRasterDpi) << "smaller than unfitted";
    EXPECT_NEAR(width / height, 640.0 / 480.0, 0.02);
}

}  // namespace
}  // namespace tav

#pragma once

// Printed pages read back as the paper shows them: a PDF written by the
// printer, rasterised with pdftoppm and read as text with pdftotext
// (poppler-utils), and what a test measures on the pictures.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <algorithm>
#include <string>
#include <vector>

#include "shell/qt/program_printer.h"

namespace tav::test {

// The program's printer writing a PDF file for the test's length.
class ProgramPrinterToPdf {
  public:
    ProgramPrinterToPdf(const std::string& file, const QPageLayout& layout)
        : printer_(qt::ProgramPrinter()),
          format_(printer_.outputFormat()),
          file_(printer_.outputFileName()),
          layout_(printer_.pageLayout()) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(QString::fromStdString(file));
        printer_.setPageLayout(layout);
    }
    ~ProgramPrinterToPdf() {
        printer_.setOutputFormat(format_);
        printer_.setOutputFileName(file_);
        printer_.setPageLayout(layout_);
    }

  private:
    QPrinter& printer_;
    QPrinter::OutputFormat format_;
    QString file_;
    QPageLayout layout_;
};

inline constexpr int kRasterDpi = 100;
inline constexpr double kMarginMm = 10;

inline QPageLayout A4(QPageLayout::Orientation orientation) {
    return QPageLayout(QPageSize(QPageSize::A4), orientation,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                       QPageLayout::Millimeter);
}

// The pages of a PDF as grey pictures at kRasterDpi, first page first.
inline std::vector<QImage> Rasterise(const std::string& pdf, const std::string& folder) {
    QDir().mkpath(QString::fromStdString(folder));
    const QString prefix = QString::fromStdString(folder + "/page");
    EXPECT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-r"), QString::number(kRasterDpi),
                                 QStringLiteral("-gray"), QString::fromStdString(pdf), prefix}),
              0);
    QStringList names = QDir(QString::fromStdString(folder))
                            .entryList({QStringLiteral("page-*.pgm")}, QDir::Files, QDir::Name);
    std::vector<QImage> pages;
    for (const QString& name : names) {
        pages.emplace_back(QString::fromStdString(folder) + "/" + name);
    }
    return pages;
}

inline std::string PdfText(const std::string& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    return process.readAllStandardOutput().toStdString();
}

inline bool Ink(const QImage& page, int x, int y) { return qGray(page.pixel(x, y)) < 128; }

// The smallest rectangle holding every inked pixel; null without ink.
inline QRect InkBounds(const QImage& page) {
    QRect bounds;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (Ink(page, x, y)) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The longest unbroken inked run along a row, and along a column.
inline int LongestRow(const QImage& page) {
    int longest = 0;
    for (int y = 0; y < page.height(); ++y) {
        int run = 0;
        for (int x = 0; x < page.width(); ++x) {
            run = Ink(page, x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}
inline int LongestColumn(const QImage& page) {
    int longest = 0;
    for (int x = 0; x < page.width(); ++x) {
        int run = 0;
        for (int y = 0; y < page.height(); ++y) {
            run = Ink(page, x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// Ink stays inside the paper's printable area (its margins, less a pixel
// for the rasteriser's rounding).
inline void ExpectInsideMargins(const QImage& page) {
    const int margin = static_cast<int>(kMarginMm / 25.4 * kRasterDpi) - 1;
    const QRect ink = InkBounds(page);
    ASSERT_FALSE(ink.isNull()) << "an empty page";
    EXPECT_GE(ink.left(), margin);
    EXPECT_GE(ink.top(), margin);
    EXPECT_LT(ink.right(), page.width() - margin);
    EXPECT_LT(ink.bottom(), page.height() - margin);
}

}  // namespace tav::test

/*
 * Prints a range of data-list records as a ruled table on a QPrinter, one page at a time.
 * LayOutListOnPrinter hands the printer's resolution and printable area to LayOutListPrint. For
 * each page, PrintListPages sets the painter's transform from the layout's placement and asks
 * RecordsOnPage which records belong there. It then draws the heading, rows, rules and page number
 * in that order, all in logical units. Cells are right-aligned, each channel's cell is placed by
 * ChannelCell, and all ink uses printed palette colour 0.
 */
#include "review/qt/list_printer.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QStringList>

#include "review/data_list.h"
#include "review/palette.h"
#include "review/qt/printed_page.h"

namespace tav::qt {
namespace {

// Texts keep this far from a cell's right rule.
constexpr int kCellPadding = 4;
// Rule widths are in logical units because the painter draws through the placement's transform;
// the heading rule and the frame are twice as wide as the row and column rules.
constexpr double kRuleWidth = 0.5;
constexpr double kHeadingRuleWidth = 1.0;

QFont ListFont(int height) {
    QFont font;
    // Qt uses the first of these families that is installed.
    font.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")});
    // Pixel size here means logical units under the world transform.
    font.setPixelSize(height);
    return font;
}

QColor Printed(int index) {
    const PaletteColour c = PrintedColour(index);
    return QColor(c.red, c.green, c.blue);
}

// The cell of `column` (0 = time, 1..14) on line `line` of the row at `top`.
QRectF CellRect(const ListPrintLayout& layout, int column, int line, int top) {
    const int left = layout.columnX[column];
    const int right = layout.columnX[column + 1];
    return QRectF(left, top + line * kListPrintLineHeight, right - left - kCellPadding,
                  kListPrintLineHeight);
}

void DrawCell(QPainter& painter, const QRectF& rect, const std::string& text) {
    painter.drawText(rect, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(text));
}

void DrawHeading(QPainter& painter, const ListPrintLayout& layout) {
    painter.setFont(ListFont(kListPrintHeadingFontHeight));
    // The time column uses heading 0, and channel c uses heading c + 1, matching DataListCell's
    // column numbers below.
    DrawCell(painter, CellRect(layout, 0, 0, layout.headingTop), DataListHeading(0));
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const ListPrintCell cell = ChannelCell(channel);
        DrawCell(painter, CellRect(layout, cell.column, cell.line, layout.headingTop),
                 DataListHeading(channel + 1));
    }
}

void DrawRows(QPainter& painter, const ListPrintLayout& layout, const RecordStore& store,
              const PrintRange& records) {
    painter.setFont(ListFont(kListPrintFontHeight));
    for (int record = records.first; record <= records.last; ++record) {
        // Rows are numbered from 0 on each page, so the page's first record sits at RowTop(layout,
        // 0).
        const int top = RowTop(layout, record - records.first);
        DrawCell(painter, CellRect(layout, 0, 0, top), DataListCell(store, record, 0));
        for (int channel = 0; channel < kChannelCount; ++channel) {
            const ListPrintCell cell = ChannelCell(channel);
            DrawCell(painter, CellRect(layout, cell.column, cell.line, top),
                     DataListCell(store, record, channel + 1));
        }
    }
}

// The frame, a rule under the heading and under each row, and the column
// rules from the heading's top to the last row's foot.
void DrawRules(QPainter& painter, const ListPrintLayout& layout, int rows) {
    const double right = layout.tableRight();
    // RowTop of one past the last row is the foot of the table.
    const double bottom = RowTop(layout, rows);
    QPen pen(Printed(0));
    pen.setWidthF(kRuleWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Starts at 1 because the line above row 0 is the heading rule and the table's foot is the
    // frame's edge, both drawn below with the wider pen.
    for (int row = 1; row < rows; ++row) {
        const double y = RowTop(layout, row);
        painter.drawLine(QPointF(0, y), QPointF(right, y));
    }
    // The first and last column edges are skipped because the frame covers them.
    for (std::size_t c = 1; c + 1 < layout.columnX.size(); ++c) {
        const double x = layout.columnX[c];
        painter.drawLine(QPointF(x, layout.headingTop), QPointF(x, bottom));
    }
    pen.setWidthF(kHeadingRuleWidth);
    painter.setPen(pen);
    // The frame and heading rule are drawn after the thin rules, so the wider pen lies over their
    // ends.
    painter.drawRect(QRectF(0, layout.headingTop, right, bottom - layout.headingTop));
    painter.drawLine(QPointF(0, layout.headingBottom), QPointF(right, layout.headingBottom));
}

void DrawPageNumber(QPainter& painter, const ListPrintLayout& layout, int page) {
    painter.setFont(ListFont(kListPrintFontHeight));
    painter.drawText(QRectF(0, layout.numberTop, layout.tableRight(), kListPrintLineHeight),
                     Qt::AlignHCenter | Qt::AlignVCenter,
                     QString::fromStdString(PageNumberText(page, layout.pageCount)));
}

}  // namespace

ListPrintLayout LayOutListOnPrinter(const QPrinter& printer, const PrintMapping& mapping,
                                    const PrintRange& range) {
    return LayOutListPrint(mapping, range, printer.resolution(), printer.width(), printer.height());
}

bool PrintListPages(QPrinter& printer, const RecordStore& store, const PrintMapping& mapping,
                    const PrintRange& range) {
    const ListPrintLayout layout = LayOutListOnPrinter(printer, mapping, range);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    for (int page = 0; page < layout.pageCount; ++page) {
        // newPage comes before every page but the first; if it fails, printing stops after the
        // pages already drawn and the result comes from end().
        if (page > 0 && !printer.newPage()) break;
        ApplyPlacement(painter, layout.placement);
        const PrintRange records = RecordsOnPage(layout, page);
        // The text pen is set before the heading; DrawRules replaces it with its own pen, so it is
        // set again before the page number.
        painter.setPen(Printed(0));
        DrawHeading(painter, layout);
        DrawRows(painter, layout, store, records);
        DrawRules(painter, layout, records.Count());
        painter.setPen(Printed(0));
        DrawPageNumber(painter, layout, page);
    }
    return painter.end();
}

}  // namespace tav::qt

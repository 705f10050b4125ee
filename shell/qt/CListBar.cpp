/*
 * Wraps a table view over a DataListModel. The constructor sets a fixed-pitch 12-pixel font,
 * measures the width of '0' as a character unit and applies the list's palette colours. ShowPage
 * loads a page into the model, then shows, hides and sizes columns from DataListWidth in that
 * unit. Clicking a heading restores that column's width from DataListResetWidth.
 */
#include "shell/qt/CListBar.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QVBoxLayout>

#include "review/data_list.h"
#include "review/palette.h"
#include "review/qt/data_list_model.h"

namespace tav::qt {
namespace {

// Maps a palette index to the screen colour's RGB components.
QColor ColourOf(int index) {
    const PaletteColour c = ScreenColour(index);
    return {c.red, c.green, c.blue};
}

constexpr int kListFontPixels = 12;

}  // namespace

CListBar::CListBar(QWidget* parent)
    : QWidget(parent), table_(new QTableView(this)), model_(new DataListModel(this)) {
    setObjectName(QStringLiteral("listBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);

    table_->setObjectName(QStringLiteral("dataList"));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(kListFontPixels);
    table_->setFont(font);
    // Every column width is computed from this unit, so it is measured only after the list font
    // has been set. The default of 6 holds only until this line.
    characterWidth_ = table_->fontMetrics().horizontalAdvance(QLatin1Char('0'));

    QPalette colours = table_->palette();
    colours.setColor(QPalette::Base, ColourOf(kListBackgroundColour));
    colours.setColor(QPalette::Text, ColourOf(kListTextColour));
    table_->setPalette(colours);

    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setShowGrid(false);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideNone);
    table_->verticalHeader()->hide();
    // Rows of one height: the view then formats only the rows it shows.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is the font height plus 4 pixels.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->horizontalHeader()->setSectionsClickable(true);
    table_->horizontalHeader()->setHighlightSections(false);
    connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, &CListBar::ResetWidth);
}

void CListBar::ShowPage(int page) {
    model_->ShowPage(page);
    for (int column = 0; column < kListColumnCount; ++column) {
        const int width = DataListWidth(column, characterWidth_);
        // A width of 0 hides the column. A hidden column keeps whatever width it had before.
        table_->setColumnHidden(column, width == 0);
        if (width > 0) table_->setColumnWidth(column, width);
    }
    // Each page is shown from its first row.
    table_->scrollToTop();
}

void CListBar::ResetWidth(int column) {
    const int width = DataListResetWidth(column, characterWidth_);
    // Hidden columns and non-positive widths are left untouched.
    if (width > 0 && !table_->isColumnHidden(column)) table_->setColumnWidth(column, width);
}

}  // namespace tav::qt

// The data list in the program's window: a drive recorded with the
// program's own formatter, chosen with F9 and shown with F10, paged with
// PgUp / PgDn.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "review/qt/data_list_model.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/qt/CListBar.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CTavView.h"
#include "shell/qt/frame_bars.h"
#include "state/shared_state.h"
#include "tests/drive_fixture.h"

namespace tav::qt {
namespace {

// Each test gets a fresh main frame over the drive fixture, shown and exposed before any key goes
// to it, so that the visibility checks see a real mapped window.
class DataListWindowTest : public test::DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        frame_ = std::make_unique<CMainFrame>();
        frame_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    }
    void TearDown() override {
        // The frame is destroyed before the drive fixture's own teardown, in the reverse order of
        // SetUp.
        frame_.reset();
        DriveTest::TearDown();
    }
    // n records a second apart, channel 2 (風速) = i / 10.
    std::string WriteDrive(int n) {
        // Record i is stamped i seconds after the first one. For example, record 10000 falls 2 h
        // 46 min 40 s later at 11:46:40, and record 20000 falls 5 h 33 min 20 s later at 14:33:20.
        std::string text;
        const ClockTime first{2026, 12, 13, 9, 0, 0};
        for (int i = 0; i < n; ++i) {
            // Every channel starts missing, so only index 1 carries a value. That index is the
            // list's column 2, as the cells below check; other columns such as 4 stay blank.
            ChannelValues v = test::MissingValues();
            v[1] = i / 10.0;
            text += test::RecordLineText(test::AddSeconds(first, i), v);
        }
        // The file name repeats the first record's clock digits.
        const std::string path = File("20261213090000.DAT");
        test::WriteBytes(path, text);
        return path;
    }
    void Key(Qt::Key key) {
        // Commands are refreshed before each key so that a key sees the state left by the one
        // before it. F10 is only enabled once F9 has loaded the drive.
        frame_->RefreshCommands();
        QTest::keyClick(frame_.get(), key);
        // Handlers queued by the key run before the test reads the table.
        QApplication::processEvents();
    }
    QTableView* Table() const { return frame_->listBar()->table(); }
    QString Cell(int row, int column) const {
        // The text is read through the model's display data, so the checks see the formatted,
        // padded text.
        return Table()->model()->index(row, column).data().toString();
    }

    std::unique_ptr<CMainFrame> frame_;
};

TEST_F(DataListWindowTest, F9ThenF10ShowsTheDrivesValuesAPageAtATime) {
    // The drive written here is the one that F9 loads, as recordCount then confirms.
    ui_.chosenFile = WriteDrive(20001);
    Key(Qt::Key_F9);
    ASSERT_EQ(ReviewState.recordCount, 20001);
    Key(Qt::Key_F10);
    ASSERT_EQ(DisplayState.viewMode, kViewDataList);
    EXPECT_TRUE(frame_->listBar()->isVisible());
    EXPECT_FALSE(frame_->view()->isVisible()) << "the list takes the view's place";

    // A page holds 10000 rows. 20001 records make pages 0 and 1 full, and page 2 holds only record
    // 20000.
    EXPECT_EQ(Table()->model()->rowCount(), 10000);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("2026/12/13 09:00:00"));
    // A value is right-aligned in eight characters with one decimal. A missing value is eight
    // spaces.
    EXPECT_EQ(Cell(0, 2), QStringLiteral("     0.0"));
    EXPECT_EQ(Cell(9999, 2), QStringLiteral("   999.9"));
    EXPECT_EQ(Cell(5, 4), QStringLiteral("        ")) << "a missing value is blank";

    const QAbstractItemModel* model = Table()->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("  年月日     時間"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("風速"));
    for (int column = 1; column <= 12; ++column) EXPECT_FALSE(Table()->isColumnHidden(column));
    for (int column = 13; column <= 28; ++column) {
        EXPECT_TRUE(Table()->isColumnHidden(column)) << "unused channel " << column;
    }

    // Two PageDowns go from page 0 to page 2, the one-row last page.
    Key(Qt::Key_PageDown);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(DisplayState.pageIndex, 2);
    ASSERT_EQ(Table()->model()->rowCount(), 1);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("2026/12/13 14:33:20")) << "record 20000";
    EXPECT_EQ(Cell(0, 2), QStringLiteral("  2000.0"));
    EXPECT_EQ(ui_.beeps, 0);
    // A third PageDown finds no further page and beeps instead.
    Key(Qt::Key_PageDown);
    EXPECT_EQ(ui_.beeps, 1) << "the last page is not full";
    // PageUp goes back to page 1, which starts at record 10000.
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Table()->model()->rowCount(), 10000);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("2026/12/13 11:46:40")) << "record 10000";
}

TEST_F(DataListWindowTest, AHeadingClickGivesTheColumnItsWidthBack) {
    ui_.chosenFile = WriteDrive(30);
    Key(Qt::Key_F9);
    Key(Qt::Key_F10);
    QHeaderView* header = Table()->horizontalHeader();
    const int width = header->sectionSize(2);
    // The heading is first widened by 40. The click then lands 5 pixels inside section 2, half-way
    // down the header, and not on a section edge.
    header->resizeSection(2, width + 40);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    EXPECT_EQ(header->sectionSize(2), width);
    // The restored width still fits the formatted value text.
    EXPECT_GE(width, Table()->fontMetrics().horizontalAdvance(Cell(0, 2)))
        << "a value fits its column";
    const QColor base = Table()->palette().color(QPalette::Base);
    EXPECT_EQ(base, QColor(0x10, 0x50, 0x60));
    // The list as a user sees it (kept in $TAV_SCREENSHOT_DIR when set).
    if (const char* dir = std::getenv("TAV_SCREENSHOT_DIR")) {
        frame_->grab().save(QString::fromUtf8(dir) + QStringLiteral("/data-list.png"));
    }
}

TEST_F(DataListWindowTest, ChoosingAnotherPointEmptiesTheListOnScreen) {
    ui_.chosenFile = WriteDrive(30);
    Key(Qt::Key_F9);
    Key(Qt::Key_F10);
    ASSERT_EQ(Table()->model()->rowCount(), 30);
    // The answer gives the point selection a different point, so the command has something to
    // change.
    ui_.pointAnswers = {std::string("002.other")};
    ASSERT_TRUE(RunCommand(kCmdSelectPoint));
    EXPECT_EQ(Table()->model()->rowCount(), 0);
    // A second-timer cycle lets the file bar take up the cleared state.
    frame_->Tick(kCycleTimerSecond);
    EXPECT_EQ(frame_->fileBar()->fileName()->text().trimmed(), QString())
        << "the file bar forgets the drive";
}

}  // namespace
}  // namespace tav::qt

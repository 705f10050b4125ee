// The copy of the view to the clipboard: the image a user pastes is the
// view less its margins, from 5 pixels in and 2 down.

#include "shell/qt/view_clipboard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QWidget>

#include "review/clipboard_area.h"

namespace tav::qt {
namespace {

// A view painted white with a red pixel at the copy's first corner and a
// blue one just outside it.
class MarkedView : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.fillRect(QRect(5, 2, 1, 1), Qt::red);
        p.fillRect(QRect(4, 1, 1, 1), Qt::blue);
        p.fillRect(QRect(width() - 16, height() - 29, 1, 1), Qt::green);  // last copied pixel
    }
};

TEST(ViewClipboardTest, TheAreaIsTheViewLessItsMargins) {
    EXPECT_EQ(ClipboardArea(1016, 508), (ViewArea{5, 2, 996, 478}));
    EXPECT_EQ(ClipboardArea(10, 10), (ViewArea{5, 2, 0, 0}));
}

TEST(ViewClipboardTest, ThePastedImageIsTheViewFromFiveInAndTwoDown) {
    MarkedView view;
    view.resize(200, 100);
    QApplication::clipboard()->clear();
    ASSERT_TRUE(CopyViewToClipboard(view));
    const QImage image = QApplication::clipboard()->image();
    ASSERT_EQ(image.size(), QSize(180, 70));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(179, 69), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));

    MarkedView tiny;
    tiny.resize(15, 20);
    EXPECT_FALSE(CopyViewToClipboard(tiny));
}

}  // namespace
}  // namespace tav::qt

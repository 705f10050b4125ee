// The live monitor painted through QPainter as the view paints it: a
// numeric page, a graph page and the overview, with their colours where the
// pages put them (pictures kept in $TAV_SCREENSHOT_DIR when set), and a
// pending update done by the paint.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdlib>

#include "base/text_codec.h"
#include "comm/acquisition.h"
#include "comm/value_history.h"
#include "config/site_record.h"
#include "review/monitor_file.h"
#include "review/palette.h"
#include "review/qt/monitor_view.h"
#include "state/channel_roles.h"
#include "state/display_state.h"
#include "state/live_data.h"

namespace tav::qt {
namespace {

QColor Colour(int index) {
    const PaletteColour c = ScreenColour(index);
    return QColor(c.red, c.green, c.blue);
}

class MonitorPaintingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = currentSite;
        ChannelRoles.Reset();
        for (int c = 0; c < 28; ++c) {
            ChannelRecord& channel = currentSite.channels[c];
            PadCopy(channel.name.data(), 8, Utf8ToCp932(c == 0 ? "風向" : "気温"));
            PadCopy(channel.unit.data(), 5, Utf8ToCp932("℃"));
            channel.outputFormat = 2;
            channel.minimum = 0;
            channel.maximum = 100;
            channel.upperLimit = 60;
            channel.lowerLimit = -32767;
        }
        currentSite.channels[0].outputFormat = 7;
        ChannelRoles.windDir = 0;
        SiteTail& tail = currentSite.tail;
        tail.monitorFlags = {0, 1, 0, 1};
        tail.monitorSlots[0] = {0, 255, 255, 255, 1, 2, 3, 4, 5, 6};
        tail.monitorSlots[2] = {7, 8, 9, 10, 11, 255, 255, 255, 255, 255};
        tail.monitorExtra[1] = {1, 2, 0};
        tail.monitorExtra[3] = {3, 255, 255};
        {
            std::lock_guard lock(LiveData.mutex);
            for (int c = 0; c < 28; ++c) LiveData.values[c] = 10.0 * c;
            LiveData.values[0] = 90.0;
        }
        ClearHistory();
        ChannelValues v{};
        for (int s = 0; s <= 300; ++s) {
            for (int c = 0; c < 28; ++c) v[c] = 50.0 + (s % 60) / 2.0;
            v[0] = s % 360;
            StoreHistory(s, v);
        }
        view_.resize(1016, 508);
    }
    void TearDown() override {
        currentSite = saved_;
        ChannelRoles.Reset();
        LiveData.Reset();
        ClearHistory();
        monitorFile = DefaultMonitorFile();
        DisplayState.Reset();
    }

    QImage Paint(int page, const char* name) {
        monitorFile.words[0] = static_cast<int16_t>(page);
        QImage image(1016, 508, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            PaintMonitorView(painter, view_);
        }
        if (const char* dir = std::getenv("TAV_SCREENSHOT_DIR"))
            image.save(QString::fromUtf8(dir) + QStringLiteral("/") + QString::fromUtf8(name));
        return image;
    }

    QWidget view_;
    SiteRecord saved_;
};

TEST_F(MonitorPaintingTest, ANumericPage) {
    const QImage image = Paint(0, "monitor-numeric.png");
    EXPECT_EQ(image.pixelColor(4, 4), Colour(13));                    // the page's ground
    EXPECT_EQ(image.pixelColor(8 + 148, 16 + 110 + 34), Colour(14));  // the rose's inner disc
    // Channel 2 (20.0) is below its upper limit of 60: a light frame.
    EXPECT_EQ(image.pixelColor(320 + 2, 16 + 24), Colour(15));
    // Nothing drawn past the page at 1:1.
    EXPECT_EQ(image.pixelColor(700, 400), QColor(Qt::white));
    // A lit segment: the '1' of channel 1's "   10.0" (cell 3, stroke b).
    EXPECT_EQ(image.pixelColor(8 + 82 + 3 * 24 + 19, 248 + 14 + 6), Colour(10));
}

TEST_F(MonitorPaintingTest, AValueAboveItsLimitHasADarkRedFrame) {
    const QImage image = Paint(2, "monitor-alarm.png");
    // Channel 7 (70.0) is above 60: its frame, at (x + 2, y + 2), is dark red.
    EXPECT_EQ(image.pixelColor(8 + 2, 16 + 24), Colour(10));
    EXPECT_EQ(image.pixelColor(8 + 150, 16 + 2), Colour(10));
}

TEST_F(MonitorPaintingTest, AGraphPage) {
    const QImage image = Paint(1, "monitor-graph.png");
    EXPECT_EQ(image.pixelColor(300, 60), Colour(15));  // the plot
    // The first trend at 50 + (s mod 60) / 2 on 0..100: at s = 0 the curve
    // is at 40 units above the base 117.
    int red = 0;
    for (int y = 75; y <= 79; ++y)
        if (image.pixelColor(77, y) == Colour(2)) ++red;
    EXPECT_GT(red, 0);
    // No curve after the latest second (300, at x 347).
    for (int y = 40; y < 115; ++y) EXPECT_NE(image.pixelColor(500, y), Colour(2)) << y;
}

TEST_F(MonitorPaintingTest, TheOverview) {
    const QImage image = Paint(4, "monitor-overview.png");
    const double scale = 508.0 / 624;
    // Page 1 in the upper left quarter, page 4's plot in the lower right.
    EXPECT_EQ(image.pixelColor(3, 3), Colour(13));
    EXPECT_EQ(image.pixelColor(static_cast<int>((624 + 300) * scale),
                               static_cast<int>((312 + 60) * scale)),
              Colour(15));
    EXPECT_NE(image.pixelColor(1010, 502), QColor(Qt::white));
}

TEST_F(MonitorPaintingTest, APendingUpdateIsDoneByThePaint) {
    DisplayState.viewMode = kViewMonitorPending;
    Paint(0, "monitor-update.png");
    EXPECT_EQ(DisplayState.viewMode, kViewMonitor);
}

}  // namespace
}  // namespace tav::qt

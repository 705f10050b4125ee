// The graphs reached the way a user reaches them: the program's own frame,
// a loaded drive, "ｸﾞﾗﾌ表示(&G)" from the menu, the page drawn at the view's
// next tick and PgDn to the next page.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QTest>
#include <filesystem>

#include "base/text_codec.h"
#include "config/site_list.h"
#include "config/site_settings.h"
#include "review/palette.h"
#include "review/record_store.h"
#include "shell/command_table.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CTavApp.h"
#include "shell/qt/CTavView.h"
#include "shell/qt/command_actions.h"
#include "state/shared_state.h"
#include "tests/test_support.h"

namespace tav::qt {
namespace {

namespace fs = std::filesystem;

class GraphMenuTest : public tav::test::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        siteList = SiteList{};
        ClearSiteList(siteList);
        fs::create_directory(File("prog"));
        fs::create_directory(File("data"));
        SetProgramFolder(File("prog"));
        EnterProgramFolder();
        siteList.currentIndex = 0;
        BeginSiteSettings();
        ASSERT_TRUE(AcceptSiteSettings({"ABC", "A1", "..\\data"}));
        SetUiServices(nullptr);
        program_ = CTavApp::Create(false);
        program_->frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(program_->frame.get()));
    }
    void TearDown() override {
        program_.reset();
        DataRecords.Clear();
        ReviewState.recordCount = 0;
        fs::current_path(fs::temp_directory_path());
        ProgramFolderTest::TearDown();
    }
    // Half an hour from 10:00:00, every channel at the middle of its scale.
    void LoadDrive() {
        DataRecords.Clear();
        for (int s = 0; s < 1800; ++s) {
            StoredRecord r{
                {2026, 12, 13, 10, static_cast<int16_t>(s / 60), static_cast<int16_t>(s % 60)}, {}};
            for (int c = 0; c < kChannelCount; ++c) {
                const ChannelRecord& ch = currentSite.channels[c];
                r.values[c] = (ch.minimum + ch.maximum) / 2.0;
            }
            DataRecords.Append(r);
        }
        ReviewState.recordCount = DataRecords.Count();
    }
    // Pixels of the curve colour in the view.
    int CurvePixels() {
        const QImage image = program_->frame->view()->grab().toImage();
        const PaletteColour c = ScreenColour(2);
        int found = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(c.red, c.green, c.blue)) ++found;
        return found;
    }
    std::unique_ptr<CTavApp::Program> program_;
};

TEST_F(GraphMenuTest, TheMenuShowsTheTimeGraphOfTheLoadedDriveAndPgDnTurnsThePage) {
    LoadDrive();
    program_->frame->RefreshCommands();
    QAction* entry = program_->frame->actions()->MenuEntry(kCmdTimeGraph);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    EXPECT_EQ(DisplayState.viewMode, kViewGraph);
    CTavView& view = *program_->frame->view();
    const int paints = view.paintCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.paintCount() > paints; }, 3000));
    const int firstPage = CurvePixels();
    EXPECT_GT(firstPage, 100);

    program_->frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(program_->frame.get()));
    const int turned = view.paintCount();
    QTest::keyClick(program_->frame.get(), Qt::Key_PageDown);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.paintCount() > turned; }, 3000));
    EXPECT_EQ(DisplayState.pageIndex, 1);
}

}  // namespace
}  // namespace tav::qt

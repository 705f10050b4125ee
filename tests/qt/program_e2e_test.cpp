// The whole program as a driver uses it: tavrin-sim plays the position unit
// on a pseudo-terminal and the test camera stands in for the PC camera.
// F1 connects, the live bar fills; F5 (with the KP dialog) records data and
// video, F6 stops and leaves the set of three files; closing the program
// while recording stops the recording and closes the port; the recorded
// drive replays with the live bar in step; the program ending during a
// recording or a playback leaves a finished video and reaches no window
// that is gone.

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "base/text_codec.h"
#include "config/qt/CSigChDlg.h"
#include "config/qt/CSiteCDlg.h"
#include "config/qt/CSiteSDlg.h"
#include "config/site_list.h"
#include "config/site_record.h"
#include "recording/qt/CDlgKp.h"
#include "review/kp_correction.h"
#include "review/monitor_file.h"
#include "review/monitor_pages.h"
#include "review/monitor_trends.h"
#include "review/qt/CPrintRangeDlg.h"
#include "review/record_store.h"
#include "review/recording_surface.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/qt/CListBar.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CTavApp.h"
#include "shell/qt/CTavView.h"
#include "shell/qt/command_actions.h"
#include "shell/qt/frame_bars.h"
#include "shell/qt/media_composition.h"
#include "shell/qt/video_window.h"
#include "state/shared_state.h"
#include "tests/qt/modal_answer.h"
#include "tests/qt/printed_pages.h"
#include "tests/test_support.h"
#include "tests/tool_process.h"
#include "tests/video_recording_fixture.h"

namespace tav::qt {
namespace {

using namespace std::chrono_literals;

class ProgramEndToEndTest : public tav::test::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        InitializeMediaLayerOrExit();
        const std::string dir = folder_.path().string();
        tav::test::Process init("tavrin-cli", {"init-folder", dir}, File("init.out"));
        ASSERT_EQ(init.Wait(), 0);
        sim_ = std::make_unique<tav::test::Process>(
            "tavrin-sim", std::vector<std::string>{"--program-folder", dir, "--port", "1"},
            File("sim.out"));
        for (int i = 0;
             i < 300 && tav::test::ReadBytes(File("sim.out")).find('\n') == std::string::npos;
             ++i) {
            std::this_thread::sleep_for(10ms);
        }
        ASSERT_NE(tav::test::ReadBytes(File("sim.out")).find("/dev/"), std::string::npos);
        SetUiServices(nullptr);
        program_ = CTavApp::Create(true);
        program_->frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(program_->frame.get()));
    }
    void TearDown() override {
        program_.reset();
        sim_.reset();
        ProgramFolderTest::TearDown();
    }

    CMainFrame& Frame() { return *program_->frame; }
    // A key pressed in the frame (made the active window first, as a
    // driver's press goes to the window in front).
    void Key(Qt::Key key) {
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        QTest::keyClick(&Frame(), key);
    }

    // Waits on the running event loop until `done` or `ms` passed.
    template <class F>
    bool WaitFor(F done, int ms) {
        return QTest::qWaitFor(done, ms);
    }

    std::vector<std::filesystem::path> DataFiles(const char* extension) {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(folder_.path() / "data"))
            if (e.path().extension() == extension) out.push_back(e.path());
        return out;
    }

    // Connects with F1 and waits for the live bar to show the unit's values.
    void ConnectAndWaitForLiveValues() {
        Key(Qt::Key_F1);
        ASSERT_EQ(LinkState.LinkConnected, 1) << tav::test::ReadBytes(File("ERR.LOG"));
        CLiveBar& bar = *Frame().liveBar();
        const bool shown = WaitFor(
            [&] {
                return bar.position()->text().contains(QStringLiteral("N 35")) &&
                       !bar.speed()->text().trimmed().isEmpty() &&
                       !bar.heading()->text().trimmed().isEmpty();
            },
            3000);
        ASSERT_TRUE(shown) << "live bar: '" << bar.position()->text().toStdString() << "' '"
                           << bar.speed()->text().toStdString() << "' '"
                           << bar.heading()->text().toStdString() << "'";
        EXPECT_TRUE(bar.position()->text().contains(QStringLiteral("E 139")));
        bool number = false;
        const double speed = bar.speed()->text().trimmed().toDouble(&number);
        EXPECT_TRUE(number);
        EXPECT_GE(speed, 0.0);
        EXPECT_LE(speed, 45.0);
        const double heading = bar.heading()->text().trimmed().toDouble(&number);
        EXPECT_TRUE(number);
        EXPECT_GE(heading, 0.0);
        EXPECT_LT(heading, 360.0);
    }

    // F5 with OK in the KP dialog (a negative KP: Cancel).
    void StartRecording(double kp) {
        test::WhenModal<CDlgKp>([kp](CDlgKp* dialog) {
            if (kp < 0) {
                dialog->reject();
                return;
            }
            dialog->edit()->setText(QString::number(kp));
            dialog->accept();
        });
        Frame().RefreshCommands();
        Key(Qt::Key_F5);
        ASSERT_EQ(RecordingState.recording, 1)
            << "ready " << LinkState.LinkReady << " busy " << LinkState.LinkBusy << "\n"
            << tav::test::ReadBytes(File("ERR.LOG"));
    }

    std::unique_ptr<tav::test::Process> sim_;
    std::unique_ptr<CTavApp::Program> program_;
};

TEST_F(ProgramEndToEndTest, ConnectRecordStopLeavesTheFileSetAndReplaysIt) {
    ConnectAndWaitForLiveValues();
    VideoWindow* video = Frame().findChild<VideoWindow*>();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(
        WaitFor([&] { return video->isVisible() && video->CurrentFrame() != nullptr; }, 3000))
        << "F1 shows the camera picture";

    StartRecording(5.0);
    QTest::qWait(4500);
    Key(Qt::Key_F6);
    EXPECT_EQ(RecordingState.recording, 0);

    const auto dat = DataFiles(".DAT");
    const auto kp = DataFiles(".KP");
    const auto wmv = DataFiles(".wmv");
    ASSERT_EQ(dat.size(), 1u);
    ASSERT_EQ(kp.size(), 1u);
    ASSERT_EQ(wmv.size(), 1u);
    EXPECT_GT(std::filesystem::file_size(wmv[0]), 10000u);
    const std::string kpText = tav::test::ReadBytes(kp[0].string());
    // The start anchor: the KP entered in the dialog, advanced by the first
    // recorded second.
    const auto anchor = kpText.find("\r\n") + 2;
    const double startKp = std::atof(kpText.substr(anchor + 20).c_str());
    EXPECT_GE(startKp, 5.0) << kpText;
    EXPECT_LT(startKp, 5.02) << kpText;

    Key(Qt::Key_F4);
    EXPECT_EQ(LinkState.LinkConnected, 0);
    EXPECT_EQ(LinkState.GpsPort, -1);

    // Replay: the live bar shows record n at second n of the video.
    ASSERT_EQ(LoadDataFileForReview(dat[0].string()), 0);
    ASSERT_GE(ReviewState.recordCount, 3);
    ASSERT_TRUE(RunCommand(kCmdPlaybackStart));
    EXPECT_EQ(DisplayState.viewMode, kViewVideoPlayback);
    QTest::qWait(1500);
    Frame().Tick(1);
    const std::string shown = Frame().liveBar()->time()->text().toStdString();
    bool found = false;
    for (int n = 0; n < ReviewState.recordCount; ++n) {
        if (shown == ClockStamp(DataRecords.Time(n))) found = n >= 1 && n <= 2;
    }
    EXPECT_TRUE(found) << "after 1.5 s the live bar shows record 1 or 2, not " << shown;
    ASSERT_TRUE(RunCommand(kCmdPlaybackEnd));
    EXPECT_EQ(VideoState.playing, 0);
}

// A point edited from the 設定 menu is what the program started again
// records with: its output folder (created on the question's OK) receives
// the next drive, and the edited channel name is the point's.
TEST_F(ProgramEndToEndTest, APointEditedFromTheMenuIsWhatTheNextRecordingUses) {
    const std::string folder = File("survey");
    bool asked = false;
    test::WhenModal<CSiteCDlg>([&](CSiteCDlg* list) {
        test::WhenModal<CSiteSDlg>([&](CSiteSDlg* settings) {
            settings->folderEdit()->setText(QString::fromStdString(folder));
            settings->channelList()->setCurrentRow(0);
            test::WhenModal<CSigChDlg>([&](CSigChDlg* ch) {
                ch->nameEdit()->setText(QStringLiteral("風向計"));
                ch->okButton()->click();
            });
            settings->detailButton()->click();
            test::WhenModal<QMessageBox>([&](QMessageBox* box) {
                asked = box->text().contains(QStringLiteral("ファイル出力先が存在しません。"));
                box->button(QMessageBox::Ok)->click();
            });
            settings->okButton()->click();
        });
        list->detailButton()->click();
        list->okButton()->click();
    });
    Frame().RefreshCommands();
    QAction* entry = Frame().actions()->MenuEntry(kCmdObservationInfo);
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_TRUE(asked);
    ASSERT_TRUE(std::filesystem::is_directory(folder));

    // Started again: nothing of the edit is left in memory.
    program_.reset();
    siteList = SiteList{};
    currentSite = SiteRecord{};
    SetUiServices(nullptr);
    program_ = CTavApp::Create(true);
    program_->frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program_->frame.get()));
    EXPECT_EQ(std::string(currentSite.channels[0].name.data(), 6), Utf8ToCp932("風向計"));

    ConnectAndWaitForLiveValues();
    StartRecording(1.0);
    QTest::qWait(2500);
    Key(Qt::Key_F6);
    std::vector<std::string> recorded;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        recorded.push_back(e.path().extension().string());
    std::sort(recorded.begin(), recorded.end());
    EXPECT_EQ(recorded, (std::vector<std::string>{".DAT", ".KP", ".wmv"}));
    EXPECT_TRUE(DataFiles(".DAT").empty()) << "nothing in the old output folder";
    Key(Qt::Key_F4);
}

// F2 while connected shows the live monitor; two pages on, the page of the
// unit's speed, heading and position shows their values in lit segments and
// is kept in monitor.dat; a trend page draws the speed second by second;
// F3 goes back to the camera.
TEST_F(ProgramEndToEndTest, F2ShowsTheUnitsValuesOnTheMonitor) {
    ConnectAndWaitForLiveValues();
    Frame().RefreshCommands();
    Key(Qt::Key_F2);
    // The monitor, or its update the unit's next record has just asked for.
    const int32_t mode = DisplayState.viewMode;
    ASSERT_TRUE(mode == kViewMonitor || mode == kViewMonitorPending) << mode;
    EXPECT_EQ(DisplayState.lastViewCommand, kViewMonitor);
    Key(Qt::Key_PageDown);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(tav::test::ReadBytes(File("monitor.dat")).substr(0, 2), std::string("\x02\0", 2));
    // The vehicle speed's panel (the page's first slot) at (8, 16): its
    // value cells from (90, 30), 24 units each, 22 high.
    const QColor lit(0x80, 0x20, 0x20);
    int litPixels = 0;
    const bool shown = WaitFor(
        [&] {
            const QImage image = Frame().view()->grab().toImage();
            litPixels = 0;
            for (int y = 30; y <= 52; ++y)
                for (int x = 90; x < 90 + 7 * 24; ++x)
                    if (image.pixelColor(x, y) == lit) ++litPixels;
            return litPixels > 20;
        },
        3000);
    EXPECT_TRUE(shown) << litPixels << " lit pixels";
    if (const char* dir = std::getenv("TAV_SCREENSHOT_DIR")) {
        QTest::qWait(200);  // the toolbar set switched on the tick is laid out
        Frame().grab().save(QString::fromUtf8(dir) + QStringLiteral("/monitor-live.png"));
    }

    // The last page shows the unit's speed as a ten-minute trend: after ten
    // seconds its curve holds ten seconds of values.
    currentSite.tail.monitorFlags[3] = 1;
    currentSite.tail.monitorExtra[3] = {static_cast<uint8_t>(ChannelRoles.vehicleSpeed.load()), 255,
                                        255};
    Key(Qt::Key_PageDown);
    ASSERT_EQ(monitorFile.Page(), 3);
    QTest::qWait(10500);
    RecordingSurface drawn;
    DrawMonitorPage(drawn, 3, LiveData.Snapshot().values, TakeTrendHistory());
    std::size_t longest = 0;
    for (const DrawnItem& item : drawn.Items()) {
        if (item.kind == DrawKind::Polyline) longest = std::max(longest, item.points.size());
    }
    EXPECT_GE(longest, 10u) << "ten seconds of the speed on its trend";

    Key(Qt::Key_F3);
    EXPECT_EQ(DisplayState.viewMode, kViewLiveCamera);
    Key(Qt::Key_F4);
}

TEST_F(ProgramEndToEndTest, ClosingWhileRecordingStopsTheRecordingAndClosesThePort) {
    ConnectAndWaitForLiveValues();
    StartRecording(-1.0);  // Cancel in the KP dialog still records
    QTest::qWait(2500);
    Frame().close();
    EXPECT_EQ(RecordingState.recording, 0);
    EXPECT_EQ(LinkState.LinkConnected, 0);
    EXPECT_EQ(LinkState.GpsPort, -1);
    const auto dat = DataFiles(".DAT");
    ASSERT_EQ(dat.size(), 1u);
    const std::string text = tav::test::ReadBytes(dat[0].string());
    EXPECT_GE(std::count(text.begin(), text.end(), '\n'), 2);
    const auto kp = DataFiles(".KP");
    ASSERT_EQ(kp.size(), 1u);
    const std::string kpText = tav::test::ReadBytes(kp[0].string());
    EXPECT_GE(std::count(kpText.begin(), kpText.end(), '\n'), 3)
        << "header, start and stop anchors";
    // The video was finished before the window went.
    const auto wmv = DataFiles(".wmv");
    ASSERT_EQ(wmv.size(), 1u);
    tav::test::ExpectFinishedVideo(wmv[0].string(),
                                   static_cast<int>(std::count(text.begin(), text.end(), '\n')));

    // The program ends while that drive plays: nothing reaches the gone window.
    ASSERT_EQ(LoadDataFileForReview(dat[0].string()), 0);
    ASSERT_TRUE(RunCommand(kCmdPlaybackStart));
    QTest::qWait(500);
    program_.reset();
    EXPECT_EQ(VideoState.runState, 3) << "the playback was torn down";
}

// A drive recorded by the program is reviewed as a user does it: F9 picks
// its data file in the file dialog, F10 lists its records, PgDn on the one
// page there is stays on it, Ctrl+P prints it.
TEST_F(ProgramEndToEndTest, ARecordedDriveIsListedWithF9ThenF10AndPrinted) {
    ConnectAndWaitForLiveValues();
    StartRecording(5.0);
    QTest::qWait(3500);
    Key(Qt::Key_F6);
    Key(Qt::Key_F4);
    const auto dat = DataFiles(".DAT");
    ASSERT_EQ(dat.size(), 1u);
    const std::string text = tav::test::ReadBytes(dat[0].string());
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));

    const QString chosen = QString::fromStdString(dat[0].string());
    test::WhenModal<QFileDialog>([chosen](QFileDialog* dialog) {
        dialog->selectFile(chosen);
        static_cast<QDialog*>(dialog)->accept();  // as the 開く button does
    });
    Frame().RefreshCommands();
    Key(Qt::Key_F9);
    ASSERT_EQ(ReviewState.selectedDataFile, dat[0].string());
    Frame().RefreshCommands();
    Key(Qt::Key_F10);
    ASSERT_EQ(DisplayState.viewMode, kViewDataList);
    QTableView* table = Frame().listBar()->table();
    EXPECT_TRUE(table->isVisible());
    ASSERT_EQ(table->model()->rowCount(), lines);
    EXPECT_EQ(table->model()->index(0, 0).data().toString().toStdString(), text.substr(0, 19))
        << "the first row is the drive's first line";
    Key(Qt::Key_PageDown);
    EXPECT_EQ(DisplayState.pageIndex, 0) << "one page: PgDn stays";
    EXPECT_EQ(table->model()->rowCount(), lines);

    // Ctrl+P: the range proposed is the page shown, the printer setup is
    // confirmed, and the paper holds the drive's records.
    const std::string pdf = File("list.pdf");
    tav::test::ProgramPrinterToPdf toPdf(pdf, tav::test::A4(QPageLayout::Portrait));
    test::WhenModal<CPrintRangeDlg>([](CPrintRangeDlg* dialog) { dialog->accept(); });
    test::WhenModal<QPageSetupDialog>([](QPageSetupDialog* dialog) { dialog->accept(); });
    Frame().activateWindow();
    QTest::keyClick(&Frame(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(DisplayState.printing, 0);
    EXPECT_TRUE(table->isVisible()) << "the list is back after printing";
    const std::vector<QImage> pages = tav::test::Rasterise(pdf, File("pages"));
    ASSERT_EQ(pages.size(), 1u);
    tav::test::ExpectInsideMargins(pages[0]);
    const std::string printed = tav::test::PdfText(pdf);
    EXPECT_NE(printed.find(text.substr(0, 19)), std::string::npos) << printed;
}

}  // namespace
}  // namespace tav::qt

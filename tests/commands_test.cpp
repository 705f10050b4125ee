// The command handlers: enable gate, record start with its KP dialog, the
// direction button, file selection and the KP correction command.

#include "shell/commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "recording/recorder.h"
#include "review/record_store.h"
#include "shell/command_table.h"
#include "state/shared_state.h"
#include "tests/drive_fixture.h"

namespace tav {
namespace {

class CommandsTest : public test::DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        // Resetting at both ends keeps recorder state from one test out of the next, whatever
        // order they run in.
        ResetRecorder();
        // A fixed PC clock means anything the commands stamp with the current time is the same on
        // every run.
        PcClock.Set({2010, 3, 15, 14, 25, 7});
        currentSite.tail.saveInterval = 1;  // one line a second, one data file
    }
    void TearDown() override {
        ResetRecorder();
        DriveTest::TearDown();
    }

    // A link that is up and ready to record, without a unit behind it.
    void PretendLinkReady() {
        LinkState.LinkConnected = 1;
        LinkState.LinkReady = 1;
    }

    // A data file of `seconds` one-per-second records.
    std::string WriteDrive(const std::string& name, int seconds) {
        // The first line is a header; records begin on the second line.
        std::string text = "header line\r\n";
        // Every channel starts as missing, and only channel 1 is set, so the records differ only
        // in their time stamps.
        ChannelValues values = test::MissingValues();
        for (int i = 0; i < seconds; ++i) {
            values[1] = 40.0;
            // Record i is stamped i seconds after the base time, so seconds = 10 gives 10:00:00
            // through 10:00:09. These match the two KP anchors that the correction test writes.
            text += test::RecordLineText(test::AddSeconds({2010, 3, 15, 10, 0, 0}, i), values);
        }
        // Returns the full path, which the file-selection tests put into ui_.chosenFile.
        test::WriteBytes(File(name), text);
        return File(name);
    }

    std::size_t Files(const char* extension) {
        std::size_t n = 0;
        // Extensions are compared with their leading dot, so ".DAT" and ".KP" must be passed in
        // that form.
        for (const auto& e : std::filesystem::directory_iterator(folder_.path()))
            if (e.path().extension() == extension) ++n;
        return n;
    }
};

TEST_F(CommandsTest, ADisabledCommandDoesNothing) {
    // No link is up in this test, so each link-dependent command is refused: it returns false,
    // opens no KP dialog, and recording stays off.
    EXPECT_FALSE(RunCommand(kCmdRecordStart)) << "the link is not ready";
    EXPECT_FALSE(RunCommand(kCmdRecordStop));
    EXPECT_FALSE(RunCommand(kCmdDisconnect));
    EXPECT_FALSE(RunCommand(kCmdMonitorDisplay));
    EXPECT_TRUE(ui_.kpProposals.empty());
    EXPECT_EQ(RecordingState.recording, 0);
}

TEST_F(CommandsTest, RecordStartAsksForTheKpAndStartsEvenAfterCancel) {
    PretendLinkReady();
    KpState.currentKp = 12.3;
    // The single nullopt answer stands for Cancel in the KP dialog; recording must start anyway.
    ui_.kpAnswers = {std::nullopt};
    ASSERT_TRUE(RunCommand(kCmdRecordStart));
    // With direction 0, a current KP of 12.3 gives a proposal of 13.0. KpSetTakesTheEnteredValue
    // gets 12.0 for the same KP with direction 1.
    EXPECT_EQ(ui_.kpProposals, std::vector<double>{13.0});
    EXPECT_DOUBLE_EQ(KpState.currentKp, 12.3) << "Cancel keeps the KP";
    EXPECT_EQ(RecordingState.recording, 1);
    EXPECT_EQ(Files(".DAT"), 1u);
    EXPECT_EQ(Files(".KP"), 1u);
    EXPECT_EQ(DisplayState.viewMode, kViewLiveCamera);

    // A second start while recording is refused; stop then succeeds and clears the flag.
    EXPECT_FALSE(RunCommand(kCmdRecordStart)) << "already recording";
    ASSERT_TRUE(RunCommand(kCmdRecordStop));
    EXPECT_EQ(RecordingState.recording, 0);
}

TEST_F(CommandsTest, KpSetTakesTheEnteredValue) {
    KpState.currentKp = 12.3;
    KpState.kpDirection = 1;
    ui_.kpAnswers = {20.5};
    ASSERT_TRUE(RunCommand(kCmdKpSet));
    EXPECT_EQ(ui_.kpProposals, std::vector<double>{12.0});
    EXPECT_DOUBLE_EQ(KpState.currentKp, 20.5);
    // -1 is the full-repaint marker that several tests in this file check after a dialog.
    EXPECT_EQ(DisplayState.pageMarker, -1);
}

TEST_F(CommandsTest, TheDirectionButtonFlipsAndIsGreyedWhileRecording) {
    ASSERT_TRUE(RunCommand(kCmdDirectionToggle));
    EXPECT_EQ(KpState.kpDirection, 1);
    EXPECT_EQ(DirectionButtonText(KpState.kpDirection), "起点　←　終点");
    ASSERT_TRUE(RunCommand(kCmdDirectionToggle));
    EXPECT_EQ(DirectionButtonText(KpState.kpDirection), "起点　→　終点");
    RecordingState.recording = 1;
    // Once recording is on, the toggle is refused, and the direction stays at 0 after two flips.
    EXPECT_FALSE(RunCommand(kCmdDirectionToggle));
    EXPECT_EQ(KpState.kpDirection, 0);
}

TEST_F(CommandsTest, CameraDisplayReturnsToPlaybackWhileAVideoIsReplayed) {
    SetViewMode(kViewDataList);
    ASSERT_TRUE(RunCommand(kCmdCameraDisplay));
    EXPECT_EQ(DisplayState.viewMode, kViewLiveCamera);
    SetViewMode(kViewGraph);
    // While a video plays, the camera command switches to the playback view and marks the toolbar
    // dirty, instead of showing the live camera.
    VideoState.playing = 1;
    ASSERT_TRUE(RunCommand(kCmdCameraDisplay));
    EXPECT_EQ(DisplayState.viewMode, kViewVideoPlayback);
    EXPECT_EQ(DisplayState.toolbarDirty, 1);
}

TEST_F(CommandsTest, FileSelectionLoadsTheChosenFile) {
    ui_.chosenFile = WriteDrive("20100315100000.DAT", 5);
    ASSERT_TRUE(RunCommand(kCmdSelectDataFile));
    // One file dialog opens, and one reading message window is shown and then hidden, with no
    // error box; the count of 5 matches the five records written.
    EXPECT_EQ(ui_.fileDialogFolders.size(), 1u);
    EXPECT_EQ(ui_.messageWindows, std::vector<std::string>{"  ファイル読み取り中  "});
    EXPECT_EQ(ui_.hides, 1);
    EXPECT_TRUE(ui_.boxes.empty());
    EXPECT_EQ(ReviewState.recordCount, 5);
    EXPECT_EQ(ReviewState.selectedDataFile, ui_.chosenFile);
    EXPECT_EQ(DisplayState.fileBarDirty, 1);
    EXPECT_EQ(DisplayState.listRefreshRequest, 1);
    EXPECT_EQ(DisplayState.pageMarker, -1);
}

TEST_F(CommandsTest, AFileThatDoesNotLoadIsReported) {
    // The file has one line and no record lines, so the load ends in the error box below.
    test::WriteBytes(File("bad.DAT"), "no data here\r\n");
    ui_.chosenFile = File("bad.DAT");
    ASSERT_TRUE(RunCommand(kCmdSelectDataFile));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "データファイル読み取り　エラー");
    EXPECT_EQ(ui_.hides, 1) << "the message window is closed before the box";
    EXPECT_EQ(DisplayState.fileBarDirty, 1) << "nothing is loaded now: the old name goes";
    EXPECT_EQ(DisplayState.pageMarker, -1);
}

TEST_F(CommandsTest, CancelledFileSelectionChangesNothing) {
    // No file is chosen: the command still returns true, but it shows no message window and loads
    // nothing, and only the repaint marker is set.
    ASSERT_TRUE(RunCommand(kCmdSelectDataFile));
    EXPECT_TRUE(ui_.messageWindows.empty());
    EXPECT_EQ(ReviewState.recordCount, 0);
    EXPECT_EQ(DisplayState.pageMarker, -1);
}

TEST_F(CommandsTest, KpCorrectionEditsTheKpFileThenReloadsAndAsks) {
    // The correction command is refused until a data file is loaded.
    EXPECT_FALSE(RunCommand(kCmdKpCorrection)) << "no file loaded";
    ui_.chosenFile = WriteDrive("20100315100000.DAT", 10);
    ASSERT_TRUE(RunCommand(kCmdSelectDataFile));
    // The user writes two anchors in the editor: 10:00:00 at 5 km and
    // 10:00:09 at 6 km.
    ui_.whileEditing = [](const std::string& path) {
        test::WriteBytes(
            path, "KP\r\n2010/03/15 10:00:00,    5.000\r\n2010/03/15 10:00:09,    6.000\r\n");
    };
    ASSERT_TRUE(RunCommand(kCmdKpCorrection));
    ASSERT_EQ(ui_.editedKpFiles.size(), 1u);
    // The KP file sits beside the data file and shares its stem, with a lowercase ".kp" extension.
    EXPECT_EQ(ui_.editedKpFiles[0], File("20100315100000.kp"));
    EXPECT_EQ(ui_.questions, std::vector<std::string>{"  再表示しますか？ "});
    // Records 0 and 9 sit exactly on the two anchors, so they read 5 and 6; the records between
    // them are not checked here.
    EXPECT_DOUBLE_EQ(DataRecords.Value(0, ChannelRoles.kpChannel), 5.0);
    EXPECT_DOUBLE_EQ(DataRecords.Value(9, ChannelRoles.kpChannel), 6.0);
}

TEST_F(CommandsTest, DataDisplayWithoutDataSaysSo) {
    // The view starts at live camera; missing data is reported in a box, and the view stays put.
    SetViewMode(kViewLiveCamera);
    ASSERT_TRUE(RunCommand(kCmdDataDisplay));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "データファイルがローディングされていません。");
    EXPECT_EQ(DisplayState.viewMode, kViewLiveCamera);
}

TEST_F(CommandsTest, AboutAndPrinterSetupForceAFullRepaint) {
    ASSERT_TRUE(RunCommand(kCmdAbout));
    EXPECT_EQ(ui_.abouts, 1);
    EXPECT_EQ(DisplayState.pageMarker, -1);
    // Resetting the marker to 0 between the two commands means the second -1 can only come from
    // print setup.
    DisplayState.pageMarker = 0;
    ASSERT_TRUE(RunCommand(kCmdPrintSetup));
    EXPECT_EQ(ui_.printSetups, 1);
    EXPECT_EQ(DisplayState.pageMarker, -1);
}

}  // namespace
}  // namespace tav

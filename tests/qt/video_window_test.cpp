/*
 * Tests the Qt video window and still image handling with the media layer running. The tests cover
 * saving a paused playback frame as a BMP that matches the frame's pixels, a live camera preview
 * in a window at a fixed place, and dimming after a lost picture reported from another thread
 * until the next picture. They also cover hiding the window from another thread and printing a
 * still to a PDF. WaitFor runs the event loop so that changes made from other threads or by the
 * engine can land before a check.
 */
#include "shell/qt/video_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPrinter>
#include <filesystem>
#include <thread>

#include "review/record_store.h"
#include "shell/command_table.h"
#include "shell/qt/media_composition.h"
#include "shell/video_commands.h"
#include "tests/video_recording_fixture.h"
#include "video/gst/media_layer.h"
#include "video/still_image.h"

namespace tav {
namespace {

// Processes events in slices of up to 20 ms until `done` holds or the time runs out, 5000 ms by
// default; the last call to `done` decides, so a condition met on the final pass still counts.
bool WaitFor(const std::function<bool()>& done, int milliseconds = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

class VideoWindowTest : public test::VideoRecordingTest {
  protected:
    void SetUp() override {
        // The media layer is started before the recording fixture's SetUp; if it fails, the
        // assertion ends the test before anything is recorded.
        ASSERT_TRUE(gst::InitializeMediaLayer());
        VideoRecordingTest::SetUp();
    }
};

TEST_F(VideoWindowTest, TheSavedStillIsABitmapQtOpensAtThePictureSize) {
    const std::string dataFile = Record(3).dataFile;
    // On failure the message shows the data file's bytes and the first message box, if any.
    ASSERT_EQ(LoadDataFile(File(dataFile)), 0)
        << test::ReadBytes(File(dataFile)) << (ui_.boxes.empty() ? "" : ui_.boxes[0].text);
    RunVideoCommand(kCmdPlaybackStart);
    RunVideoCommand(kCmdVideoPause);
    ASSERT_EQ(VideoState.controlCode, kVideoPause);
    // Pausing first means GrabStill returns the frame on hold, the same one kCmdStillSave writes
    // out.
    const FramePtr held = GrabStill();
    ASSERT_TRUE(held);
    RunVideoCommand(kCmdStillSave);
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(File(kStillBitmapName)), "BMP"));
    EXPECT_EQ(image.width(), 640);
    EXPECT_EQ(image.height(), 360);
    // The file shows the held picture the right way up, in its colours.
    const QImage picture(held->pixels.data(), held->width, held->height, held->stride,
                         QImage::Format_BGR888);
    for (const QPoint p : {QPoint(0, 0), QPoint(320, 180), QPoint(639, 359), QPoint(100, 300)}) {
        EXPECT_EQ(image.pixel(p), picture.pixel(p)) << p.x() << "," << p.y();
    }
    // The false answer goes to the question RunPendingStill asks, so the bitmap stays in place, as
    // the next check shows.
    ui_.answers = {false};  // keep StillCap.bmp where it is
    RunPendingStill();
    EXPECT_TRUE(std::filesystem::exists(File(kStillBitmapName)));
    RunVideoCommand(kCmdPlaybackEnd);
}

TEST_F(VideoWindowTest, TheWindowShowsTheCameraWherePlaced) {
    QWidget frame;
    frame.resize(1028, 768);
    frame.show();
    InstallVideoEngine(nullptr);
    qt::VideoWindow* window = qt::AttachVideoWindow(&frame);
    // Camera resolution 0 is expected to give 640×360 frames.
    systemSettings.cameraResolution = 0;
    DisplayState.viewMode = kViewLiveCamera;
    StartPreview();
    ShowVideoWindow(true);
    EXPECT_TRUE(window->isVisible());
    // In a 1028×768 frame the window is placed at (2, 52) with size 1016×572, and grab() returns
    // an image of that size.
    EXPECT_EQ(window->geometry(), QRect(2, 52, 1016, 572));
    ASSERT_TRUE(WaitFor([&] { return window->CurrentFrame() != nullptr; }));
    EXPECT_EQ(window->CurrentFrame()->width, 640);
    EXPECT_EQ(window->CurrentFrame()->height, 360);
    const QImage shown = window->grab().toImage();
    EXPECT_EQ(shown.size(), QSize(1016, 572));
    ShowVideoWindow(false);
    EXPECT_FALSE(window->isVisible());
    StopPreview();
    delete window;
    InstallVideoEngine(nullptr);
}

TEST_F(VideoWindowTest, ALostPictureStaysDimmedUnderItsMarkUntilTheNextPicture) {
    QWidget frame;
    frame.resize(1028, 768);
    frame.show();
    qt::VideoWindow window(&frame);
    window.setGeometry(0, 0, 320, 180);
    window.show();
    auto picture = std::make_shared<VideoFrame>();
    picture->width = 32;
    picture->height = 18;
    picture->stride = 96;
    // 32 pixels at 3 bytes each give the stride of 96; the value 0xF0 in every byte makes a
    // near-white picture.
    picture->pixels.assign(96 * 18, 0xF0);  // near white
    window.ShowFrame(picture);
    const QRgb live = window.grab().toImage().pixel(5, 5);

    // Told from a media thread, as the engine does.
    std::thread([&] { window.ShowNoPicture(); }).join();
    ASSERT_TRUE(WaitFor([&] { return window.PictureLost(); }));
    const QRgb lost = window.grab().toImage().pixel(5, 5);
    // Dimmed means a grey value below half that of the live picture at the same point.
    EXPECT_LT(qGray(lost), qGray(live) / 2) << "the last picture is dimmed";

    // The next frame clears the lost state at once and restores the exact live pixel.
    window.ShowFrame(picture);
    EXPECT_FALSE(window.PictureLost());
    EXPECT_EQ(window.grab().toImage().pixel(5, 5), live);
}

TEST_F(VideoWindowTest, TheEngineMayHideTheWindowFromAnotherThread) {
    QWidget frame;
    frame.show();
    qt::VideoWindow window(&frame);
    window.show();
    // The window's visibility changes only once events are processed, so it is checked through
    // WaitFor rather than right after the join.
    std::thread([&] { window.Hide(); }).join();
    EXPECT_TRUE(WaitFor([&] { return !window.isVisible(); }));
}

TEST_F(VideoWindowTest, TheStillPrintsToAPage) {
    auto frame = std::make_shared<VideoFrame>();
    frame->width = 64;
    frame->height = 36;
    frame->stride = 192;
    frame->pixels.assign(192 * 36, 0x80);
    LiveValues texts{};
    std::snprintf(texts.timeText.data(), texts.timeText.size(), "2010/03/15 14:25:07");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(File("still.pdf")));
    qt::PrintStillPage(printer, MakeStillPrintPage(frame, texts, 600, 0));
    // Only checks that a PDF of more than 1000 bytes was written; PrintStillPage's return value is
    // not checked here.
    EXPECT_GT(std::filesystem::file_size(File("still.pdf")), 1000u);
}

}  // namespace
}  // namespace tav

#pragma once

#include <QWidget>
#include <atomic>
#include <functional>
#include <mutex>

#include "video/still_image.h"
#include "video/video_window_host.h"

class QPrinter;

// The video window: a child of the frame over its client area that shows
// the camera or the played picture. Pictures arrive on the media layer's
// threads and are painted on the user-interface thread. In the playback
// mode its context menu offers the two still commands.

namespace tav::qt {

class VideoWindow : public QWidget, public VideoWindowHost {
    Q_OBJECT

  public:
    explicit VideoWindow(QWidget* frameWindow);
    ~VideoWindow() override;

    void ClientOrigin(int& left, int& top) override;
    void Place(const WindowPlacement& placement) override;
    void Hide() override;
    void ShowFrame(FramePtr frame) override;
    void ShowNoPicture() override;

    // The picture shown last (null before the first).
    FramePtr CurrentFrame() const;
    // True while the window shows that the live picture has stopped.
    bool PictureLost() const { return pictureLost_; }
    // Called first thing when the window goes, so that the engine that
    // paints into it lets it go before it is gone.
    void OnGone(std::function<void()> detach) { detach_ = std::move(detach); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    mutable std::mutex mutex_;
    FramePtr frame_;
    std::atomic<bool> repaintQueued_{false};
    std::atomic<bool> pictureLost_{false};
    std::function<void()> detach_;
};

// The mark over a live picture that has stopped.
inline constexpr const char* kNoPictureMark = "映像なし（カメラ映像を受信できません）";

// Prints the still page (picture and caption) on `printer`, fitted to its
// paper; false when the printer could not be opened.
bool PrintStillPage(QPrinter& printer, const StillPrintPage& page);

}  // namespace tav::qt

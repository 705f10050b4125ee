#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

namespace tav::qt {

// The main view. Its own one-second timer repaints it completely when
// viewRedrawRequest is raised and then runs the steps other modules add
// (the pending still). Painting dispatches on the display mode; the modes
// whose pictures are child windows (list, camera, playback) draw nothing.
class CTavView : public QWidget {
    Q_OBJECT

  public:
    explicit CTavView(QWidget* parent = nullptr);

    // A step run on every tick of the view's timer, after the redraw check.
    static void AddTimerStep(std::function<void()> step);
    static void ClearTimerSteps();

    // Draws the current display mode; modes drawn by later displays register
    // a painter for their mode.
    using ModePainter = std::function<void(QPainter& painter, QWidget& view)>;
    static void SetModePainter(int32_t mode, ModePainter painter);

    // What a right click in the view does in a display mode; nothing while
    // the view is printing or has not finished its last full paint.
    using ModeClick = std::function<void(QWidget& view)>;
    static void SetRightClick(int32_t mode, ModeClick click);

    void OnViewTimer();
    int paintCount() const { return paintCount_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QTimer timer_;
    int paintCount_ = 0;
};

}  // namespace tav::qt

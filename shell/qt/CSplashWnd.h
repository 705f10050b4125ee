#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace tav::qt {

// The splash shown while the program starts: a frameless pop-up with the
// program's picture, centred over its parent's whole window, and again
// whenever that window moves or changes its size while the splash is up. It hides itself after 3 s,
// or at the first key press or mouse-button press anywhere in the program; that press is not
// swallowed and goes on to its target. Hiding destroys the window and asks the frame to repaint
// what it covered (view, file bar, toolbar). One splash at most.
class CSplashWnd : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kShowMilliseconds = 3000;

    // Whether the splash may be shown at all (off when the program is started
    // for automation).
    static void EnableSplashScreen(bool enable);
    static bool IsSplashScreenEnabled();

    // Shows the splash over `parent` when it is enabled and none exists;
    // returns whether a splash is shown afterwards.
    static bool ShowSplashScreen(QWidget* parent);
    // The splash while it exists, else nullptr.
    static CSplashWnd* Current();
    // Hides and destroys the splash, if any, and raises the repaint flags.
    static void HideSplashScreen();

    // Centres the splash over its parent's window (frame included), or the
    // screen without a parent. The window manager's frame may come without
    // an event to the widget: the frame calls this when it learns of it.
    void Centre();

    // The splash picture: the program's name over a road with kilometre
    // posts.
    static QPixmap DrawPicture();

    ~CSplashWnd() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    explicit CSplashWnd(QWidget* parent);

    QPixmap picture_;
    QTimer timer_;
};

}  // namespace tav::qt

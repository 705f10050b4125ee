/*
 * Shows at most one splash window at start-up and takes it down again. ShowSplashScreen draws the
 * picture, creates the window, centres and shows it, and starts a single-shot timer. The
 * constructor installs the window as an event filter on the whole application. Any key press, or a
 * left, right or middle button press anywhere, then hides it, and moves, resizes and shows of its
 * parent's window centre it again. The file-level pointer splash names the live splash.
 * HideSplashScreen clears it first, so the filter, the timer and a second call all find nothing
 * left to do.
 */
#include "shell/qt/CSplashWnd.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>

#include "state/display_state.h"

namespace tav::qt {
namespace {

// Non-null only from ShowSplashScreen until HideSplashScreen or the splash's destruction.
CSplashWnd* splash = nullptr;
bool splashEnabled = true;

// Any key press hides the splash; of mouse presses, only left, right and middle do, inside a
// window or on its frame.
bool HidesSplash(const QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress: {
            Qt::MouseButton button = static_cast<const QMouseEvent*>(event)->button();
            return button == Qt::LeftButton || button == Qt::RightButton ||
                   button == Qt::MiddleButton;
        }
        default:
            return false;
    }
}

}  // namespace

void CSplashWnd::EnableSplashScreen(bool enable) { splashEnabled = enable; }

bool CSplashWnd::IsSplashScreenEnabled() { return splashEnabled; }

CSplashWnd* CSplashWnd::Current() { return splash; }

bool CSplashWnd::ShowSplashScreen(QWidget* parent) {
    if (!splashEnabled) return false;
    // A second call while a splash is up creates nothing but still reports a splash as shown.
    if (splash != nullptr) return true;
    QPixmap picture = DrawPicture();
    // No window is created, so splash stays null and no filter is installed.
    if (picture.isNull()) return false;  // no picture, no splash
    splash = new CSplashWnd(parent);
    splash->picture_ = picture;
    // For DrawPicture's pixmap this is 420 by 260, the window exactly as large as the picture.
    splash->setFixedSize(picture.deviceIndependentSize().toSize());

    splash->Centre();
    splash->show();
    splash->timer_.start(kShowMilliseconds);
    return true;
}

void CSplashWnd::HideSplashScreen() {
    CSplashWnd* window = splash;
    if (window == nullptr) return;
    // Cleared first: the filter tests splash != this, so from here on it passes every event
    // through, and a re-entrant call returns at once.
    splash = nullptr;
    qApp->removeEventFilter(window);
    window->timer_.stop();
    window->hide();
    // Deleted once the event that hid it (maybe passing through its filter
    // right now) has been handled.
    window->deleteLater();
    // CTavView's one-second timer sees this flag and repaints the view the splash covered; the
    // other two flags ask for the file bar and toolbar.
    DisplayState.viewRedrawRequest = 1;
    DisplayState.fileBarDirty = 1;
    DisplayState.toolbarDirty = 1;
}

CSplashWnd::CSplashWnd(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus) {
    // Shown without activation, so keyboard focus stays where it was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::ArrowCursor);
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);  // never before the 3 s are up
    connect(&timer_, &QTimer::timeout, this, [] { HideSplashScreen(); });
    // Filtering the whole application is what lets a press in any window hide the splash.
    qApp->installEventFilter(this);
}

CSplashWnd::~CSplashWnd() {
    // When the parent is destroyed first it deletes the splash as its child; clearing the pointer
    // keeps Current and HideSplashScreen away from a deleted window.
    if (splash == this) splash = nullptr;  // destroyed with its parent
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event) {
    if (splash != this) return false;
    if (HidesSplash(event)) {
        HideSplashScreen();
        return false;  // the press goes on to its target
    }
    // The frame is placed and sized after the splash is shown, and the
    // window manager adds its frame later still: follow it.
    if (parentWidget() != nullptr && watched == parentWidget()->window()) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
                Centre();
                break;
            default:
                break;
        }
    }
    return false;
}

void CSplashWnd::Centre() {
    QRect area;
    if (parentWidget() != nullptr) {
        // frameGeometry includes the window manager's frame, so the centre is that of the whole
        // window.
        area = parentWidget()->window()->frameGeometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    // Makes both centres coincide. For a 420 by 260 splash over a frame at (100,100) sized 800 by
    // 600, the splash centre is (209,129) and the frame centre is (499,399), so the splash moves
    // to (290,270).
    move(area.center() - rect().center());
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

// Paints 420 by 260 with the horizon at y 150: sky and field gradients, a road, centre dashes,
// four posts, the name with its shadow, a subtitle and a dark border.
QPixmap CSplashWnd::DrawPicture() {
    const int w = 420;
    const int h = 260;
    const int horizon = 150;
    QPixmap pixmap(w, h);
    if (pixmap.isNull()) return pixmap;
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(1, QColor(190, 215, 240));
    p.fillRect(0, 0, w, horizon, sky);
    QLinearGradient field(0, horizon, 0, h);
    field.setColorAt(0, QColor(120, 160, 90));
    field.setColorAt(1, QColor(60, 110, 50));
    p.fillRect(0, horizon, w, h - horizon, field);

    // The road runs from the bottom edge to a vanishing point on the horizon.
    const QPointF vanish(w * 0.62, horizon);
    const double leftFoot = w * 0.04;
    const double rightFoot = w * 0.80;
    QPainterPath road;
    road.moveTo(leftFoot, h);
    // The road ends 8 pixels wide at the horizon, not in a point.
    road.lineTo(vanish.x() - 4, horizon);
    road.lineTo(vanish.x() + 4, horizon);
    road.lineTo(rightFoot, h);
    road.closeSubpath();
    p.fillPath(road, QColor(70, 70, 75));
    p.setPen(QPen(QColor(235, 235, 235), 2));
    p.drawLine(QPointF(leftFoot, h), QPointF(vanish.x() - 4, horizon));
    p.drawLine(QPointF(rightFoot, h), QPointF(vanish.x() + 4, horizon));

    // Centre line dashes and kilometre posts, shrinking with distance.
    const double centreFoot = (leftFoot + rightFoot) / 2;
    // For w 420 and h 260, t 0.5 from the centre foot at 176.4 gives (218.4, 205).
    auto along = [&](double t, double foot) {  // t = 0 at the bottom, 1 at the horizon
        return QPointF(foot + (vanish.x() - foot) * t, h - (h - horizon) * t);
    };
    p.setPen(QPen(QColor(250, 210, 60), 3, Qt::SolidLine, Qt::FlatCap));
    // Each dash starts 28% of the remaining way further on, so dashes crowd towards the horizon.
    // The loop draws seven, at t 0.02, 0.294, 0.492, 0.634, 0.737, 0.810 and 0.863, and the next
    // t, 0.902, ends it.
    for (double t = 0.02; t < 0.9; t = t + (1 - t) * 0.28) {
        double t2 = t + (1 - t) * 0.12;
        p.setPen(QPen(QColor(250, 210, 60), 4 * (1 - t) + 0.5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(along(t, centreFoot), along(t2, centreFoot));
    }
    const double postFoot = w * 0.92;
    int km = 12;
    QFont postFont(QStringLiteral("Sans Serif"));
    postFont.setBold(true);
    for (double t : {0.08, 0.45, 0.68, 0.82}) {
        double scale = 1 - t;
        QPointF base = along(t, postFoot);
        // The farthest post, at t 0.82, is 6.68 wide and 14.8 high, with the fixed 2 and 4 pixels
        // included.
        double postW = 26 * scale + 2;
        double postH = 60 * scale + 4;
        QRectF plate(base.x() - postW / 2, base.y() - postH, postW, postH * 0.55);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(245, 245, 245));
        p.drawRect(QRectF(base.x() - postW / 8, base.y() - postH, postW / 4, postH));
        p.setBrush(QColor(30, 110, 60));
        p.drawRoundedRect(plate, 2, 2);
        // Only the posts at t 0.08, 0.45 and 0.68 get numbers, 12 to 14; the one at 0.82 stays
        // blank.
        if (scale > 0.25) {
            // Nearest post: its plate is 0.55 × 59.2 = 32.56 high, which gives a 19-pixel font.
            postFont.setPixelSize(std::max(6, static_cast<int>(plate.height() * 0.6)));
            p.setFont(postFont);
            p.setPen(Qt::white);
            p.drawText(plate, Qt::AlignCenter, QString::number(km));
        }
        ++km;
    }

    // The program's name.
    QFont title(QStringLiteral("Sans Serif"));
    title.setBold(true);
    title.setPixelSize(46);
    p.setFont(title);
    // A translucent black copy 2 pixels right and down is the title's shadow.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QRect(22, 16, w, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tavrin"));
    p.setPen(Qt::white);
    p.drawText(QRect(20, 14, w, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tavrin"));
    QFont sub(QStringLiteral("Sans Serif"));
    sub.setPixelSize(15);
    p.setFont(sub);
    p.drawText(QRect(22, 72, w, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Road survey logger"));

    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    return pixmap;
}

}  // namespace tav::qt

#include "shell/qt/video_window.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPrinter>

#include "base/message_services.h"
#include "review/qt/printed_page.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/enable_rules.h"
#include "shell/video_commands.h"
#include "state/display_state.h"
#include "video/media_graph.h"
#include "video/still_image.h"

namespace tav::qt {
namespace {

QImage ImageOf(const VideoFrame& f) {
    return QImage(f.pixels.data(), f.width, f.height, f.stride, QImage::Format_BGR888);
}

}  // namespace

VideoWindow::VideoWindow(QWidget* frameWindow) : QWidget(frameWindow) {
    setObjectName("videoWindow");
    setAttribute(Qt::WA_OpaquePaintEvent);
    QWidget::hide();
}

VideoWindow::~VideoWindow() {
    // The engine keeps no pointer to a window that is gone.
    if (detach_) detach_();
}

void VideoWindow::ClientOrigin(int& left, int& top) {
    left = 0;
    top = 0;
    // The placement counts 52 pixels of toolbar and file bar above the
    // picture. The frame's bars are drawn taller here (and its menu bar sits
    // inside the window), so the origin is taken 52 pixels above the view:
    // the picture starts right below the bars.
    auto* frame = qobject_cast<QMainWindow*>(parentWidget());
    if (frame == nullptr || frame->centralWidget() == nullptr) return;
    if (frame->layout() != nullptr) frame->layout()->activate();
    top = frame->centralWidget()->geometry().top() - 52;
}

void VideoWindow::Place(const WindowPlacement& p) {
    setGeometry(p.left, p.top, p.width, p.height);
    raise();
    show();
}

void VideoWindow::Hide() {
    // The engine may end a recording on the acquisition thread.
    QMetaObject::invokeMethod(
        this, [this] { QWidget::hide(); }, Qt::AutoConnection);
}

void VideoWindow::ShowNoPicture() {
    pictureLost_ = true;
    QMetaObject::invokeMethod(
        this, [this] { update(); }, Qt::AutoConnection);
}

void VideoWindow::ShowFrame(FramePtr frame) {
    {
        std::lock_guard lock(mutex_);
        frame_ = std::move(frame);
    }
    pictureLost_ = false;
    if (repaintQueued_.exchange(true)) return;  // one repaint for any number of pictures
    QMetaObject::invokeMethod(
        this,
        [this] {
            repaintQueued_ = false;
            update();
        },
        Qt::QueuedConnection);
}

FramePtr VideoWindow::CurrentFrame() const {
    std::lock_guard lock(mutex_);
    return frame_;
}

void VideoWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const FramePtr frame = CurrentFrame();
    if (!frame) {
        painter.fillRect(rect(), Qt::black);
        if (pictureLost_) {
            painter.setPen(QColor(255, 80, 80));
            painter.drawText(rect(), Qt::AlignCenter, QString::fromUtf8(kNoPictureMark));
        }
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), ImageOf(*frame));
    if (pictureLost_) {
        // The last picture, dimmed, under the mark: it is not live any more.
        painter.fillRect(rect(), QColor(0, 0, 0, 160));
        QFont font = painter.font();
        font.setPixelSize(28);
        painter.setFont(font);
        painter.setPen(QColor(255, 80, 80));
        painter.drawText(rect(), Qt::AlignCenter, QString::fromUtf8(kNoPictureMark));
    }
}

void VideoWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (DisplayState.viewMode != kViewVideoPlayback) return;
    QMenu menu(this);
    const struct {
        int32_t id;
        const char* text;
    } items[] = {{kCmdStillPrint, "静止画を印刷"}, {kCmdStillSave, "静止画を保存"}};
    for (const auto& item : items) {
        QAction* action = menu.addAction(QString::fromUtf8(item.text));
        action->setEnabled(IsCommandEnabled(item.id));
        const int32_t id = item.id;
        connect(action, &QAction::triggered, this, [id] {
            RunCommand(id);  // its enable rule, and never inside another command
        });
    }
    menu.exec(event->globalPos());
}

bool PrintStillPage(QPrinter& printer, const StillPrintPage& page) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    ApplyPlacement(painter, PlaceOnPrinter(printer, page.mapping, page.farX, page.farY));
    if (page.frame) {
        painter.drawImage(QRect(0, 0, page.frame->width, page.frame->height), ImageOf(*page.frame));
    }
    QFont font(QString::fromUtf8(page.fontName));
    font.setPixelSize(page.fontHeight);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setBackground(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    for (const StillPrintText& t : page.texts) {
        painter.drawText(QPoint(t.x, t.y + page.fontHeight), QString::fromUtf8(t.text));
    }
    return painter.end();
}

}  // namespace tav::qt

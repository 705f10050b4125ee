/*
 * Keeps the main view's behaviour for each mode in three process-wide registries: timer steps, and
 * painters and right-click handlers keyed by display mode. The one-second timer repaints when
 * viewRedrawRequest is raised, then runs each step in the order added. paintEvent fills the
 * background and calls the painter of DisplayState.viewMode, if one is registered. pageMarker
 * links the two: it is set to -1 when a repaint is requested and to 0 after a paint, and right
 * clicks are handled only while it is 0.
 */
#include "shell/qt/CTavView.h"

#include <QMouseEvent>
#include <QPainter>
#include <map>

#include "state/display_state.h"

namespace tav::qt {
namespace {

// A function-local static is built on first use, so registering from another module works whatever
// the order of static initialization.
std::vector<std::function<void()>>& TimerSteps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}

std::map<int32_t, CTavView::ModePainter>& ModePainters() {
    static std::map<int32_t, CTavView::ModePainter> painters;
    return painters;
}

std::map<int32_t, CTavView::ModeClick>& RightClicks() {
    static std::map<int32_t, CTavView::ModeClick> clicks;
    return clicks;
}

}  // namespace

CTavView::CTavView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("view"));
    setMinimumSize(0, 0);
    setAutoFillBackground(false);
    connect(&timer_, &QTimer::timeout, this, &CTavView::OnViewTimer);
    timer_.start(1000);
}

void CTavView::AddTimerStep(std::function<void()> step) { TimerSteps().push_back(std::move(step)); }

void CTavView::ClearTimerSteps() { TimerSteps().clear(); }

void CTavView::SetModePainter(int32_t mode, ModePainter painter) {
    // A later painter for the same mode replaces the earlier one.
    ModePainters()[mode] = std::move(painter);
}

void CTavView::SetRightClick(int32_t mode, ModeClick click) {
    RightClicks()[mode] = std::move(click);
}

void CTavView::OnViewTimer() {
    if (DisplayState.viewRedrawRequest != 0) {
        DisplayState.viewRedrawRequest = 0;
        DisplayState.pageMarker = -1;
        update();
    }
    for (const auto& step : TimerSteps()) step();
}

void CTavView::paintEvent(QPaintEvent*) {
    ++paintCount_;
    QPainter painter(this);
    // Modes without a painter show only the background.
    painter.fillRect(rect(), palette().window());
    const auto found = ModePainters().find(DisplayState.viewMode);
    if (found != ModePainters().end()) found->second(painter, *this);
    DisplayState.pageMarker = 0;
}

void CTavView::mousePressEvent(QMouseEvent* event) {
    // Other buttons, and right clicks while a repaint is pending or while printing, go to
    // QWidget's default handling.
    if (event->button() != Qt::RightButton || DisplayState.pageMarker != 0 ||
        DisplayState.printing != 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    const auto found = RightClicks().find(DisplayState.viewMode);
    if (found != RightClicks().end()) found->second(*this);
}

}  // namespace tav::qt

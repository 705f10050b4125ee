#include "shell/qt/CTavView.h"

#include <QPainter>
#include <map>

#include "state/display_state.h"

namespace tav::qt {
namespace {

std::vector<std::function<void()>>& TimerSteps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}

std::map<int32_t, CTavView::ModePainter>& ModePainters() {
    static std::map<int32_t, CTavView::ModePainter> painters;
    return painters;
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
    ModePainters()[mode] = std::move(painter);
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
    painter.fillRect(rect(), palette().window());
    const auto found = ModePainters().find(DisplayState.viewMode);
    if (found != ModePainters().end()) found->second(painter, *this);
    DisplayState.pageMarker = 0;
}

}  // namespace tav::qt

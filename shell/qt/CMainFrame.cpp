/*
 * Provides the main window. It stacks the list bar and the view in one column, builds the menu and
 * bars from the command tables, and installs the FrameLink callbacks, which reach the window
 * through the static current pointer. Two timers drive the program. Each tick runs the cycle, then
 * updates the recording status, follows the frame margins and refreshes command enabling.
 * ApplyLayout and resizeEvent turn whole-window rectangles into inside sizes using the window
 * system's frame margins. FollowFrameMargins lays out again whenever those margins change after a
 * show or move.
 */
#include "shell/qt/CMainFrame.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/enable_rules.h"
#include "shell/frame_link.h"
#include "shell/qt/CListBar.h"
#include "shell/qt/CSplashWnd.h"
#include "shell/qt/CTavView.h"
#include "shell/qt/command_actions.h"
#include "shell/qt/frame_bars.h"
#include "shell/startup.h"
#include "state/kp_state.h"
#include "state/link_state.h"
#include "state/pc_clock.h"
#include "state/recording_state.h"
#include "video/video_engine.h"

namespace tav::qt {
namespace {

// The one frame that the FrameLink callbacks and Current() use; it is null before construction and
// after destruction.
CMainFrame* current = nullptr;

// Wraps a bar widget in a fixed, non-floating toolbar, so it sits in a toolbar area and can be
// shown or hidden as one unit.
QToolBar* BarHolder(QMainWindow* frame, const char* name, QWidget* content) {
    auto* holder = new QToolBar(frame);
    holder->setObjectName(QString::fromLatin1(name));
    holder->setMovable(false);
    holder->setFloatable(false);
    holder->addWidget(content);
    return holder;
}

}  // namespace

CMainFrame* CMainFrame::Current() { return current; }

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    // Set first, so Current() already returns this frame during the start-up loads that follow.
    current = this;
    setWindowTitle(QStringLiteral("Tavrin"));
    CSplashWnd::ShowSplashScreen(this);
    LoadFrameStartup();

    // The view and its start-up loads.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    listBar_ = new CListBar(central);
    // The list bar starts hidden. LayOut later chooses between the list and the view.
    listBar_->hide();
    LoadViewStartup();
    view_ = new CTavView(central);
    column->addWidget(listBar_, 1);
    column->addWidget(view_, 1);
    setCentralWidget(central);

    actions_ = new CommandActions(this);
    // Enabling is refreshed after every command that the actions run.
    connect(actions_, &CommandActions::CommandRan, this, [this] { RefreshCommands(); });
    BuildMenu();
    BuildBars();
    InstallFrameLink();

    // The second tick is armed afresh just past each wall-clock second (a
    // repeating timer keeps the phase the machine gives it, and a second
    // could then be read twice or skipped). It is armed before the tick
    // runs, so a box the tick opens does not stop the clock.
    secondTimer_.setSingleShot(true);
    secondTimer_.setTimerType(Qt::PreciseTimer);
    connect(&secondTimer_, &QTimer::timeout, this, [this] {
        ArmSecondTick();
        Tick(kCycleTimerSecond);
    });
    connect(&halfTimer_, &QTimer::timeout, this, [this] { Tick(kCycleTimerHalf); });
    ArmSecondTick();
    // Unlike the second tick, the half-second timer simply repeats.
    halfTimer_.start(500);

    move(0, 0);
    resize(kFrameWidth, kFrameHeight);
    RememberReviewSize(kFrameWidth);
    SwitchToolbar(*this);
    // The frame starts in live-camera mode, and the layout and command enabling then follow that
    // mode.
    SetViewMode(kViewLiveCamera);
    LayOut(*this);
    RefreshCommands();
}

CMainFrame::~CMainFrame() {
    DisconnectLink();
    // The callbacks are replaced with an empty link before current is cleared.
    SetFrameLink({});
    if (current == this) current = nullptr;
}

void CMainFrame::BuildMenu() {
    for (const MenuNode& top : MainMenu()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(top.text));
        // Enabling is also refreshed each time a top-level menu opens, so its items match the
        // state at that moment.
        connect(menu, &QMenu::aboutToShow, this, [this] { RefreshCommands(); });
        // A std::function captured by reference lets the lambda call itself for nested popups. It
        // lives only for the current top-level menu.
        std::function<void(QMenu*, std::span<const MenuNode>)> fill =
            [&](QMenu* into, std::span<const MenuNode> items) {
                for (const MenuNode& node : items) {
                    switch (node.kind) {
                        case MenuNodeKind::kSeparator:
                            into->addSeparator();
                            break;
                        case MenuNodeKind::kPopup: {
                            QMenu* sub = into->addMenu(QString::fromUtf8(node.text));
                            fill(sub, node.items);
                            break;
                        }
                        case MenuNodeKind::kCommand:
                            into->addAction(actions_->MenuAction(
                                node.id, QString::fromStdString(MenuItemLabel(node))));
                            break;
                    }
                }
            };
        fill(menu, top.items);
    }
}

void CMainFrame::BuildBars() {
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("toolbar"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, toolbar_);

    sliderBar_ = new CSliderBar(this);
    sliderHolder_ = BarHolder(this, "sliderBar", sliderBar_);
    // The slider bar shares the toolbar's row unless ShowToolbarSet inserts a break before it.
    addToolBar(Qt::TopToolBarArea, sliderHolder_);
    connect(sliderBar_, &CSliderBar::SeekRequested, this,
            [](int percent) { SeekToPercent(percent); });

    // The break puts the file bar at the start of a new row.
    addToolBarBreak(Qt::TopToolBarArea);
    fileBar_ = new CFileBar(this);
    fileHolder_ = BarHolder(this, "fileBar", fileBar_);
    addToolBar(Qt::TopToolBarArea, fileHolder_);
    connect(fileBar_, &CFileBar::CommandClicked, this, &CMainFrame::RunFileBarCommand);

    liveBar_ = new CLiveBar(this);
    liveHolder_ = BarHolder(this, "liveBar", liveBar_);
    addToolBar(Qt::BottomToolBarArea, liveHolder_);
    // The live bar stays hidden until a layout asks for it.
    liveHolder_->hide();
}

void CMainFrame::InstallFrameLink() {
    FrameLink link;
    // Each callback checks current, so a call arriving after the frame is destroyed does nothing.
    link.layOut = [] {
        if (current != nullptr) LayOut(*current);
    };
    link.switchToolbar = [] {
        if (current != nullptr) SwitchToolbar(*current);
    };
    link.repaintView = [] {
        if (current != nullptr) current->view()->update();
    };
    link.close = [] {
        if (current != nullptr) current->close();
    };
    link.showListPage = [] {
        if (current != nullptr) current->listBar()->ShowPage(DisplayState.pageIndex);
    };
    SetFrameLink(link);
}

void CMainFrame::RunFileBarCommand(int id) {
    RunCommand(id);
    RefreshCommands();
}

void CMainFrame::ArmSecondTick() {
    // The delay runs to just past the next wall-clock second, by kSecondTickMarginMs.
    secondTimer_.start(
        MillisecondsToNextSecond(std::chrono::system_clock::now(), kSecondTickMarginMs));
}

void CMainFrame::Tick(int timerId) {
    // The cycle runs first. The status, margins and enabling that follow then see the state this
    // tick left.
    RunCycleTick(timerId, *this);
    ShowRecordingStatus();
    FollowFrameMargins();
    RefreshCommands();
}

void CMainFrame::ShowRecordingStatus() {
    const bool recording = RecordingState.recording == 1;
    const StaleBars stale = staleBars_.Update(LinkState.LinkConnected == 1, recording);
    // Stale texts are blanked once, on the change itself. Later texts set by the cycle stay.
    if (stale.liveBar) SetLiveBar({});
    if (stale.sliderTime) SetSliderTime({});
    if (stale.fileName) SetFileName({});
    std::string file;
    if (recording) {
        // The file name is copied while holding namesMutex, and only during a recording.
        std::lock_guard lock(RecordingState.namesMutex);
        file = RecordingState.dataFileName;
    }
    // Outside a recording the mark text is empty, which clears the mark.
    fileBar_->SetRecordingMark(recordingMark_.Update(recording, RecordingMark::Clock::now(), file));
}

void CMainFrame::RefreshCommands() {
    actions_->Refresh();
    for (int32_t id : FileBarButtons()) {
        if (QPushButton* button = fileBar_->button(id)) button->setEnabled(IsCommandEnabled(id));
    }
    // The label follows the current KP direction and is set only when it differs from the text
    // already shown.
    const QString direction = QString::fromUtf8(DirectionButtonText(KpState.kpDirection));
    QPushButton* toggle = fileBar_->button(kCmdDirectionToggle);
    if (toggle->text() != direction) toggle->setText(direction);
}

void CMainFrame::SetSliderPosition(int percent) { sliderBar_->slider()->setValue(percent); }

void CMainFrame::SetLiveBar(const LiveBarTexts& texts) {
    liveBar_->time()->setText(QString::fromStdString(texts.time));
    liveBar_->kp()->setText(QString::fromStdString(texts.kp));
    liveBar_->position()->setText(QString::fromStdString(texts.position));
    liveBar_->speed()->setText(QString::fromStdString(texts.speed));
    liveBar_->heading()->setText(QString::fromStdString(texts.heading));
}

void CMainFrame::SetSliderTime(const std::string& time) {
    sliderBar_->timeLabel()->setText(QString::fromStdString(time));
}

void CMainFrame::ApplyLayout(const FrameLayout& layout) {
    // A window's position is that of its frame; its size that of its inside.
    appliedMargins_ = frameMargins();
    // The margins are stored so that FollowFrameMargins can notice a later change. For example,
    // window {0, 0, 800, 600} with margins {8, 31, 8, 8} moves to (0, 0) and resizes to 784 × 561.
    const FrameRect inside = InsideOf(layout.window, appliedMargins_);
    move(layout.window.x, layout.window.y);
    resize(inside.width, inside.height);
    sliderHolder_->setVisible(layout.sliderAndFileBar);
    fileHolder_->setVisible(layout.sliderAndFileBar);
    listBar_->setVisible(layout.listBar);
    view_->setVisible(!layout.listBar);  // the list takes the view's place
    liveHolder_->setVisible(layout.liveBar);
    update();
}

void CMainFrame::SetFileName(const std::string& name) {
    const bool recording = RecordingState.recording == 1;
    // While recording, the name shown is FileBarShownName(true, {}), whatever name was passed in.
    fileBar_->fileName()->setText(
        QString::fromStdString(recording ? FileBarShownName(true, {}) : name));
}

void CMainFrame::ShowToolbarSet(int toolbar, bool slider) {
    toolbarSet_ = toolbar;
    // The toolbar is rebuilt from scratch on every switch.
    toolbar_->clear();
    const auto ids = toolbar == kToolbarPlayback ? PlaybackToolbar() : NormalToolbar();
    for (int32_t id : ids) {
        if (id == kSeparator) {
            toolbar_->addSeparator();
        } else {
            toolbar_->addAction(actions_->Action(id));
        }
    }
    sliderBar_->slider()->setVisible(slider);
    // The playback set needs the toolbar's whole row at the frame's width:
    // the slider bar then takes the next row.
    const bool ownRow = toolbar == kToolbarPlayback;
    // The break is added or removed only when it differs from the current state.
    if (ownRow != toolBarBreak(sliderHolder_)) {
        if (ownRow) {
            insertToolBarBreak(sliderHolder_);
        } else {
            removeToolBarBreak(sliderHolder_);
        }
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (DeferCloseWhileCommandRuns()) return event->ignore();  // closed when the command ends
    // The link is disconnected and both timers stopped only once the close actually goes ahead.
    DisconnectLink();
    secondTimer_.stop();
    halfTimer_.stop();
    event->accept();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    // HandleResize decides from the view mode, the minimized state and the whole rectangle, frame
    // included.
    const ResizeDecision decision = HandleResize(DisplayState.viewMode, isMinimized(), outerRect());
    switch (decision.action) {
        case ResizeDecision::Action::kNothing:
            return;
        case ResizeDecision::Action::kMove: {
            // The target is a whole rectangle. Its position goes to move and its inside size to
            // resize, as in ApplyLayout.
            const FrameRect inside = InsideOf(decision.target, frameMargins());
            move(decision.target.x, decision.target.y);
            resize(inside.width, inside.height);
            return;
        }
        case ResizeDecision::Action::kDefault:
            QMainWindow::resizeEvent(event);
            return;
    }
}

void CMainFrame::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    HandleMove(outerRect());
    // The margins are re-read on the next event-loop turn, after the window system has handled the
    // move. showEvent does the same.
    QTimer::singleShot(0, this, &CMainFrame::FollowFrameMargins);
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    QTimer::singleShot(0, this, &CMainFrame::FollowFrameMargins);
}

FrameMargins CMainFrame::frameMargins() const {
    const QWindow* window = windowHandle();
    // Before the native window exists, or while the frame is hidden, the margins are all zero, and
    // InsideOf then returns the rectangle unchanged.
    if (window == nullptr || !isVisible()) return {};
    const QMargins m = window->frameMargins();
    return {m.left(), m.top(), m.right(), m.bottom()};
}

FrameRect CMainFrame::outerRect() const {
    const QRect outer = frameGeometry();
    return {outer.x(), outer.y(), outer.width(), outer.height()};
}

void CMainFrame::FollowFrameMargins() {
    // The frame is laid out again only when the margins differ from those of the last applied
    // layout. The splash is re-centred on every call.
    if (frameMargins() != appliedMargins_) LayOut(*this);
    if (CSplashWnd* splash = CSplashWnd::Current()) splash->Centre();
}

}  // namespace tav::qt

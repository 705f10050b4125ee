#pragma once

#include <QMainWindow>
#include <QTimer>
#include <QToolBar>

#include "shell/frame_cycle.h"
#include "shell/frame_status.h"

namespace tav::qt {

class CommandActions;
class CSliderBar;
class CLiveBar;
class CFileBar;
class CListBar;
class CTavView;

// The program's only frame window: menu, toolbar (set 128 or 130), the
// slider bar beside it, the file bar below, the list bar, the live bar at
// the bottom, the view, and the two timers that run the cycle. It carries
// out what the cycle and the layout decide and decides nothing itself.
//
// The layout's sizes are those of the whole window, frame included: the
// inside is sized to them less the frame margins the window manager
// reports, and laid out again when those margins become known or change.
class CMainFrame : public QMainWindow, public FrameWindows {
    Q_OBJECT

  public:
    // Frame creation: the access-lock flags, the view with its start-up
    // loads, the bars, the timers, then the live camera display.
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // One tick of timer 1 or timer 100 (the timers call it; tests may too).
    void Tick(int timerId);
    // How far past each wall-clock second the second tick is armed.
    static constexpr int kSecondTickMarginMs = 5;

    // Re-evaluates the enable rules of every command.
    void RefreshCommands();

    // The window manager's frame around the inside (zero while unknown), and
    // the whole window's rectangle.
    FrameMargins frameMargins() const;
    FrameRect outerRect() const;

    // FrameWindows
    void SetSliderPosition(int percent) override;
    void SetLiveBar(const LiveBarTexts& texts) override;
    void SetSliderTime(const std::string& time) override;
    void ApplyLayout(const FrameLayout& layout) override;
    void SetFileName(const std::string& name) override;
    void ShowToolbarSet(int toolbar, bool slider) override;

    CommandActions* actions() const { return actions_; }
    QToolBar* toolbar() const { return toolbar_; }
    int toolbarSet() const { return toolbarSet_; }
    CSliderBar* sliderBar() const { return sliderBar_; }
    CLiveBar* liveBar() const { return liveBar_; }
    CFileBar* fileBar() const { return fileBar_; }
    CListBar* listBar() const { return listBar_; }
    CTavView* view() const { return view_; }
    QToolBar* liveBarHolder() const { return liveHolder_; }
    QToolBar* sliderBarHolder() const { return sliderHolder_; }
    QToolBar* fileBarHolder() const { return fileHolder_; }

    // The frame of the running program, or nullptr.
    static CMainFrame* Current();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildMenu();
    void BuildBars();
    void InstallFrameLink();
    void RunFileBarCommand(int id);
    // Lays the frame out again once the frame margins differ from those the
    // last layout used.
    void FollowFrameMargins();
    // The recording marker and the bar texts that are no longer true.
    void ShowRecordingStatus();

    CommandActions* actions_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QToolBar* sliderHolder_ = nullptr;
    QToolBar* fileHolder_ = nullptr;
    QToolBar* liveHolder_ = nullptr;
    CSliderBar* sliderBar_ = nullptr;
    CLiveBar* liveBar_ = nullptr;
    CFileBar* fileBar_ = nullptr;
    CListBar* listBar_ = nullptr;
    CTavView* view_ = nullptr;
    void ArmSecondTick();

    QTimer secondTimer_;
    QTimer halfTimer_;
    int toolbarSet_ = 0;
    FrameMargins appliedMargins_;
    RecordingMark recordingMark_;
    StaleBarWatch staleBars_;
};

}  // namespace tav::qt

#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <deque>
#include <mutex>

#include "base/message_services.h"

namespace tav::qt {

// The screen side of the message services on Qt widgets. It must be created
// on the user-interface thread. Every service may be called from any
// thread: a call from another thread is carried out on the user-interface
// thread while the caller waits for its result, so the user-interface
// thread must not be waiting for that caller at the same time.
//
// Boxes are shown one at a time. A box asked for from another thread is
// queued and the caller goes on at once; queued boxes are shown in order,
// each once the box before it has been closed. A box asked for on the
// user-interface thread while another is open waits (with the events going
// on) until that one is closed.
class QtUiServices : public QObject, public UiServices {
    Q_OBJECT

  public:
    explicit QtUiServices(QObject* parent = nullptr);
    ~QtUiServices() override;

    // The window that owns the boxes and dialogs (the main frame); nullptr
    // for none.
    void SetParentWindow(QWidget* parent) { parentWindow_ = parent; }
    QWidget* parentWindow() const { return parentWindow_; }

    // The message window while it is shown (for the frame and tests).
    QWidget* messageWindow() const { return messageWindow_; }

    // Whether a box is open, and how many wait behind it.
    bool boxOpen() const { return boxOpen_; }
    int boxesWaiting() const;

    void ShowBox(const std::string& text, const std::string& caption, BoxIcon icon) override;
    bool AskOkCancel(const std::string& text) override;
    void ShowMessageWindow(const std::string& text) override;
    void HideMessageWindow() override;
    void Delay(int milliseconds) override;
    int RunConnectDialog(const std::string& text, const DialogWork& work) override;
    int RunTransferDialog(const std::string& text, const TransferWork& work) override;
    bool AskKp(double proposal, double& value) override;
    std::string ChooseDataFile(const std::string& folder) override;
    bool EditKpFile(const std::string& path) override;
    int AskConversionMode() override;
    bool RunPointList(std::string& entry) override;
    bool RunPointSelection(std::string& entry) override;
    bool EditSystemSettings() override;
    bool AskNewFileSetName(const std::string& oldName, std::string& newName) override;
    void ShowAbout() override;
    bool RunPrintSetup() override;
    bool AskPrintRange(int recordCount, int& first, int& last) override;
    bool PrintDataList(int first, int last) override;
    bool PrintView() override;
    void Beep(int hertz, int milliseconds) override;

  signals:
    void BoxClosed();

  private:
    struct PendingBox {
        std::string text, caption;
        BoxIcon icon = BoxIcon::None;
    };
    // Shows the queued boxes, one after another, unless a box is open.
    void ShowQueuedBoxes();
    void ExecBox(const PendingBox& box);

    bool OnUiThread() const;
    // Runs `f` on the user-interface thread and waits for it.
    template <class F>
    void RunOnUiThread(F&& f);
    // Passes what one thread wrote to the other around a cross-thread call.
    // The event queue already orders the two threads; this lock also makes
    // that order visible to the thread checker, which cannot see inside the
    // window library.
    void Publish() { std::lock_guard handoff(handoff_); }
    std::mutex handoff_;

    QWidget* owner() const { return parentWindow_; }

    QPointer<QWidget> parentWindow_;
    QPointer<QWidget> messageWindow_;
    bool boxOpen_ = false;  // user-interface thread only
    mutable std::mutex queueMutex_;
    std::deque<PendingBox> queued_;
};

}  // namespace tav::qt

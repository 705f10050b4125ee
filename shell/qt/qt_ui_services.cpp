/*
 * Implements the message services with Qt dialogs. Each service checks whether it runs on the
 * user-interface thread. If it does not, it reruns itself there through RunOnUiThread and passes
 * its result back through captured locals. A box from a worker is queued under queueMutex_ and
 * drained by ShowQueuedBoxes. A box on the user-interface thread waits for BoxClosed while
 * boxOpen_ is set. Worker dialogs run their work on a std::thread started inside the dialog's own
 * event loop and share an atomic cancel flag with it.
 */
#include "shell/qt/qt_ui_services.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <thread>

#include "config/qt/CDlgRename.h"
#include "config/qt/CSiteCDlg.h"
#include "config/qt/CSiteSel.h"
#include "config/qt/CSysDlg.h"
#include "config/site_record.h"
#include "recording/qt/CDlgKp.h"
#include "recording/qt/CDlgKpConv.h"
#include "recording/qt/CKpEditDlg.h"
#include "review/qt/CPrintRangeDlg.h"
#include "review/qt/list_printer.h"
#include "review/record_store.h"
#include "shell/qt/CAboutDlg.h"
#include "shell/qt/program_printer.h"
#include "shell/qt/view_printing.h"

namespace tav::qt {
namespace {

// Caption for the worker dialogs and for any box asked for with an empty caption.
constexpr const char* kBoxTitle = "Tavrin";

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// BoxIcon::None, and any value not listed, falls through to NoIcon.
QMessageBox::Icon ToQtIcon(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Exclamation:
            return QMessageBox::Warning;
        case BoxIcon::Information:
            return QMessageBox::Information;
        case BoxIcon::Error:
            return QMessageBox::Critical;
        case BoxIcon::Question:
            return QMessageBox::Question;
        case BoxIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// The modal dialog shown while a worker runs: its text, an optional line
// that the work fills, and Cancel. Cancel, Escape and the close box only
// raise the cancel flag; the dialog closes when the work ends.
class WorkerDialog : public QDialog {
  public:
    // The custom hint with only the title hint gives a title bar without the system buttons.
    WorkerDialog(const QString& text, bool withLine, QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
        setWindowTitle(QString::fromUtf8(kBoxTitle));
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("text"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label);
        if (withLine) {
            line_ = new QLabel(this);
            line_->setObjectName(QStringLiteral("line"));
            line_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            line_->setMinimumWidth(320);
            layout->addWidget(line_);
        }
        auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
        cancel->setObjectName(QStringLiteral("cancel"));
        // Cancel only sets the flag; the work must poll it to stop early.
        connect(cancel, &QPushButton::clicked, this, [this] { cancel_ = true; });
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(cancel);
        row->addStretch();
        layout->addLayout(row);
    }

    // Without this override, QDialog::reject would end exec() early, and Run would then block the
    // user-interface thread in join until the work ends.
    void reject() override { cancel_ = true; }

    // Runs `work` on a worker thread while the dialog is shown; returns its
    // result once it has ended.
    int Run(const std::function<int(const std::atomic<bool>&)>& work) {
        // result and worker are captured by reference; they stay valid because Run does not return
        // until the worker is joined.
        int result = 0;
        std::thread worker;
        // The worker starts from inside the dialog's own event loop, so the
        // close it posts at its end cannot arrive before that loop runs.
        QTimer::singleShot(0, this, [&] {
            worker = std::thread([&] {
                result = work(cancel_);
                // done(0) is queued to the dialog's thread, so the loop ends from inside itself.
                // exec's return value is not used; Run returns what the work returned.
                QMetaObject::invokeMethod(
                    this, [this] { done(0); }, Qt::QueuedConnection);
            });
        });
        exec();
        // The join makes the work's write to result visible before it is read; the guard skips it
        // when no worker was started.
        if (worker.joinable()) worker.join();
        return result;
    }

    // Shows a line from the work; may be called from any thread.
    void ShowLine(const std::string& line) {
        if (line_ == nullptr) return;
        // The text is converted on the calling thread and copied into the queued call together
        // with the label pointer, so nothing from the caller's stack is used later.
        QMetaObject::invokeMethod(
            line_, [label = line_, text = FromUtf8(line)] { label->setText(text); },
            Qt::QueuedConnection);
    }

  private:
    QLabel* line_ = nullptr;
    std::atomic<bool> cancel_{false};
};

// The message window: no caption, no buttons, the program's icon and one
// text, over its owner.
QWidget* CreateMessageWindow(const QString& text, QWidget* owner) {
    // Frameless and shown without activation, so focus stays with the owner while the message is
    // up.
    auto* window = new QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint);
    window->setObjectName(QStringLiteral("messageWindow"));
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    auto* frame = new QFrame(window);
    frame->setFrameStyle(QFrame::Box | QFrame::Raised);
    auto* icon = new QLabel(frame);
    // Falls back to the style's information icon when the application has no window icon.
    QIcon programIcon = QApplication::windowIcon();
    if (programIcon.isNull()) {
        programIcon = window->style()->standardIcon(QStyle::SP_MessageBoxInformation);
    }
    icon->setPixmap(programIcon.pixmap(32, 32));
    auto* label = new QLabel(text, frame);
    label->setObjectName(QStringLiteral("text"));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(16, 12, 24, 12);
    row->setSpacing(16);
    row->addWidget(icon);
    row->addWidget(label);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    window->adjustSize();
    // The window is centred on the owner's top-level frame. For example, a frame centred at
    // (500,400) and a window rect centred at (100,30) move the window to (400,370). With no owner,
    // Qt places it.
    if (owner != nullptr) {
        QRect area = owner->window()->frameGeometry();
        window->move(area.center() - window->rect().center());
    }
    // The window is shown modelessly; the caller keeps it in a QPointer and deletes it on the next
    // show or hide.
    window->show();
    window->raise();
    return window;
}

}  // namespace

QtUiServices::QtUiServices(QObject* parent) : QObject(parent) {}

// messageWindow_ is null when the window is already gone; deleting null does nothing.
QtUiServices::~QtUiServices() { delete messageWindow_.data(); }

// The user-interface thread is the thread this object lives in, which is the thread that created
// it.
bool QtUiServices::OnUiThread() const { return QThread::currentThread() == thread(); }

template <class F>
void QtUiServices::RunOnUiThread(F&& f) {
    // Must be called only off the user-interface thread, because a blocking queued call into an
    // object's own thread deadlocks. f is taken by reference, which is valid because the caller
    // waits. The Publish calls on each side make each thread's writes visible to the other.
    Publish();
    QMetaObject::invokeMethod(
        this,
        [this, &f] {
            Publish();
            f();
            Publish();
        },
        Qt::BlockingQueuedConnection);
    Publish();
}

void QtUiServices::ShowBox(const std::string& text, const std::string& caption, BoxIcon icon) {
    if (!OnUiThread()) {
        // A box from a worker (a recording write error on the acquisition
        // thread) is queued without holding the worker: the user-interface
        // thread may be joining that very worker (disconnect), and a worker
        // waiting for the box would then never end.
        {
            std::lock_guard lock(queueMutex_);
            queued_.push_back({text, caption, icon});
        }
        QMetaObject::invokeMethod(
            this, [this] { ShowQueuedBoxes(); }, Qt::QueuedConnection);
        return;
    }
    // A loop rather than one wait, because another box may open between BoxClosed and this check.
    while (boxOpen_) {
        QEventLoop wait;
        connect(this, &QtUiServices::BoxClosed, &wait, &QEventLoop::quit);
        wait.exec();
    }
    ExecBox({text, caption, icon});
}

int QtUiServices::boxesWaiting() const {
    // Locked because workers push to the queue from other threads.
    std::lock_guard lock(queueMutex_);
    return static_cast<int>(queued_.size());
}

void QtUiServices::ShowQueuedBoxes() {
    // Stops as soon as a box is open; closing that box posts another drain, which picks up the
    // rest in order.
    while (!boxOpen_) {
        PendingBox next;
        {
            std::lock_guard lock(queueMutex_);
            // The lock is released before ExecBox, so workers can keep queuing while the box is
            // shown.
            if (queued_.empty()) return;
            next = std::move(queued_.front());
            queued_.pop_front();
        }
        ExecBox(next);
    }
}

void QtUiServices::ExecBox(const PendingBox& pending) {
    // An empty caption shows kBoxTitle instead.
    QMessageBox box(
        ToQtIcon(pending.icon),
        pending.caption.empty() ? QString::fromUtf8(kBoxTitle) : FromUtf8(pending.caption),
        FromUtf8(pending.text), QMessageBox::Ok, owner());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    // Closed means closed for whoever waits, even while this call is still
    // inside the event loops nested in the box's own.
    bool closed = false;
    // close runs at most once per box, through the closed flag. It is reached both from finished
    // and after exec returns.
    auto close = [this, &closed] {
        if (closed) return;
        closed = true;
        boxOpen_ = false;
        emit BoxClosed();
        QMetaObject::invokeMethod(
            this, [this] { ShowQueuedBoxes(); }, Qt::QueuedConnection);
    };
    connect(&box, &QDialog::finished, this, close);
    // Set before exec, so ShowBox calls and queued drains made during this box's event loop wait
    // for it.
    boxOpen_ = true;
    box.exec();
    // The next box may already be open, shown from inside this box's
    // ending; only a box that ended without finishing is closed here.
    close();
}

bool QtUiServices::AskOkCancel(const std::string& text) {
    if (!OnUiThread()) {
        bool answer = false;
        RunOnUiThread([&] { answer = AskOkCancel(text); });
        return answer;
    }
    // Returns true only when OK was pressed.
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(kBoxTitle), FromUtf8(text),
                    QMessageBox::Ok | QMessageBox::Cancel, owner());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
    return box.exec() == QMessageBox::Ok;
}

void QtUiServices::ShowMessageWindow(const std::string& text) {
    if (!OnUiThread()) {
        RunOnUiThread([&] { ShowMessageWindow(text); });
        return;
    }
    // Replaces any message window already shown with the new one.
    delete messageWindow_.data();
    messageWindow_ = CreateMessageWindow(FromUtf8(text), owner());
}

void QtUiServices::HideMessageWindow() {
    if (!OnUiThread()) {
        RunOnUiThread([&] { HideMessageWindow(); });
        return;
    }
    // QPointer becomes null once the window is deleted, so a later hide or the destructor deletes
    // nothing.
    delete messageWindow_.data();
}

void QtUiServices::Delay(int milliseconds) {
    if (!OnUiThread()) {
        // Off the user-interface thread the caller just sleeps; on it, a local event loop keeps
        // events running for the whole delay.
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

int QtUiServices::RunConnectDialog(const std::string& text, const DialogWork& work) {
    if (!OnUiThread()) {
        int result = 0;
        RunOnUiThread([&] { result = RunConnectDialog(text, work); });
        return result;
    }
    // No line label: the connect dialog shows only its text and Cancel.
    WorkerDialog dialog(FromUtf8(text), false, owner());
    return dialog.Run(work);
}

int QtUiServices::RunTransferDialog(const std::string& text, const TransferWork& work) {
    if (!OnUiThread()) {
        int result = 0;
        RunOnUiThread([&] { result = RunTransferDialog(text, work); });
        return result;
    }
    WorkerDialog dialog(FromUtf8(text), true, owner());
    // show captures the dialog by reference, which is valid because the dialog outlives Run and
    // its worker.
    ShowLine show = [&dialog](const std::string& line) { dialog.ShowLine(line); };
    return dialog.Run([&](const std::atomic<bool>& cancel) { return work(cancel, show); });
}

bool QtUiServices::AskKp(double proposal, double& value) {
    if (!OnUiThread()) {
        bool answer = false;
        RunOnUiThread([&] { answer = AskKp(proposal, value); });
        return answer;
    }
    return CDlgKp::Ask(proposal, value, owner());
}

std::string QtUiServices::ChooseDataFile(const std::string& folder) {
    if (!OnUiThread()) {
        std::string chosen;
        RunOnUiThread([&] { chosen = ChooseDataFile(folder); });
        return chosen;
    }
    // A non-native dialog filtered to .DAT and .dat files. The folder is converted with the local
    // file-name encoding. A cancel, or no selection, returns an empty string.
    QFileDialog dialog(owner(), QStringLiteral("開く"),
                       QFile::decodeName(QByteArray::fromStdString(folder)),
                       QStringLiteral("*.DAT *.dat"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.selectFile(QStringLiteral("*.dat"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // The chosen path is converted back to the local file-name encoding.
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

bool QtUiServices::EditKpFile(const std::string& path) {
    if (!OnUiThread()) {
        bool edited = false;
        RunOnUiThread([&] { edited = EditKpFile(path); });
        return edited;
    }
    return CKpEditDlg::Edit(path, owner());
}

int QtUiServices::AskConversionMode() {
    if (!OnUiThread()) {
        int mode = 0;
        RunOnUiThread([&] { mode = AskConversionMode(); });
        return mode;
    }
    return CDlgKpConv::Ask(owner());
}

bool QtUiServices::RunPointList(std::string& entry) {
    if (!OnUiThread()) {
        bool ok = false;
        RunOnUiThread([&] { ok = RunPointList(entry); });
        return ok;
    }
    return CSiteCDlg::Run(owner(), entry);
}

bool QtUiServices::RunPointSelection(std::string& entry) {
    if (!OnUiThread()) {
        bool ok = false;
        RunOnUiThread([&] { ok = RunPointSelection(entry); });
        return ok;
    }
    return CSiteSel::Choose(owner(), entry);
}

bool QtUiServices::EditSystemSettings() {
    if (!OnUiThread()) {
        bool accepted = false;
        RunOnUiThread([&] { accepted = EditSystemSettings(); });
        return accepted;
    }
    return CSysDlg::Edit(owner());
}

bool QtUiServices::AskNewFileSetName(const std::string& oldName, std::string& newName) {
    if (!OnUiThread()) {
        bool accepted = false;
        RunOnUiThread([&] { accepted = AskNewFileSetName(oldName, newName); });
        return accepted;
    }
    return CDlgRename::Ask(oldName, newName, owner());
}

void QtUiServices::ShowAbout() {
    if (!OnUiThread()) {
        RunOnUiThread([&] { ShowAbout(); });
        return;
    }
    CAboutDlg dialog(owner());
    dialog.exec();
}

bool QtUiServices::RunPrintSetup() {
    if (!OnUiThread()) {
        bool confirmed = false;
        RunOnUiThread([&] { confirmed = RunPrintSetup(); });
        return confirmed;
    }
    return RunPrinterSetup(owner());
}

bool QtUiServices::AskPrintRange(int recordCount, int& first, int& last) {
    if (!OnUiThread()) {
        bool accepted = false;
        RunOnUiThread([&] { accepted = AskPrintRange(recordCount, first, last); });
        return accepted;
    }
    // The dialog shows the time stamps of the loaded records; the count
    // asked for is the one the command found loaded.
    if (recordCount != DataRecords.Count()) return false;
    // first and last are written back only when the dialog is accepted; otherwise they keep the
    // caller's values.
    PrintRange range{first, last};
    if (!CPrintRangeDlg::Ask(DataRecords, range, owner())) return false;
    first = range.first;
    last = range.last;
    return true;
}

bool QtUiServices::PrintDataList(int first, int last) {
    if (!OnUiThread()) {
        bool printed = false;
        RunOnUiThread([&] { printed = PrintDataList(first, last); });
        return printed;
    }
    // The list print mapping takes its resolution and flag from the system settings.
    const PrintMapping mapping = MakePrintMapping(
        PrintContent::kDataList, systemSettings.printerDpi, systemSettings.printFlag);
    return PrintListPages(ProgramPrinter(), DataRecords, mapping, {first, last});
}

bool QtUiServices::PrintView() {
    if (!OnUiThread()) {
        bool printed = false;
        RunOnUiThread([&] { printed = PrintView(); });
        return printed;
    }
    return PrintViewPage(ProgramPrinter());
}

void QtUiServices::Beep(int, int) {
    if (!OnUiThread()) {
        // Off the user-interface thread, the beep is still made on the user-interface thread.
        RunOnUiThread([] { QApplication::beep(); });
        return;
    }
    QApplication::beep();
}

}  // namespace tav::qt

/*
 * Drives the modeless progress dialog of a long operation run on the user-interface thread. A
 * ProgressFigure keeps the position and the percent text, and the bar and label only mirror it.
 * Every position change first pumps waiting events, so the window repaints and a Cancel click gets
 * through during the loop. Create disables the owner window and the destructor enables it again
 * through a guarded pointer, which is null if the owner is destroyed first. Cancel, Escape and the
 * close box only set a flag that CheckCancelButton reads and clears.
 */
#include "shell/qt/CProgressDlg.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace tav::qt {

// Handles the events already queued and returns; it does not wait for new ones.
void PumpMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

CProgressDlg::CProgressDlg(const QString& caption)
    : QDialog(nullptr),
      bar_(new QProgressBar(this)),
      percent_(new QLabel(QString::fromStdString(ProgressFigure().percentText()), this)),
      status_(new QLabel(QStringLiteral("データファイルの読み取り中..."), this)),
      cancel_(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setWindowTitle(caption);
    // The dialog is not deleted when closed: its creator destroys it, and that is what enables the
    // owner again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    bar_->setTextVisible(false);
    bar_->setRange(figure_.lower(), figure_.upper());
    bar_->setValue(figure_.pos());
    percent_->setMinimumWidth(48);
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The click only records the request; the running operation sees it at its next
    // CheckCancelButton.
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });

    auto* row = new QHBoxLayout;
    row->addWidget(bar_, 1);
    row->addWidget(percent_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addLayout(row);
    layout->addLayout(buttons);
    setMinimumWidth(360);
}

CProgressDlg::~CProgressDlg() {
    // owner_ is set only when Create disabled a window that was enabled, so a window that was
    // already disabled stays disabled.
    if (owner_) owner_->setEnabled(true);
}

bool CProgressDlg::Create(QWidget* parent) {
    // The dialog is not a child of its owner: disabling a window in Qt also
    // disables its child windows, and the Cancel button must stay usable.
    QWidget* owner = parent != nullptr ? parent->window() : nullptr;
    if (owner != nullptr && owner->isEnabled()) {
        owner->setEnabled(false);
        owner_ = owner;
    }
    // winId creates the native window, so windowHandle is non-null for the transient-parent link
    // below, which keeps the dialog above its owner.
    winId();
    if (owner != nullptr && owner->windowHandle() != nullptr && windowHandle() != nullptr) {
        windowHandle()->setTransientParent(owner->windowHandle());
    }
    show();
    if (owner != nullptr) {
        // Centred after show, once the layout has given the dialog its size.
        move(owner->geometry().center() - rect().center());
    }
    return true;
}

void CProgressDlg::SetStatus(const QString& text) { status_->setText(text); }

void CProgressDlg::SetRange(int lower, int upper) {
    figure_.SetRange(lower, upper);
    bar_->setRange(lower, upper);
}

void CProgressDlg::SetStep(int step) { figure_.SetStep(step); }

int CProgressDlg::SetPos(int pos) {
    PumpMessages();
    int old = figure_.pos();
    // The figure reports whether the shown percent text changed, so the label is rewritten only
    // then; the bar takes the figure's position rather than pos.
    bool percentChanged = figure_.SetPos(pos);
    bar_->setValue(figure_.pos());
    if (percentChanged) percent_->setText(QString::fromStdString(figure_.percentText()));
    return old;
}

// Goes through SetPos, so it also pumps events and returns the previous position.
int CProgressDlg::OffsetPos(int delta) { return SetPos(figure_.pos() + delta); }

int CProgressDlg::StepIt() { return SetPos(figure_.pos() + figure_.step()); }

bool CProgressDlg::CheckCancelButton() {
    PumpMessages();
    bool cancelled = cancelled_;
    // Cleared on read, so one click is reported once.
    cancelled_ = false;
    return cancelled;
}

// Because QDialog::reject is not called, Escape and the close box leave the dialog open and only
// set the flag.
void CProgressDlg::reject() { cancelled_ = true; }  // Escape and the close box cancel too

}  // namespace tav::qt

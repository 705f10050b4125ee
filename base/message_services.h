#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

// The message services every part of the program reports through: the
// message display (log and modal box), the message window around long
// operations, the notice and confirmation boxes, and the progress figure.
// The logic lives here; the screen is reached through UiServices, which the
// window layer implements and tests replace with a scripted stand-in.

namespace tav {

enum class BoxIcon { None, Exclamation, Information, Error, Question };

class UiServices {
  public:
    virtual ~UiServices() = default;
    // A modal box with an OK button.
    virtual void ShowBox(const std::string& text, const std::string& caption, BoxIcon icon) = 0;
    // A modal box with OK and Cancel; true for OK.
    virtual bool AskOkCancel(const std::string& text) = 0;
    // The modeless message window.
    virtual void ShowMessageWindow(const std::string& text) = 0;
    virtual void HideMessageWindow() = 0;
    // Lets time pass while the user interface stays alive.
    virtual void Delay(int milliseconds) = 0;

    // A worker's modal dialog: shown with `text` and a Cancel button while
    // `work` runs on a worker thread, closed by the work's end; Cancel only
    // raises `cancel`, which the work checks between its steps. Returns the
    // work's result. The default runs the work and never cancels.
    using DialogWork = std::function<int(const std::atomic<bool>& cancel)>;
    virtual int RunConnectDialog(const std::string& text, const DialogWork& work);
    // As above, with a one-line text field that the work fills through `show`.
    using ShowLine = std::function<void(const std::string& line)>;
    using TransferWork = std::function<int(const std::atomic<bool>& cancel, const ShowLine& show)>;
    virtual int RunTransferDialog(const std::string& text, const TransferWork& work);

    // The program's own dialogs that command handlers open. Each is modal;
    // the defaults answer as a user pressing Cancel would.

    // "KPの設定": one number in km, proposed as `proposal`. True and the
    // entered value on OK.
    virtual bool AskKp(double proposal, double& value);
    // A file-open dialog in `folder` for "*.DAT" files; the chosen path, or
    // empty when cancelled.
    virtual std::string ChooseDataFile(const std::string& folder);
    // The KP file editor on `path`; returns when the user has closed it.
    // False when the file could not be opened.
    virtual bool EditKpFile(const std::string& path);
    // "KPﾌｧｲﾙ変換": 1 for one row per 10 m, 2 for one row per sample, 0 for
    // Cancel.
    virtual int AskConversionMode();
    // The point list "観測情報の設定" (its buttons edit and delete points on
    // their own) and the point selection "観測地点の選択": true and the
    // selected entry text on OK.
    virtual bool RunPointList(std::string& entry);
    virtual bool RunPointSelection(std::string& entry);
    // "システム設定": the machine-wide settings, written on OK; true when
    // closed with OK.
    virtual bool EditSystemSettings();
    // "データファイル名の変更": the new base name of the file set named
    // `oldName` (without folder and extension), proposed as `oldName`. True
    // and the name on OK; only a name a file can take is accepted.
    virtual bool AskNewFileSetName(const std::string& oldName, std::string& newName);
    // The About box and the printer-setup dialog (setup only; true when
    // confirmed).
    virtual void ShowAbout();
    virtual bool RunPrintSetup();
    // The numeric list's print-range dialog over `recordCount` records
    // (counted from 0): `first` and `last` come in as the proposal and go
    // out as the range chosen; true on OK. Unlike the dialogs above, the
    // default answers OK with the whole drive (the printer setup that
    // follows it answers Cancel).
    virtual bool AskPrintRange(int recordCount, int& first, int& last);
    // Prints records `first`..`last` of the loaded drive as the list's ruled
    // table on the program's printer; false when the printer could not be
    // opened. The default prints nothing.
    virtual bool PrintDataList(int first, int last);
    // Prints what the view draws for the display chosen last (a graph page,
    // the live monitor) on the program's printer; false when the printer
    // could not be opened. The default prints nothing.
    virtual bool PrintView();
    // A tone of `hertz` for `milliseconds`.
    virtual void Beep(int hertz, int milliseconds);
};

// Installs the screen side; nullptr restores the default, which writes boxes
// to standard error, answers OK and does not wait.
void SetUiServices(UiServices* services);
UiServices& Ui();

// Confirmation box results.
inline constexpr int kConfirmOk = 0;
inline constexpr int kConfirmCancel = -1;
inline constexpr const char* kConfirmOverwriteText = "  よろしいですか ？？  ";

// Logs the text (as "D]" and the text) and shows it in a modal box. A call
// made from inside that box (the same thread, while the box is open) only
// logs. Calls from other threads are never dropped: the screen side shows
// one box at a time, the others waiting in turn (see QtUiServices).
void ShowError(const std::string& text);

// A box with an OK button and no icon.
void Notify(const std::string& text);

// OK / Cancel with the question icon: kConfirmOk or kConfirmCancel.
int Confirm(const std::string& text);

// The message window: one at a time; a nested open or a close without an
// open window only logs.
void OpenMessageWindow(const std::string& text);
void CloseMessageWindow();

// Puts the message services' flags back into their start-up state.
void ResetMessageServices();

// The progress figure of a long operation: range, step and position, and the
// percent text shown beside the bar.
class ProgressFigure {
  public:
    void SetRange(int lower, int upper);
    void SetStep(int step) { step_ = step; }
    // Each returns true when the percent text changed and must be shown again.
    bool SetPos(int pos);
    bool OffsetPos(int delta) { return SetPos(pos_ + delta); }
    bool StepIt() { return SetPos(pos_ + step_); }

    int pos() const { return pos_; }
    int lower() const { return lower_; }
    int upper() const { return upper_; }
    int step() const { return step_; }
    const std::string& percentText() const { return percentText_; }

  private:
    int lower_ = 0;
    int upper_ = 100;
    int step_ = 10;
    int pos_ = 0;
    std::string percentText_ = " 0 %";
};

// "NN%": (pos − lower) × 100 / (upper − lower), reduced modulo 100 unless it is
// exactly 100. An empty range (upper = lower) counts as 0.
std::string ProgressPercentText(int pos, int lower, int upper);

}  // namespace tav

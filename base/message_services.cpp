#include "base/message_services.h"

#include <cstdio>
#include <thread>

#include "base/error_log.h"

namespace tav {
namespace {

class ConsoleServices : public UiServices {
  public:
    void ShowBox(const std::string& text, const std::string& caption, BoxIcon) override {
        if (caption.empty()) {
            std::fprintf(stderr, "%s\n", text.c_str());
        } else {
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        }
    }
    bool AskOkCancel(const std::string&) override { return true; }
    void ShowMessageWindow(const std::string&) override {}
    void HideMessageWindow() override {}
    void Delay(int) override {}
};

ConsoleServices consoleServices;
// Atomic so that threads calling Ui() while the screen side is installed or removed always read a
// whole pointer.
std::atomic<UiServices*> services{&consoleServices};

// Set while this thread is inside ShowError's box.
thread_local bool showingError = false;
// Shared by all threads, unlike showingError; exchange claims or releases it and reads the old
// value in one step.
std::atomic<int32_t> messageWindowOpen{0};

}  // namespace

// The default never raises `cancel`; the caller blocks in join, so the work runs to its end on its
// own thread.
int UiServices::RunConnectDialog(const std::string&, const DialogWork& work) {
    std::atomic<bool> cancel{false};
    int result = 0;
    std::thread worker([&] { result = work(cancel); });
    worker.join();
    return result;
}

int UiServices::RunTransferDialog(const std::string&, const TransferWork& work) {
    std::atomic<bool> cancel{false};
    int result = 0;
    std::thread worker([&] { result = work(cancel, [](const std::string&) {}); });
    worker.join();
    return result;
}

bool UiServices::AskKp(double, double&) { return false; }
std::string UiServices::ChooseDataFile(const std::string&) { return {}; }
bool UiServices::EditKpFile(const std::string&) { return false; }
int UiServices::AskConversionMode() { return 0; }
bool UiServices::RunPointList(std::string&) { return false; }
bool UiServices::RunPointSelection(std::string&) { return false; }
bool UiServices::EditSystemSettings() { return false; }
bool UiServices::AskNewFileSetName(const std::string&, std::string&) { return false; }
void UiServices::ShowAbout() {}
bool UiServices::RunPrintSetup() { return false; }
// Proposes records 0 to recordCount − 1; with recordCount 0, `last` becomes −1.
bool UiServices::AskPrintRange(int recordCount, int& first, int& last) {
    first = 0;
    last = recordCount - 1;
    return true;
}
bool UiServices::PrintDataList(int, int) { return false; }
bool UiServices::PrintView() { return false; }
void UiServices::Beep(int, int) {}

void SetUiServices(UiServices* s) { services = s != nullptr ? s : &consoleServices; }

UiServices& Ui() { return *services.load(); }

void ShowError(const std::string& text) {
    // The flag is per thread, so a ShowError from another thread while a box is open is not
    // treated as nested.
    if (showingError) {
        LogError("err_dispの２重発行");
        LogError(text);
        return;
    }
    showingError = true;
    LogError("D]" + text);
    Ui().ShowBox(text, "", BoxIcon::None);
    showingError = false;
}

void Notify(const std::string& text) { Ui().ShowBox(text, "", BoxIcon::None); }

int Confirm(const std::string& text) {
    return Ui().AskOkCancel(text) ? kConfirmOk : kConfirmCancel;
}

void OpenMessageWindow(const std::string& text) {
    if (messageWindowOpen.exchange(1) != 0) {
        LogError("g_disp_openの２重発行");
        LogError(text);
        return;
    }
    Ui().ShowMessageWindow(text);
    Ui().Delay(500);  // seen even when the operation is short
}

void CloseMessageWindow() {
    if (messageWindowOpen.exchange(0) == 0) {
        LogError("g_disp_closeの不当発行");
        return;
    }
    Ui().HideMessageWindow();
}

void ResetMessageServices() {
    // showingError is thread_local, so only the calling thread's flag is cleared.
    showingError = false;
    messageWindowOpen = 0;
}

std::string ProgressPercentText(int pos, int lower, int upper) {
    long long percent = 0;
    if (upper != lower) {
        percent =
            (static_cast<long long>(pos) - lower) * 100 / (static_cast<long long>(upper) - lower);
    }
    // Over 0..100, pos 150 gives "50%" and pos 200 gives "0%"; only exactly 100 stays "100%", and
    // a position below `lower` gives a negative figure such as "-30%".
    if (percent != 100) percent %= 100;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld%c", percent, '%');
    return buf;
}

void ProgressFigure::SetRange(int lower, int upper) {
    lower_ = lower;
    upper_ = upper;
}

bool ProgressFigure::SetPos(int pos) {
    pos_ = pos;
    std::string text = ProgressPercentText(pos_, lower_, upper_);
    // The starting text " 0 %" never equals a computed one, so the first SetPos returns true.
    if (text == percentText_) return false;
    percentText_ = std::move(text);
    return true;
}

}  // namespace tav

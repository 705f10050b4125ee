/*
 * Shared scaffolding for the tests. It provides a temporary folder that lasts as long as its
 * object, raw byte file reads and writes, and a ScriptedUi that records each prompt the code under
 * test raises and answers it from queued responses. Every queue is used front first. When a queue
 * is empty, AskOkCancel answers true, while AskKp, AnswerPointDialog and NextCancel answer false.
 * The connect and transfer dialogs run their work on a thread and join it at once, so a test gets
 * the result synchronously. ProgramFolderTest resets the shared state, points the program at the
 * temporary folder and installs ui_.
 */
#include "tests/test_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "state/shared_state.h"

namespace tav::test {

TempFolder::TempFolder() {
    // mkdtemp replaces the XXXXXX in place, which is why the string's own buffer is passed. If no
    // folder can be made, no test can run, so the process aborts.
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ec);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    // Binary mode writes CRLF and CP932 bytes unchanged. A failed open or write is not reported.
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The whileBoxShown action runs only once. It is moved out and cleared before it is called, so a
// box shown from inside the action does not run it again.
void ScriptedUi::ShowBox(const std::string& text, const std::string& caption, BoxIcon icon) {
    boxes.push_back({text, caption, icon});
    if (whileBoxShown) {
        auto action = std::move(whileBoxShown);
        whileBoxShown = nullptr;
        action();
    }
}

bool ScriptedUi::AskOkCancel(const std::string& text) {
    questions.push_back(text);
    // With no queued answer, the question is taken as answered OK.
    if (answers.empty()) return true;
    bool answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}

bool ScriptedUi::AskKp(double proposal, double& value) {
    kpProposals.push_back(proposal);
    // An empty queue or a queued nullopt acts as a cancel: the call returns false and leaves value
    // unchanged.
    if (kpAnswers.empty()) return false;
    const std::optional<double> answer = kpAnswers.front();
    kpAnswers.erase(kpAnswers.begin());
    if (!answer) return false;
    value = *answer;
    return true;
}

std::string ScriptedUi::ChooseDataFile(const std::string& folder) {
    fileDialogFolders.push_back(folder);
    return chosenFile;
}

bool ScriptedUi::EditKpFile(const std::string& path) {
    editedKpFiles.push_back(path);
    // When editorOpens is false, whileEditing is not called.
    if (!editorOpens) return false;
    if (whileEditing) whileEditing(path);
    return true;
}

bool ScriptedUi::AnswerPointDialog(const char* which, std::string& entry) {
    pointDialogs.push_back(which);
    // insidePointDialog runs on every call, before any answer is taken, even when the answer queue
    // is empty.
    if (insidePointDialog) insidePointDialog();
    if (pointAnswers.empty()) return false;
    std::optional<std::string> answer = pointAnswers.front();
    pointAnswers.erase(pointAnswers.begin());
    if (!answer) return false;
    entry = *answer;
    return true;
}

bool ScriptedUi::PrintDataList(int first, int last) {
    printedLists.emplace_back(first, last);
    // Records DisplayState.printing at the moment of the call, so a test can check the flag while
    // printing is under way.
    printingFlagWhilePrinting.push_back(DisplayState.printing);
    return printerOpens;
}

bool ScriptedUi::PrintView() {
    ++printedViews;
    printingFlagWhilePrinting.push_back(DisplayState.printing);
    return printerOpens;
}

bool ScriptedUi::NextCancel() {
    if (cancelDialogs.empty()) return false;
    bool cancel = cancelDialogs.front();
    cancelDialogs.erase(cancelDialogs.begin());
    return cancel;
}

int ScriptedUi::RunConnectDialog(const std::string& text, const DialogWork& work) {
    workerDialogs.push_back(text);
    // The cancel flag is set from the next queued cancel before the work starts, so the worker
    // sees it from its first check.
    std::atomic<bool> cancel{NextCancel()};
    int result = 0;
    // The thread is joined before the function returns. That join is what keeps result and cancel,
    // which the lambda captures by reference, alive for the whole run.
    std::thread worker([&] { result = work(cancel); });
    worker.join();
    return result;
}

int ScriptedUi::RunTransferDialog(const std::string& text, const TransferWork& work) {
    workerDialogs.push_back(text);
    std::atomic<bool> cancel{NextCancel()};
    std::mutex linesMutex;
    // The worker thread calls show, so the line list is appended under a mutex.
    auto show = [&](const std::string& line) {
        std::lock_guard lock(linesMutex);
        shownLines.push_back(line);
    };
    int result = 0;
    std::thread worker([&] { result = work(cancel, show); });
    worker.join();
    return result;
}

// Shared and message state is reset before the folder is set. ui_ is installed last, so prompts
// reach the script only after setup.
void ProgramFolderTest::SetUp() {
    ResetSharedState();
    ResetMessageServices();
    SetProgramFolder(folder_.path().string());
    EnterProgramFolder();
    SetUiServices(&ui_);
}

// ui_ is detached before the fixture's members are destroyed.
void ProgramFolderTest::TearDown() {
    SetUiServices(nullptr);
    ResetMessageServices();
}

}  // namespace tav::test

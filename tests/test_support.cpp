#include "tests/test_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "shell/shared_state/shared_state.h"

namespace tav::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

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
    if (answers.empty()) return true;
    bool answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}

bool ScriptedUi::NextCancel() {
    if (cancelDialogs.empty()) return false;
    bool cancel = cancelDialogs.front();
    cancelDialogs.erase(cancelDialogs.begin());
    return cancel;
}

int ScriptedUi::RunConnectDialog(const std::string& text, const DialogWork& work) {
    workerDialogs.push_back(text);
    std::atomic<bool> cancel{NextCancel()};
    int result = 0;
    std::thread worker([&] { result = work(cancel); });
    worker.join();
    return result;
}

int ScriptedUi::RunTransferDialog(const std::string& text, const TransferWork& work) {
    workerDialogs.push_back(text);
    std::atomic<bool> cancel{NextCancel()};
    std::mutex linesMutex;
    auto show = [&](const std::string& line) {
        std::lock_guard lock(linesMutex);
        shownLines.push_back(line);
    };
    int result = 0;
    std::thread worker([&] { result = work(cancel, show); });
    worker.join();
    return result;
}

void ProgramFolderTest::SetUp() {
    ResetSharedState();
    ResetMessageServices();
    SetProgramFolder(folder_.path().string());
    EnterProgramFolder();
    SetUiServices(&ui_);
}

void ProgramFolderTest::TearDown() {
    SetUiServices(nullptr);
    ResetMessageServices();
}

}  // namespace tav::test

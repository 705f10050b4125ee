#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/message_services.h"

namespace tav::test {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// Writes and reads whole files as bytes.
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

// The screen side of the message services, scripted: it records what was
// shown and answers the questions from a queue (OK when the queue is empty).
class ScriptedUi : public UiServices {
  public:
    struct Box {
        std::string text;
        std::string caption;
        BoxIcon icon;
    };
    std::vector<Box> boxes;
    std::vector<std::string> questions;
    std::vector<bool> answers;  // consumed front first
    std::vector<std::string> messageWindows;
    int hides = 0;
    int delayed = 0;
    // Called while a box is shown, to act as the user (or another failure) would.
    std::function<void()> whileBoxShown;
    // Worker dialogs: their texts, the lines a transfer showed, and Cancel
    // pressed as soon as a dialog opens (one entry per dialog, consumed front
    // first; no entry = no Cancel). The work runs on its own thread.
    std::vector<std::string> workerDialogs;
    std::vector<std::string> shownLines;
    std::vector<bool> cancelDialogs;

    // The program's dialogs: what they were asked and how they answer.
    std::vector<double> kpProposals;               // each KP dialog's proposal
    std::vector<std::optional<double>> kpAnswers;  // front first; none = Cancel
    std::string chosenFile;                        // the file dialog's answer
    std::vector<std::string> fileDialogFolders;
    std::vector<std::string> editedKpFiles;
    std::function<void(const std::string& path)> whileEditing;
    bool editorOpens = true;
    int conversionMode = 0;
    // The point dialogs: which opened ("list" or "selection"), their answers
    // front first (none = Cancel; no entry left = Cancel), and what the user
    // does inside them before answering.
    std::vector<std::string> pointDialogs;
    std::vector<std::optional<std::string>> pointAnswers;
    std::function<void()> insidePointDialog;
    // The rename dialog: the names it was shown, and the new name typed
    // (none = Cancel).
    std::vector<std::string> renameDialogs;
    std::optional<std::string> newFileSetName;
    int abouts = 0;
    int printSetups = 0;
    bool printSetupConfirmed = false;  // the printer-setup dialog's answer
    // The list's print-range dialog: the record count and proposal it was
    // shown ({count, first, last}), and the range chosen (none = Cancel).
    std::vector<std::array<int, 3>> printRangeDialogs;
    std::optional<std::pair<int, int>> printRange;
    // The list prints carried out ({first, last}), each seeing the
    // display's printing flag as it was then; whether the printer opens.
    std::vector<std::pair<int, int>> printedLists;
    int printedViews = 0;
    std::vector<int> printingFlagWhilePrinting;
    bool printerOpens = true;
    int systemSettingsDialogs = 0;
    int beeps = 0;

    void ShowBox(const std::string& text, const std::string& caption, BoxIcon icon) override;
    bool AskOkCancel(const std::string& text) override;
    void ShowMessageWindow(const std::string& text) override { messageWindows.push_back(text); }
    void HideMessageWindow() override { ++hides; }
    void Delay(int milliseconds) override { delayed += milliseconds; }
    int RunConnectDialog(const std::string& text, const DialogWork& work) override;
    int RunTransferDialog(const std::string& text, const TransferWork& work) override;
    bool AskKp(double proposal, double& value) override;
    std::string ChooseDataFile(const std::string& folder) override;
    bool EditKpFile(const std::string& path) override;
    int AskConversionMode() override { return conversionMode; }
    bool RunPointList(std::string& entry) override { return AnswerPointDialog("list", entry); }
    bool RunPointSelection(std::string& entry) override {
        return AnswerPointDialog("selection", entry);
    }
    void ShowAbout() override { ++abouts; }
    bool EditSystemSettings() override {
        ++systemSettingsDialogs;
        return false;
    }
    bool RunPrintSetup() override {
        ++printSetups;
        return printSetupConfirmed;
    }
    bool AskPrintRange(int recordCount, int& first, int& last) override {
        printRangeDialogs.push_back({recordCount, first, last});
        if (!printRange) return false;
        first = printRange->first;
        last = printRange->second;
        return true;
    }
    bool PrintDataList(int first, int last) override;
    bool PrintView() override;
    bool AskNewFileSetName(const std::string& oldName, std::string& newName) override {
        renameDialogs.push_back(oldName);
        if (!newFileSetName) return false;
        newName = *newFileSetName;
        return true;
    }
    void Beep(int, int) override { ++beeps; }

  private:
    bool NextCancel();
    bool AnswerPointDialog(const char* which, std::string& entry);
};

// Every test that touches the program's files runs in its own program
// folder with the shared state reset and a scripted screen.
class ProgramFolderTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::string File(const std::string& name) const { return folder_.File(name); }

    TempFolder folder_;
    ScriptedUi ui_;
};

}  // namespace tav::test

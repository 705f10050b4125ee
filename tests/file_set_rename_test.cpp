// Renaming a recorded file set through the command (file dialog, rename
// dialog, the renames and their messages) in a real data folder.

#include "review/file_set_rename.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/command_table.h"
#include "shell/commands.h"
#include "state/display_state.h"
#include "state/recording_state.h"
#include "state/review_state.h"
#include "tests/test_support.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

class FileSetRenameTest : public test::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        fs::create_directory(File("data"));
    }
    std::string Data(const std::string& name) const { return File("data/" + name); }
    void Make(const std::string& name, const std::string& bytes) {
        test::WriteBytes(Data(name), bytes);
    }
    // The data folder's names, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(File("data")))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The command with the file dialog answering `chosen` and the rename
    // dialog answering `name`.
    void Rename(const std::string& chosen, const std::string& name) {
        ui_.chosenFile = Data(chosen);
        ui_.newFileSetName = name;
        ASSERT_TRUE(RunCommand(kCmdRenameFileSet));
    }
    void MakeSet(const std::string& base) {
        Make(base + ".DAT", "data " + base);
        Make(base + ".KP", "kp " + base);
        Make(base + ".wmv", "video " + base);
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& b : ui_.boxes) texts.push_back(b.text);
        return texts;
    }
};

TEST_F(FileSetRenameTest, TheWholeSetTakesTheNewNameAndKeepsItsContents) {
    MakeSet("261213100000");
    Rename("261213100000.DAT", "国道1号上り");
    EXPECT_EQ(ui_.renameDialogs, std::vector<std::string>{"261213100000"});
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"国道1号上り.DAT", "国道1号上り.KP", "国道1号上り.wmv"}));
    EXPECT_EQ(test::ReadBytes(Data("国道1号上り.KP")), "kp 261213100000");
    EXPECT_TRUE(ui_.boxes.empty());
}

// The companions are found whatever the case of their names and written in
// the program's case.
TEST_F(FileSetRenameTest, CompanionsAreFoundWhateverTheirCase) {
    Make("A.DAT", "d");
    Make("a.kp", "k");
    Make("A.WMV", "v");
    Rename("A.DAT", "B");
    EXPECT_EQ(Names(), (std::vector<std::string>{"B.DAT", "B.KP", "B.wmv"}));
}

// Nothing is ever replaced: a file of the new set that exists (in any case)
// refuses the rename before anything moves.
TEST_F(FileSetRenameTest, AnExistingTargetInAnyCaseRefusesTheRenameBeforeAnythingMoves) {
    struct Case {
        const char* existing;
        const char* message;
    };
    for (const Case& c : {Case{"B.DAT", "ファイル名の変更ができません。:B.DAT"},
                          Case{"b.dat", "ファイル名の変更ができません。:B.DAT"},
                          Case{"B.kp", "ファイル名の変更ができません。:B.KP"},
                          Case{"b.WMV", "ファイル名の変更ができません。:B.wmv"}}) {
        SCOPED_TRACE(c.existing);
        fs::remove_all(File("data"));
        fs::create_directory(File("data"));
        MakeSet("A");
        Make(c.existing, "another drive");
        ui_.boxes.clear();
        Rename("A.DAT", "B");
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.message});
        EXPECT_EQ(test::ReadBytes(Data(c.existing)), "another drive");
        EXPECT_EQ(test::ReadBytes(Data("A.DAT")), "data A");
        EXPECT_EQ(test::ReadBytes(Data("A.wmv")), "video A");
    }
}

TEST_F(FileSetRenameTest, UnsafeNamesAreRefusedAndTheSameNameDoesNothing) {
    MakeSet("A");
    const std::vector<std::string> before = Names();
    for (const char* name : {"", "../B", "sub/B", "x\\y", "..", "B\x01", ".hidden"}) {
        SCOPED_TRACE(name);
        ui_.boxes.clear();
        Rename("A.DAT", name);
        EXPECT_EQ(ui_.boxes.size(), 1u);
        EXPECT_EQ(Names(), before);
    }
    EXPECT_FALSE(fs::exists(File("B.DAT")));
    ui_.boxes.clear();
    Rename("A.DAT", "A");
    EXPECT_TRUE(ui_.boxes.empty());
    EXPECT_EQ(Names(), before);
}

// A set without its KP file: the data file is renamed, the video is not,
// and the message says which is which.
TEST_F(FileSetRenameTest, AMissingKpFileStopsBeforeTheVideoAndSaysWhatWasRenamed) {
    Make("A.DAT", "d");
    Make("A.wmv", "v");
    Rename("A.DAT", "B");
    EXPECT_EQ(Names(), (std::vector<std::string>{"A.wmv", "B.DAT"}));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text,
              "ファイル名の変更ができません。:B.KP\r\nデータファイルは B.DAT "
              "に変更しました。画像ファイル A.wmv は変更していません。");
}

// The loaded set renamed: the program follows it (KP correction and
// playback reach the files by the loaded name).
TEST_F(FileSetRenameTest, TheLoadedSetIsFollowedUnderItsNewName) {
    MakeSet("A");
    ReviewState.selectedDataFile = Data("A.DAT");
    DisplayState.fileBarDirty = 0;
    Rename("A.DAT", "B");
    EXPECT_EQ(ReviewState.selectedDataFile, Data("B.DAT"));
    EXPECT_EQ(DisplayState.fileBarDirty, 1);
}

// The set being recorded keeps its name: its lines are appended by name,
// and a rename would split the drive into two files.
TEST_F(FileSetRenameTest, TheSetBeingRecordedIsNotRenamed) {
    MakeSet("A");
    RecordingState.recording = 1;
    {
        std::lock_guard lock(RecordingState.namesMutex);
        RecordingState.dataFileName = Data("A.DAT");
    }
    Rename("A.DAT", "B");
    RecordingState.recording = 0;
    EXPECT_EQ(Boxes(), std::vector<std::string>{kRecordingSetRenameText});
    EXPECT_EQ(Names(), (std::vector<std::string>{"A.DAT", "A.KP", "A.wmv"}));
    // Another set may be renamed meanwhile.
    MakeSet("C");
    RecordingState.recording = 1;
    ui_.boxes.clear();
    Rename("C.DAT", "D");
    RecordingState.recording = 0;
    EXPECT_TRUE(ui_.boxes.empty());
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"A.DAT", "A.KP", "A.wmv", "D.DAT", "D.KP", "D.wmv"}));
}

TEST_F(FileSetRenameTest, CancelInEitherDialogChangesNothing) {
    MakeSet("A");
    ui_.chosenFile.clear();
    ASSERT_TRUE(RunCommand(kCmdRenameFileSet));
    EXPECT_TRUE(ui_.renameDialogs.empty());
    ui_.chosenFile = Data("A.DAT");
    ui_.newFileSetName.reset();
    ASSERT_TRUE(RunCommand(kCmdRenameFileSet));
    EXPECT_EQ(ui_.renameDialogs.size(), 1u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A.DAT", "A.KP", "A.wmv"}));
}

}  // namespace
}  // namespace tav

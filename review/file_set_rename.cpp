#include "review/file_set_rename.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <filesystem>
#include <mutex>

#include "base/file_io.h"
#include "config/file_set_name.h"
#include "state/display_state.h"
#include "state/recording_state.h"
#include "state/review_state.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

// The file of the new set named `name` + `extension`, if one exists in
// `folder` under any case, other than `self` (a change of case only).
bool TargetTaken(const fs::path& folder, const std::string& name, const std::string& extension,
                 const std::string& self) {
    const std::string target = (folder / (name + extension)).string();
    const std::string found = FindIgnoringCase(target);
    std::error_code error;
    if (!fs::exists(found, error)) return false;
    return self.empty() || !fs::equivalent(found, self, error);
}

// Renames `from` to `to` without ever replacing a file at `to`.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: look first.
    std::error_code error;
    if (fs::exists(to, error) && !fs::equivalent(from, to, error)) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// The companion file of the set with `extension`, found whatever its case;
// empty when there is none.
std::string Companion(const fs::path& folder, const std::string& base,
                      const std::string& extension) {
    const std::string found = FindIgnoringCase((folder / (base + extension)).string());
    std::error_code error;
    return fs::exists(found, error) ? found : std::string();
}

// True while `dataPath` is the data file being recorded: its lines and KP
// anchors are appended by name, so a rename would split the drive in two.
bool BeingRecorded(const std::string& dataPath) {
    if (RecordingState.recording == 0) return false;
    std::string recording;
    {
        std::lock_guard lock(RecordingState.namesMutex);
        recording = RecordingState.dataFileName;
    }
    std::error_code error;
    return !recording.empty() && fs::equivalent(dataPath, recording, error);
}

}  // namespace

FileSetRenameResult RenameFileSet(const std::string& dataPath, const std::string& newName) {
    FileSetRenameResult result;
    result.newDataPath = dataPath;
    const fs::path data(dataPath);
    const fs::path folder = data.parent_path();
    const std::string base = data.stem().string();
    const std::string extension = data.extension().string();  // ".DAT"
    const std::string bare = extension.empty() ? std::string() : extension.substr(1);
    const std::string& name = newName;
    const std::string& shownName = newName;

    const FileSetNameFault fault = CheckFileSetName(newName);
    if (fault != FileSetNameFault::kNone) {
        result.message = FileSetNameMessage(fault, shownName, bare);
        return result;
    }
    if (name == base) {
        result.ok = true;
        return result;
    }
    if (BeingRecorded(dataPath)) {
        result.message = kRecordingSetRenameText;
        return result;
    }
    const std::string kp = Companion(folder, base, ".KP");
    const std::string video = Companion(folder, base, ".wmv");
    if (TargetTaken(folder, name, extension, dataPath)) {
        result.message = RenameFailureText(shownName, bare);
        return result;
    }
    if (TargetTaken(folder, name, ".KP", kp)) {
        result.message = RenameFailureText(shownName, "KP");
        return result;
    }
    if (TargetTaken(folder, name, ".wmv", video)) {
        result.message = RenameFailureText(shownName, "wmv");
        return result;
    }

    const std::string newData = (folder / (name + extension)).string();
    if (!RenameWithoutReplacing(dataPath, newData)) {
        result.message = RenameFailureText(shownName, bare);
        return result;
    }
    result.newDataPath = newData;
    if (ReviewState.selectedDataFile == dataPath) {
        ReviewState.selectedDataFile = newData;
        DisplayState.fileBarDirty = 1;
    }
    const std::string renamedData = shownName + "." + bare;
    const std::string oldVideo = base + ".wmv";
    if (kp.empty() || !RenameWithoutReplacing(kp, (folder / (name + ".KP")).string())) {
        result.message = RenameFailureText(shownName, "KP") + "\r\nデータファイルは " +
                         renamedData + " に変更しました。画像ファイル " + oldVideo +
                         " は変更していません。";
        return result;
    }
    if (video.empty() || !RenameWithoutReplacing(video, (folder / (name + ".wmv")).string())) {
        result.message = RenameFailureText(shownName, "wmv") +
                         "\r\nデータファイルと KP 補正ファイルは " + shownName +
                         " に変更しました。";
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace tav

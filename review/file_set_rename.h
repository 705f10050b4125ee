#pragma once

#include <string>

// Renaming a recorded file set: the data file, its KP file and its video
// take a new base name in the same folder.

namespace tav {

inline constexpr const char* kRecordingSetRenameText =
    "記録中のデータファイルは名前を変更できません。";

struct FileSetRenameResult {
    bool ok = false;          // every file of the set was renamed (or nothing had to be)
    std::string message;      // what to tell the user when not ok
    std::string newDataPath;  // the data file's path afterwards (the old one when not renamed)
};

// Renames `dataPath` (NAME.DAT) and the NAME.KP and NAME.wmv beside it,
// found whatever the case of their names, to `newName` with the same
// extensions, in that order; a failure stops the steps after it and the
// renames before it stay. A name a file cannot take, or a file of the new
// set that already exists, is refused before anything is renamed: a rename
// never replaces a file, nor the set being recorded. The same name as
// before does nothing. When the
// renamed data file is the loaded one, the loaded file's name follows.
FileSetRenameResult RenameFileSet(const std::string& dataPath, const std::string& newName);

}  // namespace tav

#pragma once

#include <string>

// The folder the program was started in. All of the program's own files
// (settings, tables, logs) are plain relative names in it, opened after the
// folder has been made current again.

namespace tav {

struct ProgramFolderRecord {
    std::string path;  // absolute, without a trailing separator; empty until start-up
};

extern ProgramFolderRecord ProgramFolder;

// Remembers the current folder as the program folder (start-up).
void RememberProgramFolder();

// Sets the program folder explicitly (tests, the command-line tools).
void SetProgramFolder(const std::string& path);

// Makes the program folder current again. Returns 0, or −1 when it cannot be
// entered (or was never set).
int EnterProgramFolder();

}  // namespace tav

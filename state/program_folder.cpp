/*
 * Records the program folder's path and makes it current again with chdir; a failed getcwd leaves
 * the path unchanged.
 */
#include "state/program_folder.h"

#include <unistd.h>

#include <climits>

namespace tav {

void RememberProgramFolder() {
    char buf[PATH_MAX];
    if (getcwd(buf, sizeof buf) != nullptr) ProgramFolder.path = buf;
}

void SetProgramFolder(const std::string& path) {
    ProgramFolder.path = path;
    // Size above 1 keeps a bare "/" as the root.
    while (ProgramFolder.path.size() > 1 && ProgramFolder.path.back() == '/') {
        ProgramFolder.path.pop_back();
    }
}

int EnterProgramFolder() {
    if (ProgramFolder.path.empty()) return -1;
    return chdir(ProgramFolder.path.c_str()) == 0 ? 0 : -1;
}

}  // namespace tav

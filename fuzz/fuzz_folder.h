#pragma once

// The program folder of a fuzz target: made once per process under $TMPDIR
// (a memory-backed /dev/shm runs much faster than a disk folder), made
// current before every input, removed when the process ends.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "state/program_folder.h"

namespace tav::fuzz {

inline const std::string& FuzzFolder() {
    // Never destroyed: the exit handler below still needs it.
    static const std::string* folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/tavrin-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        auto* f = new std::string(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(FuzzFolder(), ec);
        });
        return f;
    }();
    return *folder;
}

// Makes the fuzz folder the program folder and enters it.
inline void EnterFuzzFolder() {
    SetProgramFolder(FuzzFolder());
    if (EnterProgramFolder() != 0) std::abort();
}

// Writes a file of the fuzz folder by its bare name.
inline void PutFuzzFile(const std::string& name, std::string_view bytes) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

}  // namespace tav::fuzz

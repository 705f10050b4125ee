// Arbitrary bytes as a KP anchor file.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "recording/kp_anchors.h"
#include "shell/file_io.h"
#include "shell/shared_state/program_folder.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                              "/tavrin-fuzz-XXXXXX";
        std::string f = mkdtemp(pattern.data());
        tav::SetProgramFolder(f);
        std::atexit([] { std::system(("rm -rf " + Folder()).c_str()); });
        return f;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = Folder() + "/fuzz.KP";
    tav::ReplaceFileContents(file, std::string(reinterpret_cast<const char*>(data), size));
    tav::ReadKpFile(file);
    return 0;
}

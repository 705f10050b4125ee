// Arbitrary bytes as a data file through the loader and the KP correction.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "config/site_defaults.h"
#include "review/record_store.h"
#include "shell/file_io.h"
#include "shell/shared_state/shared_state.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                              "/tavrin-fuzz-XXXXXX";
        std::string f = mkdtemp(pattern.data());
        tav::SetProgramFolder(f);
        tav::SetSiteDefaults();
        tav::ChannelRoles.vehicleSpeed = 2;
        tav::ChannelRoles.windDir = 0;
        std::atexit([] { std::system(("rm -rf " + Folder()).c_str()); });
        return f;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = Folder() + "/fuzz.DAT";
    tav::ReplaceFileContents(file, std::string(reinterpret_cast<const char*>(data), size));
    tav::LoadDataFileForReview(file);
    return 0;
}

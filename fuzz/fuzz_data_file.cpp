// Arbitrary bytes as a data file through the loader and the KP correction.

#include <cstdint>
#include <string>

#include "config/site_defaults.h"
#include "fuzz/fuzz_folder.h"
#include "review/record_store.h"
#include "state/shared_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The site defaults and the speed and wind-direction roles are set once per process, on the
    // first input.
    static const bool ready = [] {
        tav::fuzz::EnterFuzzFolder();
        tav::SetSiteDefaults();
        tav::ChannelRoles.vehicleSpeed = 2;
        tav::ChannelRoles.windDir = 0;
        return true;
    }();
    (void)ready;
    // Entered again for each input before the bytes are written under a bare name.
    tav::fuzz::EnterFuzzFolder();
    tav::fuzz::PutFuzzFile("fuzz.DAT", std::string_view(reinterpret_cast<const char*>(data), size));
    tav::LoadDataFileForReview(tav::fuzz::FuzzFolder() + "/fuzz.DAT");
    return 0;
}

// Arbitrary bytes as a video profile file (".prx") in the program folder.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_folder.h"
#include "video/video_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tav::fuzz::EnterFuzzFolder();
    tav::fuzz::PutFuzzFile("cbr640.prx",
                           std::string_view(reinterpret_cast<const char*>(data), size));
    int error = 0;
    const std::optional<tav::VideoProfile> p = tav::ReadVideoProfile("cbr640.prx", error);
    if (p && (p->width < 16 || p->height < 16 || p->frameRateNumerator <= 0 ||
              p->frameRateDenominator <= 0 || error != 0)) {
        std::abort();  // a profile is only ever returned with sane values
    }
    return 0;
}

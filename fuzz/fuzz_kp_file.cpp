// Arbitrary bytes as a KP anchor file.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_folder.h"
#include "recording/kp_anchors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Entering the folder first puts the bare-named "fuzz.KP" in the same folder as the full path
    // read below.
    tav::fuzz::EnterFuzzFolder();
    tav::fuzz::PutFuzzFile("fuzz.KP", std::string_view(reinterpret_cast<const char*>(data), size));
    tav::ReadKpFile(tav::fuzz::FuzzFolder() + "/fuzz.KP");
    return 0;
}

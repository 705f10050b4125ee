// The correction table files and the routines that use the loaded tables.
// Input: the bytes of "風向.csv", "視程.csv", "方位センサー補正テーブル.csv"
// and "visoff.dat", separated by NUL bytes (a file whose part is absent is
// removed), then four role bytes and the doubles fed to the routines.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_folder.h"
#include "recording/angle_routines.h"
#include "recording/correction_tables.h"
#include "recording/direction_correction.h"
#include "recording/direction_table.h"
#include "recording/load_correction_tables.h"
#include "recording/visibility_correction.h"
#include "recording/visibility_offset_file.h"
#include "state/channel_roles.h"
#include "state/program_folder.h"

namespace {

// A part that is absent means the file is missing.
void PutFile(const char* name, const std::string_view* bytes) {
    // A null part removes the file so the loader finds it missing; an empty part still writes an
    // empty file.
    if (bytes == nullptr) {
        std::remove(name);
        return;
    }
    tav::fuzz::PutFuzzFile(name, *bytes);
}

// Bytes 0..199 give roles −2..29 (e.g. 35 gives 35 % 32 − 2 = 1), covering negative and
// out-of-range channels; 200 and above give −32767.
int32_t Role(uint8_t b) { return b < 200 ? static_cast<int32_t>(b % 32) - 2 : -32767; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tav::fuzz::EnterFuzzFolder();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    // At most four NUL-ended parts are split off, and what follows the fourth NUL is left for the
    // role bytes and numbers.
    while (parts.size() < 4) {
        std::size_t nul = input.find('\0');
        if (nul == std::string_view::npos) break;
        parts.push_back(input.substr(0, nul));
        input.remove_prefix(nul + 1);
    }
    // With fewer than four NULs the remainder becomes the last part and nothing is left for roles
    // or numbers, e.g. one NUL gives two parts, so the last two files are removed.
    if (parts.size() < 4) {
        parts.push_back(input);
        input = {};
    }
    const char* names[] = {tav::kAngleTableFileName, tav::kVisibilityTableFileName,
                           tav::kDirectionPointsFileName, tav::kVisibilityOffsetFileName};
    for (std::size_t i = 0; i < 4; ++i) PutFile(names[i], i < parts.size() ? &parts[i] : nullptr);

    tav::ResetCorrectionTables();
    tav::LoadCorrectionTables();
    tav::ReadVisibilityOffset();
    tav::BuildDirectionTable();

    // Role bytes the input lacks stay 200, which Role turns into −32767.
    std::array<uint8_t, 4> roles{200, 200, 200, 200};
    for (std::size_t i = 0; i < roles.size() && i < input.size(); ++i) roles[i] = input[i];
    input.remove_prefix(std::min(input.size(), roles.size()));
    tav::ChannelRoles.visibility = Role(roles[0]);
    tav::ChannelRoles.visibilitySensor = Role(roles[1]);
    tav::ChannelRoles.magHeadingX = Role(roles[2]);
    tav::ChannelRoles.magHeadingY = Role(roles[3]);

    std::vector<double> numbers;
    // Every whole 8 bytes is copied bit for bit into a double, so NaN and infinities reach the
    // routines too; 1..7 trailing bytes are dropped.
    for (; input.size() >= 8; input.remove_prefix(8)) {
        double d;
        std::memcpy(&d, input.data(), 8);
        numbers.push_back(d);
    }
    std::array<double, tav::kChannelCount> values;
    // The numbers repeat to fill every channel, e.g. a, b, c give a, b, c, a, b, c…; with none,
    // every channel is 0.0.
    for (int i = 0; i < tav::kChannelCount; ++i) {
        values[i] = numbers.empty() ? 0.0 : numbers[i % numbers.size()];
    }
    tav::CorrectVisibility(values.data());
    tav::CorrectDirection(values.data());
    // At most 16 numbers go through the angle routines, each bearing pairing a number with the
    // next, or with 1.0 for the last; volatile keeps the results from being dropped.
    for (std::size_t i = 0; i < numbers.size() && i < 16; ++i) {
        volatile double s = tav::SinDeg(numbers[i]) + tav::CosDeg(numbers[i]);
        volatile int b = tav::BearingDeg(numbers[i], i + 1 < numbers.size() ? numbers[i + 1] : 1.0);
        (void)s;
        (void)b;
    }
    // Whatever the files held, each built direction entry must lie in 0..kDirectionTableSize−1;
    // anything else aborts so the fuzzer reports the input.
    for (int32_t entry : tav::CorrectionTables.direction) {
        if (entry < 0 || entry >= tav::kDirectionTableSize) abort();
    }
    return 0;
}

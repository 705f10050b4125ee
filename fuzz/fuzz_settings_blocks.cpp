// Arbitrary bytes as the settings files, read by the real loaders.
//
// Input: three little-endian 16-bit lengths, then the bytes of "telsit.dat",
// the point file, "telgrp.dat" and, with the rest, "alm.dat". An empty part
// means the file is missing. The files live in a folder under $TMPDIR
// (TMPDIR=/dev/shm runs about ten times faster than a disk folder).

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/channel_values.h"
#include "config/output_folder.h"
#include "config/settings_codec.h"
#include "config/settings_file_names.h"
#include "config/settings_printout.h"
#include "config/site_code.h"
#include "config/site_file.h"
#include "config/site_list.h"
#include "config/system_settings_file.h"
#include "fuzz/fuzz_folder.h"
#include "state/program_folder.h"

namespace {

// An empty part means the file is missing.
void PutFile(const std::string& name, std::string_view bytes) {
    if (bytes.empty()) {
        std::remove(name.c_str());
        return;
    }
    tav::fuzz::PutFuzzFile(name, bytes);
}

// Decoding and encoding again gives the same bytes.
template <std::size_t N, typename Decode, typename Encode>
void CheckRoundTrip(std::string_view bytes, Decode decode, Encode encode) {
    if (bytes.size() < N) return;
    std::span<const uint8_t, N> image(reinterpret_cast<const uint8_t*>(bytes.data()), N);
    auto again = encode(decode(image));
    if (!std::equal(again.begin(), again.end(), image.begin())) std::abort();
}

void ExerciseChannels() {
    const double values[] = {0.0, -32767.0, 1e20, -1e20, NAN, INFINITY, -0.5, 359.9, 1234.0, 33};
    for (int ch = 0; ch < 28; ++ch) {
        for (double v : values) {
            double converted = tav::ConvertChannelValue(v, ch);
            if (tav::FormatChannelValue(converted, ch).size() != 7) std::abort();
            tav::RevertChannelValue(converted, ch);
        }
    }
    tav::SettingsListLines(tav::currentSite);
    tav::OutputFolderPath();
    tav::CurrentSiteEntry();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6) return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view parts[4];
    std::size_t at = 6;
    for (int i = 0; i < 3; ++i) {
        std::size_t length = data[2 * i] | (data[2 * i + 1] << 8);
        parts[i] = input.substr(std::min(at, size), length);
        at += parts[i].size();
    }
    parts[3] = input.substr(std::min(at, size));

    CheckRoundTrip<tav::kSiteListSize>(parts[0], tav::DecodeSiteList, tav::EncodeSiteList);
    CheckRoundTrip<tav::kSiteRecordSize>(parts[1], tav::DecodeSiteRecord, tav::EncodeSiteRecord);
    CheckRoundTrip<tav::kSystemSettingsSize>(parts[2], tav::DecodeSystemSettings,
                                             tav::EncodeSystemSettings);

    tav::fuzz::EnterFuzzFolder();
    PutFile(tav::kSiteListFileName, parts[0]);
    PutFile(tav::kSystemSettingsFileName, parts[2]);
    PutFile(tav::kAlarmFileName, parts[3]);
    tav::LoadSystemSettings();
    tav::LoadSiteList();

    // The point file under the code the list names, when it can name a file.
    std::string code(tav::CurrentSiteCode());
    if (tav::IsSafeSiteCode(code)) {
        std::string name = tav::SiteFileName(code);
        PutFile(name, parts[1]);
        tav::LoadSite();
        std::remove(name.c_str());
    } else {
        tav::LoadSite();  // refused without touching a file
    }

    // And always under a fixed code, so the point file is read whatever the list holds.
    auto& slot = tav::siteList.codes[tav::siteList.currentIndex];
    slot.fill('\0');
    slot[0] = 'F';
    slot[1] = 'Z';
    PutFile("FZ_site.dat", parts[1]);
    tav::LoadSite();
    ExerciseChannels();
    return 0;
}

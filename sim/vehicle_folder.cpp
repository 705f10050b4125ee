/*
 * Builds a program folder from which the vehicle logger can run: it creates the folder and its
 * "data" subfolder, makes the folder the program folder and enters it, then writes the site list
 * holding one vehicle point, the system settings with the GPS port, the angle table, the port map
 * and the delivered profile files, in that order. The site record starts from the defaults; every
 * channel is first reset to an unused identity channel, then the channels in the table are filled
 * in. Each step returns −1 at the first failure, and files written by earlier steps stay in place.
 */
#include "sim/vehicle_folder.h"

#include <algorithm>
#include <filesystem>

#include "base/file_io.h"
#include "base/text_codec.h"
#include "comm/port_map.h"
#include "config/settings_file_names.h"
#include "config/site_defaults.h"
#include "config/site_file.h"
#include "config/site_list.h"
#include "config/site_record.h"
#include "config/system_settings_file.h"
#include "recording/angle_table_text.h"
#include "recording/correction_tables.h"
#include "sim/port_map_file.h"
#include "sim/video_profile_files.h"
#include "state/missing_value.h"
#include "state/program_folder.h"

namespace tav::sim {
namespace {

constexpr int16_t kMonitorLineType = 4;
constexpr int16_t kOneSecondInterval = 1;
constexpr int16_t kSpeed9600 = 2;

enum OutputFormat : int16_t { kWhole = 1, kTenths = 2, kHundredths = 3 };
enum ConversionMode : int16_t { kDirect = 1, kUnused = 3 };

struct ChannelSpec {
    int channel;  // 1-based; connected to the field of the same number
    const char* name;
    const char* unit;
    double a, b;
    int16_t format;
    int16_t maximum, minimum;
};

constexpr ChannelSpec kVehicleChannels[] = {
    {1, "ＫＰ", "km", 1, 0, kHundredths, 100, 0},
    {18, "車速度", "km/h", 0.01, 0, kTenths, 120, 0},
    {19, "車方位", "度", 0.1, 0, kTenths, 360, 0},
    {20, "高度", "m", 0.1, 0, kTenths, 1000, 0},
    {21, "東経", "度.分", 0.01, 0, kHundredths, 180, 0},
    {22, "経度秒", "秒", 0.01, 0, kHundredths, 60, 0},
    {23, "北緯", "度.分", 0.01, 0, kHundredths, 90, 0},
    {24, "緯度秒", "秒", 0.01, 0, kHundredths, 60, 0},
    {25, "磁方位Y", "", 1, -32768, kWhole, 300, -300},
    {26, "磁方位X", "", 1, -1800, kWhole, 300, -300},
    {27, "衛星数", "", 1, 0, kWhole, 20, 0},
    {28, "測位品質", "", 1, 0, kWhole, 9, 0},
};

SiteRecord VehicleSite() {
    SiteRecord site = DefaultSiteRecord();
    PadCopy(site.header.name.data(), 20, Utf8ToCp932("試験車両"));
    site.header.lineType = kMonitorLineType;
    // Every channel is cleared first, so channels absent from the table (2..17) keep a = 1, b = 0,
    // the unused mode and a connection to their own 1-based number (index 0 → channel 1).
    for (int ch = 0; ch < kChannelCount; ++ch) {
        ChannelRecord& c = site.channels[ch];
        PadCopy(c.name.data(), 8, "");
        PadCopy(c.unit.data(), 5, "");
        c.a = 1.0;
        c.b = 0.0;
        c.outputFormat = kWhole;
        c.conversionMode = kUnused;
        c.connectedChannel = static_cast<int16_t>(ch + 1);
        c.maximum = 100;
        c.minimum = 0;
    }
    // spec.channel is 1-based, so channel 18 lands at index 17; its connection keeps the
    // own-number value set above, and only these channels get the direct conversion mode.
    for (const ChannelSpec& spec : kVehicleChannels) {
        ChannelRecord& c = site.channels[spec.channel - 1];
        PadCopy(c.name.data(), 8, Utf8ToCp932(spec.name));
        PadCopy(c.unit.data(), 5, Utf8ToCp932(spec.unit));
        c.a = spec.a;
        c.b = spec.b;
        c.outputFormat = spec.format;
        c.conversionMode = kDirect;
        c.maximum = spec.maximum;
        c.minimum = spec.minimum;
    }
    site.tail.saveInterval = kOneSecondInterval;
    // Zero-filled first because copy_n writes no terminator; the bytes after the code's characters
    // must read as NUL.
    site.tail.code.fill('\0');
    std::copy_n(kVehiclePointCode, std::char_traits<char>::length(kVehiclePointCode),
                site.tail.code.begin());
    PadCopy(site.tail.outputFolder.data(), 120, "data");
    return site;
}

// The test camera and microphone for a map that chooses none; true when
// lines were added.
bool AddTestMediaDevices(std::string& mapText) {
    bool added = false;
    for (const char* key : {kVideoDeviceKey, kAudioDeviceKey}) {
        const std::string line = std::string(key) + "=";
        bool present = false;
        std::size_t pos = 0;
        // The key counts as present only at the start of a line after spaces or tabs, e.g. "
        // VIDEO=cam" matches but "XVIDEO=cam" does not; the scan stops at the first match.
        while (pos < mapText.size() && !present) {
            std::size_t start = mapText.find_first_not_of(" \t", pos);
            // A trailing run of blanks with no further text ends the scan.
            if (start == std::string::npos) break;
            present = mapText.compare(start, line.size(), line) == 0;
            const std::size_t eol = mapText.find('\n', start);
            pos = eol == std::string::npos ? mapText.size() : eol + 1;
        }
        if (present) continue;
        // A last line without a newline gets CR LF first, so the added line does not join it; text
        // ending in "\r\n" ends in '\n' and is left as is.
        if (!mapText.empty() && mapText.back() != '\n') mapText += "\r\n";
        mapText += line + "test\r\n";
        added = true;
    }
    return added;
}

}  // namespace

int InitVehicleFolder(const std::string& folder, int gpsPort) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(folder) / "data", ec);
    if (ec) return -1;
    // The absolute, normalized path is stored so the program folder does not depend on the current
    // directory once it changes.
    SetProgramFolder(std::filesystem::absolute(folder).lexically_normal().string());
    if (EnterProgramFolder() != 0) return -1;

    // The list is emptied and its index set to 0 before the vehicle point becomes the current site
    // that SaveSite writes.
    ClearSiteList(siteList);
    siteList.currentIndex = 0;
    currentSite = VehicleSite();
    if (SaveSite(kSiteListFileName) != 0) return -1;

    systemSettings = SystemSettings{};
    // gpsPort is 1-based and stored as an index: port 1 → index 0.
    systemSettings.gpsPortIndex = static_cast<int16_t>(gpsPort - 1);
    systemSettings.gpsSpeedIndex = kSpeed9600;
    if (SaveSystemSettings() != 0) return -1;

    if (ReplaceFileContents(kAngleTableFileName, AngleTableFileBytes()) != 0) return -1;
    std::string existing;
    // A port map that cannot be read starts from the header; an existing one is kept and, by the
    // && below, rewritten only when a line was added.
    if (!ReadWholeFile(kPortMapName, existing)) existing = PortMapHeader();
    if (AddTestMediaDevices(existing) && ReplaceFileContents(kPortMapName, existing) != 0) {
        return -1;
    }
    for (const DeliveredFile& f : DeliveredProfileFiles()) {
        if (ReplaceFileContents(f.name, f.bytes) != 0) return -1;
    }
    return 0;
}

}  // namespace tav::sim

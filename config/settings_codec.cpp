/*
 * Converts the settings structures to and from their fixed-size byte images, field by field at
 * hard-coded offsets. Each Encode starts from a zeroed image and writes every field, and each
 * Decode reads the same offsets back. The point record is assembled from the header, channel and
 * tail blocks placed end to end. Changing any offset or field size here changes the file layout,
 * so the encoder and decoder of a block must change together.
 */
#include "config/settings_codec.h"

#include <cstring>

#include "base/byte_order.h"
#include "state/missing_value.h"

namespace tav {
namespace {

// 32-byte entries after the 4-byte prefix put the codes at 4 + 100 × 32 = 3204. Adding 100 × 8
// code bytes gives the 4004-byte list.
constexpr int kEntrySize = 32;
constexpr int kCodeSize = 8;
constexpr int kOldCodeSize = 3;

}  // namespace

ByteImage<kSiteListSize> EncodeSiteList(const SiteList& list) {
    // Value-initialisation zeroes the image, so any byte no field covers is written as zero.
    ByteImage<kSiteListSize> out{};
    uint8_t* p = out.data();
    PutShort(p + 0, list.version);
    PutShort(p + 2, list.currentIndex);
    for (int i = 0; i < kSiteCount; ++i) {
        PutBytes(p + 4 + i * kEntrySize, list.entries[i]);
        PutBytes(p + 3204 + i * kCodeSize, list.codes[i]);
    }
    return out;
}

SiteList DecodeSiteList(ConstBytes<kSiteListSize> bytes) {
    const uint8_t* p = bytes.data();
    SiteList list;
    list.version = GetShort(p + 0);
    list.currentIndex = GetShort(p + 2);
    for (int i = 0; i < kSiteCount; ++i) {
        GetBytes(p + 4 + i * kEntrySize, list.entries[i]);
        GetBytes(p + 3204 + i * kCodeSize, list.codes[i]);
    }
    return list;
}

// In the old image the current index sits at 0 and the entries at 2. The codes start at 2 + 3200 =
// 3202 and end at 3202 + 300 = 3502.
SiteList DecodeOldSiteList(ConstBytes<kOldSiteListSize> bytes) {
    const uint8_t* p = bytes.data();
    SiteList list;
    // Stamping the current version means the list is saved back in the 4004-byte layout.
    list.version = kSiteListVersion;
    list.currentIndex = GetShort(p + 0);
    for (int i = 0; i < kSiteCount; ++i) {
        GetBytes(p + 2 + i * kEntrySize, list.entries[i]);
        // Only the first 3 bytes of each code are copied from the old image.
        std::memcpy(list.codes[i].data(), p + 3202 + i * kOldCodeSize, kOldCodeSize);
    }
    return list;
}

ByteImage<kSiteHeaderSize> EncodeSiteHeader(const SiteHeader& header) {
    ByteImage<kSiteHeaderSize> out{};
    uint8_t* p = out.data();
    // The header's fields fill 0–22 for the name, 22–26 for the old code and 26–46 for the
    // telephone. The line type takes 46 and the reserved bytes 48–76, with the version at 76,
    // ending at 78 bytes.
    PutBytes(p + 0, header.name);
    PutBytes(p + 22, header.oldCode);
    PutBytes(p + 26, header.telephone);
    PutShort(p + 46, header.lineType);
    PutBytes(p + 48, header.reserved);
    PutShort(p + 76, header.version);
    return out;
}

SiteHeader DecodeSiteHeader(ConstBytes<kSiteHeaderSize> bytes) {
    const uint8_t* p = bytes.data();
    SiteHeader header;
    GetBytes(p + 0, header.name);
    GetBytes(p + 22, header.oldCode);
    GetBytes(p + 26, header.telephone);
    header.lineType = GetShort(p + 46);
    GetBytes(p + 48, header.reserved);
    header.version = GetShort(p + 76);
    return header;
}

ByteImage<kChannelRecordSize> EncodeChannelRecord(const ChannelRecord& c) {
    ByteImage<kChannelRecordSize> out{};
    uint8_t* p = out.data();
    // The channel's name takes 12 bytes, then doubles at 12 and 20. Shorts and the unit fill
    // 28–48, then 4 reserved bytes, limits at 52 and 60, and reserved bytes from 68 to 172.
    PutBytes(p + 0, c.name);
    PutDouble(p + 12, c.a);
    PutDouble(p + 20, c.b);
    PutShort(p + 28, c.outputFormat);
    PutBytes(p + 30, c.unit);
    PutShort(p + 36, c.maximum);
    PutShort(p + 38, c.minimum);
    PutShort(p + 40, c.conversionMode);
    PutShort(p + 42, c.connectedChannel);
    PutShort(p + 44, c.kpMethod);
    PutShort(p + 46, c.measurementMode);
    PutBytes(p + 48, c.reserved48);
    PutDouble(p + 52, c.upperLimit);
    PutDouble(p + 60, c.lowerLimit);
    PutBytes(p + 68, c.reserved68);
    return out;
}

ChannelRecord DecodeChannelRecord(ConstBytes<kChannelRecordSize> bytes) {
    const uint8_t* p = bytes.data();
    ChannelRecord c;
    GetBytes(p + 0, c.name);
    c.a = GetDouble(p + 12);
    c.b = GetDouble(p + 20);
    c.outputFormat = GetShort(p + 28);
    GetBytes(p + 30, c.unit);
    c.maximum = GetShort(p + 36);
    c.minimum = GetShort(p + 38);
    c.conversionMode = GetShort(p + 40);
    c.connectedChannel = GetShort(p + 42);
    c.kpMethod = GetShort(p + 44);
    c.measurementMode = GetShort(p + 46);
    GetBytes(p + 48, c.reserved48);
    c.upperLimit = GetDouble(p + 52);
    c.lowerLimit = GetDouble(p + 60);
    GetBytes(p + 68, c.reserved68);
    return c;
}

ByteImage<kSiteTailSize> EncodeSiteTail(const SiteTail& t) {
    ByteImage<kSiteTailSize> out{};
    uint8_t* p = out.data();
    PutShort(p + 0, t.saveInterval);
    PutShort(p + 2, t.reservedShort);
    PutBytes(p + 4, t.port);
    PutShort(p + 10, t.speedIndex);
    PutBytes(p + 12, t.code);
    PutBytes(p + 20, t.monitorFlags);
    // The monitor slots take four pages of 10 bytes at 24–64, and their extras four of 3 bytes at
    // 64–76. The ten 3-byte graph slots follow at 76–106.
    for (int page = 0; page < 4; ++page) {
        PutBytes(p + 24 + page * 10, t.monitorSlots[page]);
        PutBytes(p + 64 + page * 3, t.monitorExtra[page]);
    }
    for (int graph = 0; graph < 10; ++graph) PutBytes(p + 76 + graph * 3, t.graphSlots[graph]);
    PutShort(p + 106, t.snow1cm);
    PutShort(p + 108, t.oldTerminal);
    PutShort(p + 110, t.reflectConnections);
    PutShort(p + 112, t.extendedChannels);
    PutShort(p + 114, t.kpDirection);
    PutBytes(p + 116, t.reserved116);
    // The output folder occupies bytes 130–251 of the tail, and the reserved bytes run from 251 to
    // the end of the 512-byte block.
    PutBytes(p + 130, t.outputFolder);
    PutBytes(p + 251, t.reserved251);
    return out;
}

SiteTail DecodeSiteTail(ConstBytes<kSiteTailSize> bytes) {
    const uint8_t* p = bytes.data();
    SiteTail t;
    t.saveInterval = GetShort(p + 0);
    t.reservedShort = GetShort(p + 2);
    GetBytes(p + 4, t.port);
    t.speedIndex = GetShort(p + 10);
    GetBytes(p + 12, t.code);
    GetBytes(p + 20, t.monitorFlags);
    for (int page = 0; page < 4; ++page) {
        GetBytes(p + 24 + page * 10, t.monitorSlots[page]);
        GetBytes(p + 64 + page * 3, t.monitorExtra[page]);
    }
    for (int graph = 0; graph < 10; ++graph) GetBytes(p + 76 + graph * 3, t.graphSlots[graph]);
    t.snow1cm = GetShort(p + 106);
    t.oldTerminal = GetShort(p + 108);
    t.reflectConnections = GetShort(p + 110);
    t.extendedChannels = GetShort(p + 112);
    t.kpDirection = GetShort(p + 114);
    GetBytes(p + 116, t.reserved116);
    GetBytes(p + 130, t.outputFolder);
    GetBytes(p + 251, t.reserved251);
    return t;
}

ByteImage<kSiteRecordSize> EncodeSiteRecord(const SiteRecord& site) {
    ByteImage<kSiteRecordSize> out{};
    auto put = [&out](std::size_t offset, const auto& image) {
        std::memcpy(out.data() + offset, image.data(), image.size());
    };
    put(0, EncodeSiteHeader(site.header));
    // Each channel starts at 78 + ch × 172. For example, channel 2 starts at 422, and the tail
    // starts at 78 + 28 × 172 = 4894.
    for (int ch = 0; ch < kChannelCount; ++ch) {
        put(kSiteHeaderSize + ch * kChannelRecordSize, EncodeChannelRecord(site.channels[ch]));
    }
    put(kSiteHeaderSize + kChannelCount * kChannelRecordSize, EncodeSiteTail(site.tail));
    return out;
}

SiteRecord DecodeSiteRecord(ConstBytes<kSiteRecordSize> bytes) {
    SiteRecord site;
    site.header = DecodeSiteHeader(bytes.first<kSiteHeaderSize>());
    for (int ch = 0; ch < kChannelCount; ++ch) {
        site.channels[ch] = DecodeChannelRecord(
            bytes.subspan(kSiteHeaderSize + ch * kChannelRecordSize).first<kChannelRecordSize>());
    }
    // last<> reads the final 512 bytes. That is the same offset 4894 the encoder uses, only
    // because 78 + 4816 + 512 equals the 5406-byte record size.
    site.tail = DecodeSiteTail(bytes.last<kSiteTailSize>());
    return site;
}

ByteImage<kSystemSettingsSize> EncodeSystemSettings(const SystemSettings& s) {
    ByteImage<kSystemSettingsSize> out{};
    uint8_t* p = out.data();
    PutShort(p + 0, s.reportMode);
    PutShort(p + 2, s.reportSetting);
    PutBytes(p + 4, s.reserved4);
    PutDouble(p + 8, s.reportThreshold);
    PutShort(p + 16, s.printFlag);
    PutShort(p + 18, s.printerDpi);
    PutShort(p + 20, s.securityOff);
    PutShort(p + 22, s.reserved22);
    PutShort(p + 24, s.dialSetting);
    PutShort(p + 26, s.gpsSpeedIndex);
    PutShort(p + 28, s.gpsPortIndex);
    // Bytes 30–33 are single-byte fields, stored without the short encoding.
    p[30] = s.kpHeaderLp;
    p[31] = s.dvPositionOutput;
    p[32] = s.cameraResolution;
    p[33] = s.loggerPortIndex;
    // The reserved bytes from 34 fill the remainder of the image.
    PutBytes(p + 34, s.reserved34);
    return out;
}

SystemSettings DecodeSystemSettings(ConstBytes<kSystemSettingsSize> bytes) {
    const uint8_t* p = bytes.data();
    SystemSettings s;
    s.reportMode = GetShort(p + 0);
    s.reportSetting = GetShort(p + 2);
    GetBytes(p + 4, s.reserved4);
    s.reportThreshold = GetDouble(p + 8);
    s.printFlag = GetShort(p + 16);
    s.printerDpi = GetShort(p + 18);
    s.securityOff = GetShort(p + 20);
    s.reserved22 = GetShort(p + 22);
    s.dialSetting = GetShort(p + 24);
    s.gpsSpeedIndex = GetShort(p + 26);
    s.gpsPortIndex = GetShort(p + 28);
    s.kpHeaderLp = p[30];
    s.dvPositionOutput = p[31];
    s.cameraResolution = p[32];
    s.loggerPortIndex = p[33];
    GetBytes(p + 34, s.reserved34);
    return s;
}

}  // namespace tav

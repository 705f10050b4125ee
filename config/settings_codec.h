#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "config/site_record.h"

// The byte layouts of the settings files: little-endian, 16-bit "short"s,
// IEEE doubles, text fields as stored CP932 bytes, reserved bytes carried
// unchanged. Each block is encoded into and decoded from its exact image.

namespace tav {

template <std::size_t N>
using ByteImage = std::array<uint8_t, N>;
template <std::size_t N>
using ConstBytes = std::span<const uint8_t, N>;

// "telsit.dat", 4004 bytes: version, current index, 100 entries of 32 bytes,
// 100 codes of 8 bytes.
ByteImage<kSiteListSize> EncodeSiteList(const SiteList& list);
SiteList DecodeSiteList(ConstBytes<kSiteListSize> bytes);

// The older list layout, 3502 bytes: current index, 100 entries of 32 bytes,
// 100 codes of 3 bytes (two characters and a NUL). The result has version
// 500, so it is written back in the current layout.
SiteList DecodeOldSiteList(ConstBytes<kOldSiteListSize> bytes);

// A point file, 5406 bytes: 78-byte header, 28 channel records of 172
// bytes, 512-byte tail.
ByteImage<kSiteHeaderSize> EncodeSiteHeader(const SiteHeader& header);
SiteHeader DecodeSiteHeader(ConstBytes<kSiteHeaderSize> bytes);
ByteImage<kChannelRecordSize> EncodeChannelRecord(const ChannelRecord& channel);
ChannelRecord DecodeChannelRecord(ConstBytes<kChannelRecordSize> bytes);
ByteImage<kSiteTailSize> EncodeSiteTail(const SiteTail& tail);
SiteTail DecodeSiteTail(ConstBytes<kSiteTailSize> bytes);
ByteImage<kSiteRecordSize> EncodeSiteRecord(const SiteRecord& site);
SiteRecord DecodeSiteRecord(ConstBytes<kSiteRecordSize> bytes);

// "telgrp.dat", 1032 bytes.
ByteImage<kSystemSettingsSize> EncodeSystemSettings(const SystemSettings& settings);
SystemSettings DecodeSystemSettings(ConstBytes<kSystemSettingsSize> bytes);

}  // namespace tav

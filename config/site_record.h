#pragma once

#include <array>
#include <cstdint>

// The settings blocks as the program holds them in memory. Text fields hold
// CP932 bytes exactly as stored in the files (space-padded, NUL-terminated
// inside the field); numbers are host values. The files' byte layouts are
// produced and read by settings_codec.h.

namespace tav {

inline constexpr int kSiteCount = 100;
inline constexpr int kSiteListVersion = 500;
inline constexpr int kSiteRecordVersion = 500;

// "telsit.dat": the observation point list.
struct SiteList {
    int16_t version = kSiteListVersion;
    int16_t currentIndex = 0;                                // 0..99
    std::array<std::array<char, 32>, kSiteCount> entries{};  // "%03d." + 20-byte name + NUL
    std::array<std::array<char, 8>, kSiteCount> codes{};     // up to 6 characters + NUL
};

// One of the 28 channels of a point.
struct ChannelRecord {
    std::array<char, 12> name{};   // "要素名": 8 bytes, NUL at 8, 3 bytes padding
    double a = 1.0;                // "係数ａ"
    double b = 0.0;                // "係数b"
    int16_t outputFormat = 1;      // 1..8
    std::array<char, 6> unit{};    // 5 bytes and a NUL
    int16_t maximum = 0;           // display scale top
    int16_t minimum = 0;           // display scale bottom
    int16_t conversionMode = 1;    // 1..9
    int16_t connectedChannel = 1;  // "接続先チャンネル", 1..28
    int16_t kpMethod = 1;          // 0..7
    int16_t measurementMode = 0;   // 0..2
    std::array<uint8_t, 4> reserved48{};
    double upperLimit = -32767.0;  // −32767 = none
    double lowerLimit = -32767.0;
    std::array<uint8_t, 104> reserved68{};
};

struct SiteHeader {
    std::array<char, 22> name{};       // 20 bytes, NUL at 20, padding
    std::array<char, 4> oldCode{};     // the older layout's point code
    std::array<char, 20> telephone{};  // 18 bytes, NUL at 18, padding
    int16_t lineType = 3;              // 1..4
    std::array<uint8_t, 28> reserved{};
    int16_t version = kSiteRecordVersion;
};

struct SiteTail {
    int16_t saveInterval = 15;  // code 1..15
    int16_t reservedShort = 1;
    std::array<char, 6> port{};  // "COM1"
    int16_t speedIndex = 2;      // 0..8
    std::array<char, 8> code{};  // point code, up to 6 characters + NUL
    std::array<uint8_t, 4> monitorFlags{};
    std::array<std::array<uint8_t, 10>, 4> monitorSlots{};  // channel index or 255
    std::array<std::array<uint8_t, 3>, 4> monitorExtra{};
    std::array<std::array<uint8_t, 3>, 10> graphSlots{};  // channel index or 255
    int16_t snow1cm = 0;      // 0: "積雪ﾃﾞｰﾀの1cmを無効とする" on, −1 off
    int16_t oldTerminal = 0;  // "旧ﾀｲﾌﾟのﾃﾞｰﾀﾀｰﾐﾅﾙを使用する"
    int16_t reflectConnections = 0;  // "接続先ﾁｬﾝﾈﾙ変更をﾌｧｲﾙに反映する"
    int16_t extendedChannels = 0;    // "拡張ﾁｬﾝﾈﾙを帳票出力する"
    int16_t kpDirection = 0;         // "ＫＰ間を逆走する"
    std::array<uint8_t, 14> reserved116{};
    std::array<char, 121> outputFolder{};  // 120 bytes and a NUL
    std::array<uint8_t, 261> reserved251{};
};

// "<code>_site.dat": one point's settings.
struct SiteRecord {
    SiteHeader header;
    std::array<ChannelRecord, 28> channels;
    SiteTail tail;
};

// "telgrp.dat": machine-wide settings. Fields this system does not use are
// carried unchanged in the reserved bytes.
struct SystemSettings {
    int16_t reportMode = 1;
    int16_t reportSetting = 16;
    std::array<uint8_t, 4> reserved4{};
    double reportThreshold = 0.2;
    int16_t printFlag = 0;
    int16_t printerDpi = 600;  // "プリンタの解像度(dpi)"; 0 is read as 600
    int16_t securityOff = 0;
    int16_t reserved22 = 0;
    int16_t dialSetting = 5;       // 0 is read as 5
    int16_t gpsSpeedIndex = 0;     // 0..8
    int16_t gpsPortIndex = 0;      // "GPS入力設定": 0 = COM1 … 8 = COM9
    uint8_t kpHeaderLp = 0;        // nonzero appends ",LP" to the KP file header
    uint8_t dvPositionOutput = 0;  // "DVの再生時GPSデータをCOMポートに出力する"
    uint8_t cameraResolution = 0;  // 0..3
    uint8_t loggerPortIndex = 0;   // "データロガー入力設定"
    std::array<uint8_t, 998> reserved34{};
};

inline constexpr int kSiteListSize = 4004;
inline constexpr int kOldSiteListSize = 3502;
inline constexpr int kSiteHeaderSize = 78;
inline constexpr int kChannelRecordSize = 172;
inline constexpr int kSiteTailSize = 512;
inline constexpr int kSiteRecordSize = kSiteHeaderSize + 28 * kChannelRecordSize + kSiteTailSize;
inline constexpr int kSystemSettingsSize = 1032;
static_assert(kSiteRecordSize == 5406);

// The single in-memory copies.
extern SiteList siteList;
extern SiteRecord currentSite;
extern SystemSettings systemSettings;

}  // namespace tav

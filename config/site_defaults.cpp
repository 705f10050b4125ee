/*
 * Builds the record of a new observation point and installs it as the current one. Channels 0..11
 * take their names, units, formats, scales and KP methods from kWeatherChannels. Channels 12..27
 * are filled as unused, and DefaultTail sets the communication, monitor and graph defaults.
 * BuildDefaultSiteRecord runs once, on the first DefaultSiteRecord call, and every later call
 * returns a copy of that cached record.
 */
#include "config/site_defaults.h"

#include <cstring>

#include "base/text_codec.h"
#include "state/channel_roles.h"
#include "state/link_state.h"

namespace tav {
namespace {

struct WeatherChannel {
    const char* name;  // UTF-8
    int16_t outputFormat;
    const char* unit;  // UTF-8, 5 bytes in CP932
    int16_t maximum;
    int16_t minimum;
    int16_t kpMethod;
    int16_t measurementMode;
};

// Channels 1..12 of a new point.
constexpr WeatherChannel kWeatherChannels[12] = {
    {"風向", 7, "", 360, 0, 5, 1},         {"風速", 2, "  m/s", 60, 0, 1, 1},
    {"気温", 2, "   ℃", 50, -50, 1, 0},    {"湿度", 2, "    %", 100, 0, 1, 0},
    {"雨量", 2, "   ㎜", 500, 0, 2, 2},    {"積雪", 1, "   cm", 625, 0, 1, 0},
    {"日照", 1, "  min", 60, 0, 2, 2},     {"日射", 3, "Kw/㎡", 2, 0, 2, 2},
    {"気圧", 1, "  hPa", 1060, 800, 1, 0}, {"瞬風向", 7, "", 360, 0, 5, 0},
    {"瞬風速", 2, "  m/s", 60, 0, 1, 0},   {"瞬起時", 1, "  min", 60, 0, 6, 0},
};

constexpr char kDefaultOutputFolder[] = "..\\data                   ";  // 19 spaces
static_assert(sizeof kDefaultOutputFolder - 1 == 7 + 19);

ChannelRecord DefaultChannel(int ch) {
    ChannelRecord c;
    c.a = 1.0;
    c.b = 0.0;
    // Each channel is connected to itself by default: index 0 gives channel 1, and index 27 gives
    // channel 28.
    c.connectedChannel = static_cast<int16_t>(ch + 1);
    c.upperLimit = -32767.0;
    c.lowerLimit = -32767.0;
    c.measurementMode = 0;
    // Indices 12..27 lie outside kWeatherChannels, so they must return before the table lookup
    // below.
    if (ch >= 12) {
        PadCopy(c.name.data(), 8, "");
        c.outputFormat = 1;
        PadCopy(c.unit.data(), 5, "");
        c.maximum = 20000;
        c.minimum = -20000;
        c.conversionMode = 3;  // "3 未使用"
        c.kpMethod = 1;
        return c;
    }
    const WeatherChannel& w = kWeatherChannels[ch];
    PadCopy(c.name.data(), 8, Utf8ToCp932(w.name));
    c.outputFormat = w.outputFormat;
    PadCopy(c.unit.data(), 5, Utf8ToCp932(w.unit));
    c.maximum = w.maximum;
    c.minimum = w.minimum;
    c.conversionMode = 1;
    c.kpMethod = w.kpMethod;
    c.measurementMode = w.measurementMode;
    // Index 8 is "気圧"; its a and b differ from the 1.0 and 0.0 that every other channel keeps.
    if (ch == 8) {  // air pressure
        c.a = 0.026;
        c.b = 800.0;
    }
    return c;
}

SiteTail DefaultTail() {
    SiteTail t;
    t.saveInterval = 15;
    t.reservedShort = 1;
    std::memcpy(t.port.data(), "COM1", 4);
    t.speedIndex = 2;
    t.monitorFlags = {0, 0, 0, 1};
    // 255 marks an empty slot. Page 1 shows channel index 0, three gaps, then 1..6. Pages 2 and 3
    // go on with 7..16 and 17..26, and page 4 holds only 27.
    t.monitorSlots[0] = {0, 255, 255, 255, 1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 10; ++i) {
        t.monitorSlots[1][i] = static_cast<uint8_t>(7 + i);
        t.monitorSlots[2][i] = static_cast<uint8_t>(17 + i);
        t.monitorSlots[3][i] = 255;
    }
    t.monitorSlots[3][0] = 27;
    t.monitorExtra = {{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {2, 3, 4}}};
    // Graphs 1..9 take channel indices in threes, covering 0..26 (graph 5 gets 12, 13 and 14).
    // Graph 10 below takes the last index, 27.
    for (int graph = 0; graph < 9; ++graph) {
        for (int i = 0; i < 3; ++i) t.graphSlots[graph][i] = static_cast<uint8_t>(graph * 3 + i);
    }
    t.graphSlots[9] = {27, 255, 255};
    t.snow1cm = 0;
    t.oldTerminal = 0;
    t.kpDirection = 0;
    // sizeof counts the terminating NUL, so 27 bytes are copied: the 7-byte text, its 19 spaces
    // and a NUL. The rest of the 121-byte field keeps its zeros.
    std::memcpy(t.outputFolder.data(), kDefaultOutputFolder, sizeof kDefaultOutputFolder);
    return t;
}

SiteRecord BuildDefaultSiteRecord() {
    SiteRecord site;
    PadCopy(site.header.name.data(), 20, "");
    PadCopy(site.header.telephone.data(), 18, "");
    site.header.lineType = 3;
    site.header.version = kSiteRecordVersion;
    for (int ch = 0; ch < 28; ++ch) site.channels[ch] = DefaultChannel(ch);
    site.tail = DefaultTail();
    return site;
}

}  // namespace

SiteRecord DefaultSiteRecord() {
    // A function-local static is built only on first use and then copied out on every call.
    static const SiteRecord defaults = BuildDefaultSiteRecord();
    return defaults;
}

void SetSiteDefaults() {
    currentSite = DefaultSiteRecord();
    // Roles found for the previous record do not fit the new one, so they are reset with it. The
    // link's connection type follows the default line type, 3.
    ChannelRoles.Reset();
    LinkState.connectionType = currentSite.header.lineType;
}

}  // namespace tav

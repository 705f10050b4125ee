#include "comm/replay_position.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "comm/serial_port.h"
#include "config/site_record.h"
#include "shell/shared_state/channel_roles.h"
#include "shell/shared_state/link_state.h"
#include "shell/shared_state/live_data.h"
#include "shell/text_codec.h"

namespace tav {
namespace {

// The degree mark is the single byte 0xDF of code page 932 (ﾟ).
constexpr char kTemplate[] = " N 00\xDF 00' 00.00''  E 000\xDF 00' 00.00''";
static_assert(sizeof kTemplate - 1 == kPositionTextLength);

constexpr uint32_t kReplayBaudRate = 9600;

bool IsChannel(int index) { return index >= 0 && index < kChannelCount; }

// The value of a role's channel, or −32767 when the role has no channel.
double RoleValue(const ChannelValues& values, int role) {
    return IsChannel(role) ? values[role] : kMissingValue;
}

bool InRange(double v, double low, double high) { return v > low && v <= high; }

// Writes `text` into `out` at `column`, at most `width` characters.
void Fill(std::string& out, std::size_t column, const char* text, std::size_t width) {
    const std::size_t n = std::min(std::strlen(text), width);
    out.replace(column, n, text, n);
}

// Degrees and minutes of a degrees.minutes value into the template.
int FillDegreesMinutes(std::string& out, double value, std::size_t degreeColumn,
                       std::size_t degreeWidth, std::size_t minuteColumn) {
    const int whole = static_cast<int>(value * 100.0 + 0.5);
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", static_cast<int>(degreeWidth), whole / 100);
    Fill(out, degreeColumn, text, degreeWidth);
    std::snprintf(text, sizeof text, "%02d", whole % 100);
    Fill(out, minuteColumn, text, 2);
    return whole;
}

// A seconds value into its five columns; returns seconds × 10, rounded.
int FillSeconds(std::string& out, double seconds, std::size_t column) {
    char text[16];
    std::snprintf(text, sizeof text, "%05.2f", seconds);
    Fill(out, column, text, 5);
    return static_cast<int>(seconds * 10.0 + 0.5);
}

bool SecondsKnown(double seconds) { return !IsMissing(seconds) && seconds >= 0 && seconds < 60; }

}  // namespace

PositionReport BuildPositionReport(const ChannelValues& values) {
    PositionReport r;
    r.text.assign(kPositionTextLength, ' ');
    const int latRole = ChannelRoles.latitude;
    const int lonRole = ChannelRoles.longitude;
    if (!IsChannel(latRole) || !IsChannel(lonRole)) return r;
    const double lat = values[latRole];
    const double lon = values[lonRole];
    if (IsMissing(lat) || IsMissing(lon) || !InRange(lat, 0, 90) || !InRange(lon, 0, 180)) {
        return r;
    }
    r.known = true;
    r.text = kTemplate;
    r.latitudeWhole = FillDegreesMinutes(r.text, lat, 3, 2, 7);
    r.longitudeWhole = FillDegreesMinutes(r.text, lon, 22, 3, 27);

    const int latNext = ChannelRoles.latitudeNext;
    const int lonNext = ChannelRoles.longitudeNext;
    if (!IsChannel(latNext) || !IsChannel(lonNext)) return r;
    const double latSeconds = RoleValue(values, latNext);
    const double lonSeconds = RoleValue(values, lonNext);
    if (SecondsKnown(latSeconds)) r.latitudeTenths = FillSeconds(r.text, latSeconds, 11);
    if (SecondsKnown(lonSeconds)) r.longitudeTenths = FillSeconds(r.text, lonSeconds, 31);
    r.secondsKnown = SecondsKnown(latSeconds) && SecondsKnown(lonSeconds);
    return r;
}

std::string PositionSentence(const PositionReport& r) {
    char sentence[160];
    std::snprintf(sentence, sizeof sentence,
                  "SONY810202262143900N%04d%03dE%05d%03d+00630200360202262143859B3BbHdACJFMFJWHd"
                  "ACQEgFLHCEABODeDCdCIACICpFZfDHIE",
                  r.latitudeWhole, r.latitudeTenths, r.longitudeWhole, r.longitudeTenths);
    return sentence;
}

void StartReplayPositionOutput() {
    LinkState.positionOutput = 0;
    if (systemSettings.dvPositionOutput != 1) return;
    const int16_t port = static_cast<int16_t>(systemSettings.gpsPortIndex + 1);
    LinkState.GpsPort = port;
    SetPendingFlowControl(0);
    SetPendingBaudRate(kReplayBaudRate);
    if (OpenPort(port) == 1) {
        LinkState.positionOutput = 1;
    } else {
        ClosePort(port);
        LinkState.GpsPort = -1;
    }
}

void StopReplayPositionOutput() {
    if (LinkState.positionOutput == 0) return;
    LinkState.positionOutput = 0;
    WaitSeconds(1);
    ClosePort(LinkState.GpsPort);
    LinkState.GpsPort = -1;
}

void UpdatePositionText(const ChannelValues& values) {
    const PositionReport report = BuildPositionReport(values);
    const std::string utf8 = Cp932ToUtf8(report.text);
    {
        std::lock_guard lock(LiveData.mutex);
        const std::size_t n = std::min(utf8.size(), LiveData.positionText.size() - 1);
        std::memcpy(LiveData.positionText.data(), utf8.data(), n);
        LiveData.positionText[n] = '\0';
    }
    // Without both seconds the sentence would carry numbers that were never
    // measured: it is not sent.
    if (LinkState.positionOutput != 0 && report.known && report.secondsKnown) {
        SendLineCrLf(LinkState.GpsPort, PositionSentence(report).c_str());
    }
}

}  // namespace tav

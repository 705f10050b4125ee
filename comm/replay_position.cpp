#include "comm/replay_position.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "base/text_codec.h"
#include "comm/serial_port.h"
#include "config/site_record.h"
#include "state/channel_roles.h"
#include "state/link_state.h"
#include "state/live_data.h"

namespace tav {
namespace {

// The degree mark is the single byte 0xDF of code page 932 (ﾟ).
constexpr char kTemplate[] = " N 00\xDF 00' 00.00''  E 000\xDF 00' 00.00''";
static_assert(sizeof kTemplate - 1 == kPositionTextLength);

constexpr uint32_t kReplayBaudRate = 9600;

bool IsChannel(int index) { return index >= 0 && index < kChannelCount; }

bool InRange(double v, double low, double high) { return v > low && v <= high; }

// Writes `text` into `out` at `column`, at most `width` characters.
void Fill(std::string& out, std::size_t column, const char* text, std::size_t width) {
    const std::size_t n = std::min(std::strlen(text), width);
    out.replace(column, n, text, n);
}

// Degrees × 100 + minutes of a degrees.minutes value.
int WholeMinutes(double value) { return static_cast<int>(value * 100.0 + 0.5); }

// The next minute of degrees × 100 + minutes (60′ is the next degree).
int NextMinute(int whole) { return whole % 100 == 59 ? whole + 41 : whole + 1; }

// A seconds value counted in `perSecond` steps, rounded; a count that reaches
// 60″ is carried into the minute `whole`.
int CarrySeconds(double seconds, int perSecond, int& whole) {
    int steps = static_cast<int>(seconds * perSecond + 0.5);
    if (steps >= 60 * perSecond) {
        steps -= 60 * perSecond;
        whole = NextMinute(whole);
    }
    return steps;
}

// One axis into the template: degrees, minutes and, when known, seconds.
void FillAxis(std::string& out, int whole, std::size_t degreeColumn, std::size_t degreeWidth,
              std::size_t minuteColumn, std::size_t secondsColumn, const int* hundredths) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", static_cast<int>(degreeWidth), whole / 100);
    Fill(out, degreeColumn, text, degreeWidth);
    std::snprintf(text, sizeof text, "%02d", whole % 100);
    Fill(out, minuteColumn, text, 2);
    if (hundredths == nullptr) return;
    std::snprintf(text, sizeof text, "%02d.%02d", *hundredths / 100, *hundredths % 100);
    Fill(out, secondsColumn, text, 5);
}

// A seconds value that is a measurement: 0 up to what rounds to 60.00″.
bool SecondsKnown(double seconds) {
    return !IsMissing(seconds) && seconds >= 0 && seconds * 100.0 + 0.5 < 6001;
}

// An axis of the report: the text at hundredths of a second, the sentence at
// tenths, each with its own carry into the minute.
struct Axis {
    int textWhole = 0;
    int hundredths = 0;
    int sentenceWhole = 0;
    int tenths = 0;
};

Axis MakeAxis(double value, double seconds, bool secondsKnown) {
    Axis a;
    a.textWhole = a.sentenceWhole = WholeMinutes(value);
    if (!secondsKnown) return a;
    a.hundredths = CarrySeconds(seconds, 100, a.textWhole);
    a.tenths = CarrySeconds(seconds, 10, a.sentenceWhole);
    return a;
}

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

    const int latNext = ChannelRoles.latitudeNext;
    const int lonNext = ChannelRoles.longitudeNext;
    const bool secondsRoles = IsChannel(latNext) && IsChannel(lonNext);
    const double latSeconds = secondsRoles ? values[latNext] : kMissingValue;
    const double lonSeconds = secondsRoles ? values[lonNext] : kMissingValue;
    const bool latKnown = SecondsKnown(latSeconds);
    const bool lonKnown = SecondsKnown(lonSeconds);
    const Axis north = MakeAxis(lat, latSeconds, latKnown);
    const Axis east = MakeAxis(lon, lonSeconds, lonKnown);
    FillAxis(r.text, north.textWhole, 3, 2, 7, 11, latKnown ? &north.hundredths : nullptr);
    FillAxis(r.text, east.textWhole, 22, 3, 27, 31, lonKnown ? &east.hundredths : nullptr);
    r.latitudeWhole = north.sentenceWhole;
    r.latitudeTenths = north.tenths;
    r.longitudeWhole = east.sentenceWhole;
    r.longitudeTenths = east.tenths;
    r.secondsKnown = latKnown && lonKnown;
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

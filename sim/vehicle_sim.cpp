/*
 * Computes a simulated drive as a function of the seconds since the start, packs each sample into
 * a position payload, and runs a thread that plays the unit on a pseudo-terminal. DriveSample
 * turns time into a UnitSample, PositionPayload encodes it for the wire, and ExpectedLineFields
 * gives the values a decoded record line should show for it. VehicleSim::Run polls for commands,
 * sets running_ on an answered "61" and clears it on "60", and while running sends frames at
 * rateHz, applying the configured faults. The counters and finished_ are atomic for readers on
 * other threads; running_, the framer and the vanish state are touched only by the unit's thread,
 * where the observers are called too.
 */
#include "sim/vehicle_sim.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "comm/unit_frame.h"

namespace tav::sim {
namespace {

using Clock = std::chrono::steady_clock;

// The speed profile repeats every 50 s: 30 s at cruising speed, 6 s braking,
// 8 s standing, 6 s accelerating.
constexpr double kCruiseEnd = 30, kBrakeEnd = 36, kStopEnd = 44, kPeriod = 50;
constexpr double kRamp = 6;

// The route: legs of 400 m at these bearings, driven round and round.
constexpr double kLegMetres = 400;
constexpr double kLegBearings[] = {30, 75, 120, 60, 0, 300};
constexpr int kLegCount = static_cast<int>(std::size(kLegBearings));

constexpr double kMetresPerDegree = 111320.0;
constexpr double kMagneticDeclination = 7.0;  // magnetic north lies west of true north
constexpr double kMagneticScale = 300.0;

// phase lies in [0, 50): 33 s gives 1 − 3/6 = 0.5 while braking, 47 s gives 0.5 while
// accelerating.
double SpeedFactorAt(double phase) {
    if (phase < kCruiseEnd) return 1.0;
    if (phase < kBrakeEnd) return 1.0 - (phase - kCruiseEnd) / kRamp;
    if (phase < kStopEnd) return 0.0;
    return (phase - kStopEnd) / kRamp;
}

// Distance in cruise-seconds (multiply by the cruising speed in m/s).
double CruiseSecondsAt(double seconds) {
    const double periods = std::floor(seconds / kPeriod);
    const double p = seconds - periods * kPeriod;
    double d;
    if (p < kCruiseEnd) {
        d = p;
    } else if (p < kBrakeEnd) {
        const double q = p - kCruiseEnd;
        // Braking integral: at q = 3, 30 + 3 − 9/12 = 32.25.
        d = kCruiseEnd + q - q * q / (2 * kRamp);
    } else if (p < kStopEnd) {
        d = kCruiseEnd + kRamp / 2;
    } else {
        const double q = p - kStopEnd;
        d = kCruiseEnd + kRamp / 2 + q * q / (2 * kRamp);
    }
    return periods * (kCruiseEnd + kRamp) + d;
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Degrees to hundredths of an arc-second: 35.681° → 12 845 160.
int64_t Hundredths(double degrees) { return std::llround(degrees * 3600.0 * 100.0); }

// Little-endian into bytes already present in out; it does not grow the string.
void PutLe(std::string& out, std::size_t at, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The smallest 16-bit value u with u × 3600 / 65536 (rounded down) = target.
uint16_t CircleUnits(int target) {
    // Ceiling division so a floor conversion back returns exactly target: 900 → 16384, and 16384 ×
    // 3600 / 65536 = 900.
    return static_cast<uint16_t>((static_cast<int64_t>(target) * 65536 + 3599) / 3600);
}

// Degrees × 100 + minutes, and the hundredths of an arc-second left over.
void SplitCoordinate(int64_t hundredths, long& whole, long& seconds) {
    // For 12 845 160: s = 128 451, d = 35, m = 2451 / 60 = 40, whole = 3540, seconds = 5160
    // (51.60″).
    const int64_t s = hundredths / 100;
    const int64_t d = s / 3600;
    const int64_t m = (s % 3600) / 60;
    whole = static_cast<long>(d * 100 + m);
    seconds = static_cast<long>(hundredths - (d * 3600 + m * 60) * 100);
}

}  // namespace

UnitSample DriveSample(const VehicleOptions& options, double seconds) {
    const double cruise = options.cruiseKmh / 3.6;
    const double distance = CruiseSecondsAt(seconds) * cruise;
    // Uses the same 50-s phase as the distance, so speed and distance stay in step.
    const double kmh = options.cruiseKmh * SpeedFactorAt(std::fmod(seconds, kPeriod));

    double north = 0, east = 0, left = distance;
    int leg = 0;
    // Walks whole legs from the start point; with the strict >, exactly 400 m stays at the end of
    // leg 0.
    while (left > kLegMetres) {
        const double b = Radians(kLegBearings[leg]);
        north += kLegMetres * std::cos(b);
        east += kLegMetres * std::sin(b);
        left -= kLegMetres;
        leg = (leg + 1) % kLegCount;
    }
    // The heading is the current leg's bearing, so it jumps at each leg change.
    const double bearing = kLegBearings[leg];
    north += left * std::cos(Radians(bearing));
    east += left * std::sin(Radians(bearing));
    // Flat approximation: metres to degrees, with longitude scaled by the cosine of the start
    // latitude only.
    const double lat = options.latitude + north / kMetresPerDegree;
    const double lon =
        options.longitude + east / (kMetresPerDegree * std::cos(Radians(options.latitude)));

    UnitSample s;
    s.latitudeHundredths = Hundredths(lat);
    s.longitudeHundredths = Hundredths(lon);
    // Altitude swings 25 ± 12 m with distance, stored in decimetres.
    s.altitudeDm = static_cast<int16_t>(std::lround((25.0 + 12.0 * std::sin(distance / 700)) * 10));
    s.speed = static_cast<uint16_t>(std::lround(kmh * 100));
    // Bearing 300 → 3000 tenths; % 3600 folds 360 to 0.
    s.headingTenths = static_cast<int>(std::lround(bearing * 10)) % 3600;
    // Bearing 0 gives cos 7° × 300 → Y 298 and sin 7° × 300 → X 37.
    const double magnetic = Radians(bearing + kMagneticDeclination);
    s.magneticY = static_cast<int>(std::lround(kMagneticScale * std::cos(magnetic)));
    s.magneticX = static_cast<int>(std::lround(kMagneticScale * std::sin(magnetic)));
    s.satellites = 9;
    s.fixQuality = 1;
    return s;
}

std::string PositionPayload(const UnitSample& s, uint8_t sequence) {
    // 33 zeroed bytes; offsets 21..30 stay zero, and the check character makes 34.
    std::string p(33, '\0');
    p[0] = '6';
    p[1] = '1';
    p[2] = static_cast<char>(sequence);
    // × 2.56 turns hundredths of an arc-second into 1/256 arc-second (100 × 2.56 = 256).
    PutLe(p, 3, static_cast<uint32_t>(std::llround(s.latitudeHundredths * 2.56)), 4);
    PutLe(p, 7, static_cast<uint32_t>(std::llround(s.longitudeHundredths * 2.56)), 4);
    PutLe(p, 11, static_cast<uint16_t>(s.altitudeDm), 2);
    PutLe(p, 13, s.speed, 2);
    PutLe(p, 15, CircleUnits(s.headingTenths), 2);
    // Offset by 32768 so −300..300 fits an unsigned 16-bit field.
    PutLe(p, 17, static_cast<uint16_t>(s.magneticY + 32768), 2);
    // X is shifted into 1500..2100 and encoded like the heading, as 1/65536 of 3600, so the line
    // shows the shifted value exactly.
    PutLe(p, 19, CircleUnits(s.magneticX + 1800), 2);
    p[31] = static_cast<char>(s.satellites);
    p[32] = static_cast<char>(s.fixQuality);
    p.push_back(static_cast<char>(UnitCheckCharacter(p)));
    return p;
}

// Mirrors the decoding: longitude fields come before latitude fields, and the magnetic values keep
// their offsets.
std::array<long, kUnitLineFields> ExpectedLineFields(const UnitSample& s) {
    std::array<long, kUnitLineFields> f{};
    f[0] = s.speed;
    f[1] = s.headingTenths;
    f[2] = s.altitudeDm;
    SplitCoordinate(s.longitudeHundredths, f[3], f[4]);
    SplitCoordinate(s.latitudeHundredths, f[5], f[6]);
    f[7] = s.magneticY + 32768;
    f[8] = s.magneticX + 1800;
    f[9] = s.satellites;
    f[10] = s.fixQuality;
    return f;
}

VehicleSim::VehicleSim(PtyPair& pty, VehicleOptions options)
    : pty_(pty), options_(std::move(options)) {}

VehicleSim::~VehicleSim() { Stop(); }

void VehicleSim::OnFrame(std::function<void(const SentFrame&)> observer) {
    observer_ = std::move(observer);
}

void VehicleSim::OnDevice(std::function<void(const std::string&)> observer) {
    deviceObserver_ = std::move(observer);
}

void VehicleSim::Start() {
    // A second Start while the thread runs does nothing; clearing stop_ lets Start follow Stop.
    if (thread_.joinable()) return;
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
}

void VehicleSim::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

bool VehicleSim::Vanished(double elapsed) {
    const VehicleFaults& f = options_.faults;
    // Fires once: only before any vanish, with the fault set, after a first start, once elapsed
    // reaches vanishAfter. The observer hears "" before the hang-up.
    if (vanishStep_ == 0 && f.vanishAfter >= 0 && startedOnce_ && elapsed >= f.vanishAfter) {
        if (deviceObserver_) deviceObserver_("");
        pty_.HangUp();
        pty_.Reopen();  // the new pair is not shown until the device is back
        vanishStep_ = 1;
        vanishedAt_ = Clock::now();
        running_ = false;
        // The returned unit waits for a new start command, and any half-received command is
        // dropped.
        framer_.Reset();
    }
    if (vanishStep_ != 1) return false;
    // While away this returns true and Run sleeps 50 ms before checking again.
    if (std::chrono::duration<double>(Clock::now() - vanishedAt_).count() < f.vanishFor)
        return true;
    // The reopened instrument end is made non-blocking like the first one in Run, and only then is
    // the new path announced.
    const int fd = pty_.instrumentFd();
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    vanishStep_ = 2;
    if (deviceObserver_) deviceObserver_(pty_.devicePath());
    return false;
}

void VehicleSim::Run() {
    const int fd = pty_.instrumentFd();
    // Without an instrument end the unit counts as finished at once.
    if (fd < 0) {
        finished_ = true;
        return;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    // rateHz is floored at 0.1, so 0 or a negative rate gives one frame per 10 s; 5 Hz gives 200
    // ms.
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(options_.rateHz, 0.1)));
    auto next = Clock::now();
    while (!stop_) {
        if (startedOnce_ &&
            Vanished(std::chrono::duration<double>(Clock::now() - startedAt_).count())) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        // Read again each pass, since a vanish replaces the pty's descriptors.
        const int fd = pty_.instrumentFd();
        // Idle, poll waits at most 100 ms so stop_ is seen promptly; running, it waits until the
        // next frame is due, capped at 100 ms.
        int timeoutMs = 100;
        if (running_ && !finished_) {
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now());
            timeoutMs = static_cast<int>(std::clamp<int64_t>(wait.count(), 0, 100));
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN) != 0) ReadCommands();
        if (!running_ || finished_ || Clock::now() < next) continue;

        const double elapsed = std::chrono::duration<double>(Clock::now() - startedAt_).count();
        const VehicleFaults& faults = options_.faults;
        // The hang-up is checked before the duration; after the duration ends, the loop keeps
        // reading commands but sends nothing until stop_.
        if (faults.hangUpAfter >= 0 && elapsed >= faults.hangUpAfter) {
            // The unit is gone for good: a link naming it goes too, so that
            // nobody reopens a pseudo-terminal number the system hands out
            // again to someone else.
            if (deviceObserver_) deviceObserver_("");
            pty_.HangUp();
            finished_ = true;
            return;
        }
        if (options_.durationSeconds > 0 && elapsed >= options_.durationSeconds) {
            finished_ = true;
            continue;
        }
        // With silenceAfter 10 and resumeAfter 15, no frames go out from 10 s to 15 s; a negative
        // resumeAfter keeps the silence to the end.
        const bool silent = faults.silenceAfter >= 0 && elapsed >= faults.silenceAfter &&
                            (faults.resumeAfter < 0 || elapsed < faults.resumeAfter);
        if (!silent) SendFrame(elapsed);
        // Schedule advances even while silent; if more than a period late, it restarts from now
        // instead of sending a burst.
        next += period;
        if (next < Clock::now()) next = Clock::now() + period;
    }
}

void VehicleSim::ReadCommands() {
    char buffer[256];
    // At most 256 bytes per wake-up; the rest is read on a later pass.
    const ssize_t n = ::read(pty_.instrumentFd(), buffer, sizeof buffer);
    if (n <= 0) return;
    for (ssize_t i = 0; i < n; ++i) {
        // Any step other than kMore ends the current frame, and the framer is reset below whatever
        // the outcome.
        const FrameStep step = framer_.Feed(static_cast<uint8_t>(buffer[i]));
        if (step == FrameStep::kMore) continue;
        if (step == FrameStep::kFrame && framer_.length() >= 2 && framer_.payload()[0] == '6') {
            if (framer_.payload()[1] == '1') {
                ++startCommands_;
                // Every start is counted, but running_ is set only when the fault rules let it be
                // answered; a start while running is only counted.
                if (!running_ && StartAnswered()) {
                    running_ = true;
                    // The drive goes on from the first start (a unit that
                    // came back after vanishing is further along the road).
                    if (!startedOnce_) startedAt_ = Clock::now();
                    startedOnce_ = true;
                }
            } else if (framer_.payload()[1] == '0') {
                ++stopCommands_;
                running_ = false;
            }
        }
        framer_.Reset();
    }
}

bool VehicleSim::StartAnswered() {
    const VehicleFaults& f = options_.faults;
    // The count includes this command: with ignoreStarts 2, the first two are refused and the
    // third can be answered. deafFor counts from construction, not from Start.
    if (startCommands_ <= f.ignoreStarts) return false;
    return std::chrono::duration<double>(Clock::now() - createdAt_).count() >= f.deafFor;
}

void VehicleSim::SendFrame(double seconds) {
    SentFrame sent;
    // The sequence comes from frames actually written, so after a failed write the next frame
    // reuses it; the byte cast wraps at 256.
    sent.sequence = framesSent_ + 1;
    sent.sample = DriveSample(options_, seconds);
    std::string payload = PositionPayload(sent.sample, static_cast<uint8_t>(sent.sequence));
    const VehicleFaults& f = options_.faults;
    // With n = 3, frames 3, 6, 9… are spoiled; n ≤ 0 disables the fault.
    const auto every = [&](int n) { return n > 0 && sent.sequence % n == 0; };
    std::string wire;
    // Only one fault per frame: overlong wins over a bad check, and a stray DLE applies only to an
    // otherwise good frame.
    if (every(f.overlongEvery)) {
        // Its check character is correct, so only the length spoils the frame.
        std::string longPayload = "61" + std::string(300, 'Z');
        longPayload.push_back(static_cast<char>(UnitCheckCharacter(longPayload)));
        wire = EncodeUnitFrame(longPayload);
        sent.good = false;
    } else if (every(f.badCheckEvery)) {
        // XOR with 0x5A always changes the check character.
        payload.back() = static_cast<char>(payload.back() ^ 0x5A);
        wire = EncodeUnitFrame(payload);
        sent.good = false;
    } else {
        wire = EncodeUnitFrame(payload);
        if (every(f.strayDleEvery)) {
            wire.insert(5,
                        "\x10"
                        "A");
            sent.good = false;
        }
    }
    sent.sentAt = Clock::now();
    // A short write or an error means the frame is not counted and the observer is not called.
    const ssize_t written = ::write(pty_.instrumentFd(), wire.data(), wire.size());
    if (written != static_cast<ssize_t>(wire.size())) return;  // the program is not reading
    ++framesSent_;
    if (observer_) observer_(sent);
}

}  // namespace tav::sim

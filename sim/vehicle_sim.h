#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "comm/unit_frame.h"
#include "sim/pty.h"

// A simulated position unit on the instrument end of a pseudo-terminal. It
// answers the start and stop commands and, while started, sends "61"
// position frames several times a second for a drive along a road: legs of
// a route at fixed bearings, a speed profile with stops, heading, altitude
// and the magnetic heading components. Faults can be injected.
//
// Raw units on the wire (and the channel coefficients that undo them):
//   speed            0.01 km/h                (a = 0.01)
//   vehicle heading  1/65536 of a circle → tenths of a degree in the line
//                                             (a = 0.1)
//   altitude         0.1 m, signed            (a = 0.1)
//   latitude, longitude  1/256 arc-second → degrees × 100 + minutes and
//                    hundredths of an arc-second in the line
//                                             (a = 0.01 for both fields)
//   magnetic Y       300 × cos(magnetic heading) + 32768   (a = 1, b = −32768)
//   magnetic X       (300 × sin(magnetic heading) + 1800) as 1/65536 of
//                    3600 → the line holds the component + 1800
//                                             (a = 1, b = −1800)
//   satellites, fix quality   signed bytes as they are
//
//   sim::PtyPair pty;
//   sim::VehicleSim unit(pty, options);
//   unit.Start();   // answers commands until Stop()

namespace tav::sim {

inline constexpr int kUnitLineFields = 11;  // record fields 17..27

struct VehicleFaults {
    int badCheckEvery = 0;     // every n-th frame has a wrong check character
    int strayDleEvery = 0;     // every n-th frame holds DLE and a byte other than DLE or ETX
    int overlongEvery = 0;     // every n-th frame is longer than the 256-byte frame buffer
    double silenceAfter = -1;  // seconds after the start command: no more frames
    double resumeAfter = -1;   // seconds after the start command: frames again after a silence
    double hangUpAfter = -1;   // seconds after the start command: the unit hangs up
    int ignoreStarts = 0;      // the first n start commands are not answered
    double deafFor = 0;        // seconds from the simulator's start: start commands not answered
    // Seconds after the start command: the device vanishes (both pty ends
    // close) and comes back `vanishFor` seconds later as a new pty that
    // waits for a start command again.
    double vanishAfter = -1;
    double vanishFor = 0;
};

struct VehicleOptions {
    double latitude = 35.681;  // start point, degrees
    double longitude = 139.767;
    double cruiseKmh = 40.0;     // speed between the stops
    double rateHz = 5.0;         // frames a second
    double durationSeconds = 0;  // 0: until stopped
    VehicleFaults faults;
};

// One frame's contents as the unit measured them.
struct UnitSample {
    int64_t latitudeHundredths = 0;  // arc-seconds × 100
    int64_t longitudeHundredths = 0;
    int16_t altitudeDm = 0;
    uint16_t speed = 0;     // 0.01 km/h
    int headingTenths = 0;  // 0..3599
    int magneticY = 0;      // component, −300..300
    int magneticX = 0;
    int8_t satellites = 0;
    int8_t fixQuality = 0;
};

// The drive at `seconds` after the start: where the vehicle is and how fast.
UnitSample DriveSample(const VehicleOptions& options, double seconds);

// The payload of the position frame (check character included).
std::string PositionPayload(const UnitSample& sample, uint8_t sequence);

// The values fields 17..27 of the record line must show for this sample.
std::array<long, kUnitLineFields> ExpectedLineFields(const UnitSample& sample);

struct SentFrame {
    std::chrono::steady_clock::time_point sentAt;
    int sequence = 0;
    bool good = true;  // false for a frame spoiled by a fault
    UnitSample sample;
};

class VehicleSim {
  public:
    VehicleSim(PtyPair& pty, VehicleOptions options);
    ~VehicleSim();
    VehicleSim(const VehicleSim&) = delete;
    VehicleSim& operator=(const VehicleSim&) = delete;

    // Called on the unit's thread after each frame is written.
    void OnFrame(std::function<void(const SentFrame&)> observer);
    // Called on the unit's thread when the device vanishes (empty path) and
    // when it is back (its new device path).
    void OnDevice(std::function<void(const std::string&)> observer);
    void Start();
    // Ends the thread (the pty stays open unless the unit hung up).
    void Stop();
    // True once the duration has passed or the unit has hung up.
    bool Finished() const { return finished_; }

    int startCommands() const { return startCommands_; }
    int stopCommands() const { return stopCommands_; }
    int framesSent() const { return framesSent_; }

  private:
    void Run();
    void ReadCommands();
    void SendFrame(double seconds);
    bool StartAnswered();
    // The vanish fault: true while the device is away.
    bool Vanished(double elapsed);

    PtyPair& pty_;
    VehicleOptions options_;
    std::function<void(const SentFrame&)> observer_;
    std::function<void(const std::string&)> deviceObserver_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::atomic<int> startCommands_{0};
    std::atomic<int> stopCommands_{0};
    std::atomic<int> framesSent_{0};
    bool running_ = false;
    bool startedOnce_ = false;
    int vanishStep_ = 0;  // 0 before the vanish, 1 while away, 2 back
    std::chrono::steady_clock::time_point createdAt_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point startedAt_;
    std::chrono::steady_clock::time_point vanishedAt_;
    UnitFramer framer_;  // the command being received
};

}  // namespace tav::sim

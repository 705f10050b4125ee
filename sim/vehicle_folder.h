#pragma once

#include <string>

// A program folder from which the vehicle logger runs at once: one vehicle
// point (line type 4, save interval 1 s, output folder "data") whose channel
// table reads the fields that the position unit fills, with coefficients
// that turn the unit's raw numbers (see vehicle_sim.h) into km/h, degrees,
// metres, degrees.minutes and seconds; the system settings with the GPS
// port; devices.txt with the test camera and microphone ("VIDEO=test",
// "AUDIO=test"); the angle table "風向.csv"; and the four video profiles.
//
// Channels (1-based, each connected to the record field of its own number):
//   1 ＫＰ (km, carried by the KP step)         18 車速度 km/h      a 0.01
//   19 車方位 degrees                a 0.1       20 高度 m           a 0.1
//   21 東経 degrees.minutes          a 0.01      22 東経秒 seconds   a 0.01
//   23 北緯 degrees.minutes          a 0.01      24 北緯秒 seconds   a 0.01
//   25 磁方位Y                a 1, b −32768      26 磁方位X    a 1, b −1800
//   27 衛星数, 28 測位品質 as they are; channels 2..17 unused.

namespace tav::sim {

inline constexpr const char* kVehiclePointCode = "CAR01";

// Creates (or overwrites) the settings in `folder`, its data folder and
// devices.txt (kept when present; "VIDEO=test" and "AUDIO=test" are added
// when it chooses no camera or microphone), the video profiles. `gpsPort` is the GPS port
// number 1..9. Returns 0, or −1 when a file cannot be written. The program folder is left set to
// `folder`.
int InitVehicleFolder(const std::string& folder, int gpsPort);

}  // namespace tav::sim

#pragma once

#include <atomic>
#include <cstdint>

// The channels that play fixed roles, found by their element names when a
// point's channel settings are loaded. Each holds a channel index 0..27, or
// −32767 when no channel plays the role (`kpChannel` defaults to 0).

namespace tav {

struct ChannelRolesRecord {
    std::atomic<int32_t> windDirSensor;
    std::atomic<int32_t> windSpeedSensor;
    std::atomic<int32_t> airTemp;
    std::atomic<int32_t> speed;
    std::atomic<int32_t> roadTemp;
    std::atomic<int32_t> visibilitySensor;
    std::atomic<int32_t> magHeadingY;
    std::atomic<int32_t> magHeadingX;
    std::atomic<int32_t> vehicleSpeed;
    std::atomic<int32_t> vehicleHeading;
    std::atomic<int32_t> windDir;
    std::atomic<int32_t> windSpeed;
    std::atomic<int32_t> kpChannel;
    std::atomic<int32_t> visibility;
    std::atomic<int32_t> altitude;
    std::atomic<int32_t> latitude;
    std::atomic<int32_t> latitudeNext;
    std::atomic<int32_t> longitude;
    std::atomic<int32_t> longitudeNext;

    ChannelRolesRecord() { Reset(); }
    // Every role −32767, `kpChannel` 0.
    void Reset();
};

extern ChannelRolesRecord ChannelRoles;

}  // namespace tav

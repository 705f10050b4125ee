#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The layout of a recorded ASF file (".wmv") as its header states it. The
// writer puts the header at the start with the broadcast flag set and no
// packet count or duration, and fills them in (and appends the index) only
// when the recording ends; a recording that was cut off (the program killed,
// the power lost) keeps that first header. The data packets all have the
// size the File Properties Object gives, one after the other from the end of
// the Data Object's own header.

namespace tav {

enum class AsfReadError {
    None,
    NotAsf,            // no Header Object at the start
    Truncated,         // the header ends before its stated size
    NoFileProperties,  // the header holds no File Properties Object
    VariablePackets,   // minimum and maximum packet sizes differ
    NoDataObject,      // no Data Object follows the header
};

struct AsfLayout {
    std::uint64_t headerSize = 0;     // the Header Object, in bytes
    std::uint64_t firstPacket = 0;    // file offset of the first data packet
    std::uint32_t packetSize = 0;     // every data packet, in bytes
    std::uint64_t statedPackets = 0;  // File Properties' data packets count
    std::uint64_t playDuration = 0;   // 100 ns units, preroll included
    std::uint64_t prerollMs = 0;
    bool broadcast = false;  // the stated sizes and times are not valid
    int streams = 0;         // Stream Properties Objects
};

struct AsfReading {
    AsfReadError error = AsfReadError::None;
    AsfLayout layout;
};

// How many bytes from the start of a file ReadAsfLayout needs at most.
inline constexpr std::size_t kAsfHeaderReadLimit = 1 << 20;

// Reads the layout from the first bytes of a file (up to the end of the
// Data Object's header; more is ignored).
AsfReading ReadAsfLayout(std::string_view head);

// A file whose header was never finished: the broadcast flag still set or
// no packets counted.
bool IsUnfinished(const AsfLayout& layout);

// The whole data packets a file of `fileSize` bytes holds after its header.
std::uint64_t PacketsPresent(const AsfLayout& layout, std::uint64_t fileSize);

// The length the header states, in seconds (0 when unfinished).
double StatedSeconds(const AsfLayout& layout);

// What the error means, for a message.
std::string AsfReadErrorText(AsfReadError error);

}  // namespace tav

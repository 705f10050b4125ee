/*
 * Reads the head of an ASF (.wmv) file into an AsfLayout. ReadAsfLayout checks for a Header Object
 * at offset 0, walks the objects inside it to collect the File Properties fields and count the
 * Stream Properties objects, then requires a Data Object to start right where the header ends. The
 * first error found is returned in AsfReading with the layout filled only up to that point.
 * IsUnfinished, PacketsPresent and StatedSeconds work only from a layout that ReadAsfLayout
 * filled, together with the file size the caller supplies, and AsfReadErrorText turns each error
 * into the text shown to the user.
 */
#include "video/asf_header.h"

#include <cstring>

namespace tav {
namespace {

using Guid = unsigned char[16];

// The objects' identifiers as they are stored (little-endian fields).
constexpr Guid kHeaderObject = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr Guid kFilePropertiesObject = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                        0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr Guid kStreamPropertiesObject = {0x91, 0x07, 0xDC, 0xB7, 0xB7, 0xA9, 0xCF, 0x11,
                                          0x8E, 0xE6, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr Guid kDataObject = {0x36, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                              0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};

// Every object starts with a 16-byte identifier and a 64-bit little-endian size that counts the
// whole object, these 24 bytes included.
constexpr std::size_t kObjectHeaderSize = 24;  // identifier and 64-bit size
constexpr std::size_t kHeaderObjectSize = 30;  // plus object count and two reserved bytes
// The smallest object size accepted for a File Properties Object, because the last field read from
// it sits at offsets 96..99.
constexpr std::size_t kFilePropertiesSize = 104;
// The Data Object's fixed part before its first packet. firstPacket is placed this many bytes
// after the header.
constexpr std::size_t kDataObjectHeaderSize = 50;

// Assembles a little-endian number from the most significant byte down. For example, bytes 0x34
// 0x12 with width 2 give 0x1234. There is no bounds check, so callers must make sure that bytes
// [at, at + width) lie inside `bytes`.
std::uint64_t Le(std::string_view bytes, std::size_t at, int width) {
    std::uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return v;
}

// The size check comes before memcmp, so neither the identifier nor the size field after it is
// read past the end of `bytes`.
bool IsObject(std::string_view bytes, std::size_t at, const Guid& id) {
    return bytes.size() >= at + kObjectHeaderSize && std::memcmp(bytes.data() + at, id, 16) == 0;
}

std::uint64_t ObjectSize(std::string_view bytes, std::size_t at) { return Le(bytes, at + 16, 8); }

// Fills the packet size, counts, times and flags from a File Properties
// Object at `at`.
AsfReadError ReadFileProperties(std::string_view bytes, std::size_t at, AsfLayout& layout) {
    // Every offset is counted from the object's start. Only fixed-size packets are accepted
    // (smallest equal to largest, and not zero), because PacketsPresent divides the file by a
    // single packet size.
    if (ObjectSize(bytes, at) < kFilePropertiesSize) return AsfReadError::Truncated;
    layout.statedPackets = Le(bytes, at + 56, 8);
    layout.playDuration = Le(bytes, at + 64, 8);
    layout.prerollMs = Le(bytes, at + 80, 8);
    layout.broadcast = (Le(bytes, at + 88, 4) & 1) != 0;
    const std::uint32_t smallest = static_cast<std::uint32_t>(Le(bytes, at + 92, 4));
    const std::uint32_t largest = static_cast<std::uint32_t>(Le(bytes, at + 96, 4));
    if (smallest != largest || smallest == 0) return AsfReadError::VariablePackets;
    layout.packetSize = smallest;
    return AsfReadError::None;
}

// Walks the objects inside the Header Object (which the caller has checked
// lies whole in `bytes`).
AsfReadError ReadHeaderObjects(std::string_view bytes, AsfLayout& layout) {
    bool properties = false;
    std::size_t at = kHeaderObjectSize;
    // Each object's stated size must be at least 24 bytes, so the walk always moves forward, and
    // it must not reach past the header's end. Objects that are not recognised are skipped by
    // their size. If the File Properties Object appears twice, the fields of the later one are
    // kept.
    while (at + kObjectHeaderSize <= layout.headerSize) {
        const std::uint64_t size = ObjectSize(bytes, at);
        if (size < kObjectHeaderSize || size > layout.headerSize - at) {
            return AsfReadError::Truncated;
        }
        if (IsObject(bytes, at, kFilePropertiesObject)) {
            if (AsfReadError e = ReadFileProperties(bytes, at, layout); e != AsfReadError::None) {
                return e;
            }
            properties = true;
        } else if (IsObject(bytes, at, kStreamPropertiesObject)) {
            ++layout.streams;
        }
        at += static_cast<std::size_t>(size);
    }
    return properties ? AsfReadError::None : AsfReadError::NoFileProperties;
}

}  // namespace

AsfReading ReadAsfLayout(std::string_view head) {
    AsfReading r;
    AsfLayout& layout = r.layout;
    // The identifier is checked before the size, because IsObject already requires at least 24
    // bytes.
    if (!IsObject(head, 0, kHeaderObject) || head.size() < kHeaderObjectSize) {
        r.error = AsfReadError::NotAsf;
        return r;
    }
    layout.headerSize = ObjectSize(head, 0);
    // The header must lie whole in `head`, so every read made by ReadHeaderObjects stays inside
    // the buffer.
    if (layout.headerSize < kHeaderObjectSize || layout.headerSize > head.size()) {
        r.error = AsfReadError::Truncated;
        return r;
    }
    r.error = ReadHeaderObjects(head, layout);
    if (r.error != AsfReadError::None) return r;
    const std::size_t data = static_cast<std::size_t>(layout.headerSize);
    // The Data Object has to follow the header directly, and its 50-byte fixed part must also be
    // in `head`.
    if (!IsObject(head, data, kDataObject) || head.size() < data + kDataObjectHeaderSize) {
        r.error = AsfReadError::NoDataObject;
        return r;
    }
    // For example, headerSize 5000 gives a first packet at offset 5050.
    layout.firstPacket = layout.headerSize + kDataObjectHeaderSize;
    return r;
}

bool IsUnfinished(const AsfLayout& layout) {
    // A layout counts as unfinished when the broadcast flag is set or when either the packet count
    // or the duration is still zero.
    return layout.broadcast || layout.statedPackets == 0 || layout.playDuration == 0;
}

std::uint64_t PacketsPresent(const AsfLayout& layout, std::uint64_t fileSize) {
    // Only whole packets are counted, and a partial packet at the end is dropped. For example,
    // firstPacket 5050, packetSize 3200 and fileSize 20000 give 14950 / 3200 = 4.
    if (layout.packetSize == 0 || fileSize <= layout.firstPacket) return 0;
    return (fileSize - layout.firstPacket) / layout.packetSize;
}

double StatedSeconds(const AsfLayout& layout) {
    if (IsUnfinished(layout)) return 0;
    // playDuration is in 100-nanosecond units and preroll is in milliseconds. For example,
    // 650,000,000 and 3000 give 65 − 3 = 62 s. A negative result is returned as 0.
    const double seconds = static_cast<double>(layout.playDuration) / 1e7 -
                           static_cast<double>(layout.prerollMs) / 1e3;
    return seconds > 0 ? seconds : 0;
}

std::string AsfReadErrorText(AsfReadError error) {
    switch (error) {
        case AsfReadError::None:
            return "a readable ASF header";
        case AsfReadError::NotAsf:
            return "not an ASF (.wmv) file";
        case AsfReadError::Truncated:
            return "its ASF header is cut short or damaged";
        case AsfReadError::NoFileProperties:
            return "its ASF header has no file properties";
        case AsfReadError::VariablePackets:
            return "its ASF data packets have no fixed size";
        case AsfReadError::NoDataObject:
            return "no ASF data follows its header";
    }
    // Reached only when the value is not one of the enumerators listed above.
    return "unreadable";
}

}  // namespace tav

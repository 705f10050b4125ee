#pragma once

#include <cstdint>
#include <cstring>

// Little-endian reading and writing of the settings blocks' fields, byte by
// byte, whatever the host's byte order. `p` points at the field's first byte.

namespace tav {

inline uint16_t GetLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline uint32_t GetLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline uint64_t GetLe64(const uint8_t* p) {
    return static_cast<uint64_t>(GetLe32(p)) | (static_cast<uint64_t>(GetLe32(p + 4)) << 32);
}

inline int16_t GetShort(const uint8_t* p) { return static_cast<int16_t>(GetLe16(p)); }
inline int32_t GetInt32(const uint8_t* p) { return static_cast<int32_t>(GetLe32(p)); }

inline double GetDouble(const uint8_t* p) {
    uint64_t bits = GetLe64(p);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

inline void PutLe16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline void PutLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

inline void PutLe64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

inline void PutShort(uint8_t* p, int16_t v) { PutLe16(p, static_cast<uint16_t>(v)); }

inline void PutDouble(uint8_t* p, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutLe64(p, bits);
}

// Byte arrays (text fields, reserved bytes) are copied as they stand.
template <typename Array>
void GetBytes(const uint8_t* p, Array& field) {
    std::memcpy(field.data(), p, field.size());
}

template <typename Array>
void PutBytes(uint8_t* p, const Array& field) {
    std::memcpy(p, field.data(), field.size());
}

}  // namespace tav

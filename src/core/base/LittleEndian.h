// Little-endian packing of the 4-byte numbers of the fixed-length records.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace vrt {

// Shifting the value, not copying its memory, gives the same bytes on a machine of either byte
// order: 0x01020304 is written as 04 03 02 01. `out` needs room for 4 bytes.
inline void putUInt32(char* out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((v >> (8 * i)) & 0xff);
}
inline std::uint32_t getUInt32(const char* in) {
    std::uint32_t v = 0;
    // Through unsigned char first: where char is signed, a byte 0xff would widen to 0xffffffff and
    // overwrite the higher bytes.
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(in[i])) << (8 * i);
    return v;
}
// The bit pattern is stored, not a converted value: 1.0f is 0x3f800000, written 00 00 80 3f.
inline void putFloat(char* out, float v) {
    putUInt32(out, std::bit_cast<std::uint32_t>(v));
}
inline float getFloat(const char* in) {
    return std::bit_cast<float>(getUInt32(in));
}
inline void putInt32(char* out, std::int32_t v) {
    putUInt32(out, static_cast<std::uint32_t>(v));
}
inline std::int32_t getInt32(const char* in) {
    return static_cast<std::int32_t>(getUInt32(in));
}
inline void putInt16(char* out, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    out[0] = static_cast<char>(u & 0xff);
    out[1] = static_cast<char>(u >> 8);
}
// The bytes fe ff join to 0xfffe, which the last cast turns into -2.
inline std::int16_t getInt16(const char* in) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned char>(in[0])) |
                                     static_cast<std::uint16_t>(static_cast<unsigned char>(in[1]))
                                         << 8);
}

} // namespace vrt

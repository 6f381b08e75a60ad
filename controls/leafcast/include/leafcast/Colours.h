// Colours as the drawing calls take them: red + 256 x green + 65536 x blue.
#pragma once

#include <cstdint>

namespace leafcast {

// A colour with its top byte set (a system-colour reference elsewhere) is taken as the plain
// colour of its low 24 bits, so its parts stay within 0 to 255.
constexpr uint32_t plainColour(int32_t colour) {
    return uint32_t(colour) & 0xFFFFFFu;
}
constexpr int RedOf(int32_t colour) {
    return int(plainColour(colour) & 0xFF);
}
constexpr int GreenOf(int32_t colour) {
    return int((plainColour(colour) >> 8) & 0xFF);
}
constexpr int BlueOf(int32_t colour) {
    return int((plainColour(colour) >> 16) & 0xFF);
}
constexpr int32_t rgbColour(int red, int green, int blue) {
    return int32_t(red | green << 8 | blue << 16);
}

} // namespace leafcast

// One row of a horizontal load test as held in memory.
#pragma once

#include "core/base/GbkText.h"

#include <array>
#include <cstdint>

namespace vrt {

struct RecordRowSP {
    static constexpr float EmptyLoad = 99999; // a load of 99999 marks an empty row

    FixedText<10> Time;
    float Load = 0;
    float OilPressure = 0;
    std::int16_t Cycle = 0; // 1 marks the first cycle of a load level
    // Upper 1, upper 2, lower 1, lower 2 at loading, then the same at unloading.
    std::array<float, 8> Gauges{};
    FixedText<20> Text1;
    float Number = 0;
    FixedText<40> Text2;

    bool operator==(const RecordRowSP&) const = default;
};

} // namespace vrt

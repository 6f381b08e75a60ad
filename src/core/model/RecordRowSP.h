// One row of a horizontal load test as held in memory, and its 116-byte and older 112-byte
// records in a ".vwy" file.
#pragma once

#include "core/base/GbkText.h"

#include <array>
#include <cstdint>

namespace vrt {

struct RecordRowSP {
    static constexpr int DiskSize = 116;      // the record the program writes
    static constexpr int OldDiskSize = 112;   // the older record without the oil pressure
    static constexpr float EmptyLoad = 99999; // a load of 99999 marks an empty row

    FixedText<10> Time;
    float Load = 0;
    float OilPressure = 0;
    std::int16_t Cycle = 0; // 1 marks the first cycle of a load level
    // Upper 1, upper 2, lower 1, lower 2 at loading, then the same at unloading.
    std::array<float, 8> Gauges{};
    FixedText<20> Text1; // no meaning: kept and written back as read
    float Number = 0;    // rows 20 and 21: the point a mark of the ΔY0/ΔH-H chart stands on
    FixedText<40> Text2; // the header texts of the fixed rows

    bool isEmpty() const { return Load == EmptyLoad; }

    // Takes the reading of `other` (time, load, oil pressure, cycle, gauges) and keeps what this
    // row's fixed place holds: the header text and the mark point stay when readings move.
    void takeReadingOf(const RecordRowSP& other) {
        Time = other.Time;
        Load = other.Load;
        OilPressure = other.OilPressure;
        Cycle = other.Cycle;
        Gauges = other.Gauges;
    }

    // Field by field at the offsets of the 116-byte record, and of the 112-byte one (which has
    // no oil pressure: it reads as 0).
    void pack(char* out) const;
    static RecordRowSP unpack(const char* in);
    static RecordRowSP unpackOld(const char* in);

    // A row that holds nothing: the empty-row load, all else blank and zero.
    static RecordRowSP emptyRow();

    bool operator==(const RecordRowSP&) const = default;
};

} // namespace vrt

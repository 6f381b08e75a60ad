// The test of a record that holds nothing a record of its kind holds.
#include "core/model/BlankRecords.h"

#include "core/model/RecordRow.h"
#include "core/model/RecordRowSP.h"
#include "core/model/RecordTable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <tuple>

namespace vrt {

namespace {

constexpr char Erased = '\xff';

// Four blanks, as a block written over with blanks leaves a value: read as a single (1.35e-19,
// which no gauge or load cell gives) or as the whole number of a .vhn load (538,976,288).
constexpr std::uint32_t Blanks = 0x20202020u;
constexpr float BlankWhole = float(std::int32_t(Blanks));

// A value a zeroed, erased or blanked block leaves: 0, every bit set (which reads as no number),
// or four blanks.
bool holdsNothing(float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    return value == 0 || bits == 0xffffffffu || bits == Blanks || value == BlankWhole;
}

template <int N> std::string_view bytesOf(const FixedText<N>& field) {
    return std::string_view(field.bytes.data(), field.bytes.size());
}

// The test itself, on the time field and the values of the reading, the load first. A load too
// small for a float's full precision is the bytes of a whole number (a .vhn load) read as one:
// another layout's record, no reading of this one.
bool blankReading(std::string_view time, std::span<const float> values) {
    // One pass over the time: a reading's holds a character, and is judged by its load alone.
    bool erased = false;
    for (const char c : time) {
        if (c == '\0' || c == Erased)
            erased = true;
        else if (c != ' ')
            return isMisreadLoad(values.front());
    }
    return erased || isMisreadLoad(values.front()) ||
           std::all_of(values.begin(), values.end(), holdsNothing);
}

} // namespace

bool isErasedField(std::string_view bytes) {
    bool erased = false;
    for (const char c : bytes) {
        if (c == '\0' || c == Erased)
            erased = true;
        else if (c != ' ')
            return false;
    }
    return erased;
}

bool detail::isBlankRecordOfBlankTime(const RecordRow& row) {
    return blankReading(bytesOf(row.Time),
                        std::span(row.Values).first(std::size_t(Value::Stroke) + 1));
}

bool isBlankRecord(const RecordRowOld& row) {
    // The load and gauges 1# to 12#; the two values after them are the load-settlement row's.
    return blankReading(bytesOf(row.Time), std::span(row.Values).first(13));
}

bool isBlankRecord(const RecordRowSP& row) {
    std::array<float, 2 + std::tuple_size_v<decltype(row.Gauges)>> reading{row.Load,
                                                                           row.OilPressure};
    std::copy(row.Gauges.begin(), row.Gauges.end(), reading.begin() + 2);
    return blankReading(bytesOf(row.Time), reading);
}

int heldRowBefore(const RowTable& rows, int row) {
    do --row;
    while (row >= 0 && isBlankRecord(rows[row]));
    return row;
}

int heldRowAfter(const RowTable& rows, int row, int end) {
    do ++row;
    while (row < end && isBlankRecord(rows[row]));
    return std::min(row, end);
}

int markFirstLevelStart(RowTable& rows, int end) {
    // Without a reading no level starts: a mark over the end mark, or over blank records before
    // it, is what a save would write and the next open read as a level.
    const int first = heldRowAfter(rows, -1, end);
    if (first >= end || rows[first].Time.is(ReadingEndMark)) return -1;
    const int held = first;
    if (held == 0 || rows[held].Time.is(LevelStartMark)) {
        rows[held].Time.setAscii(LevelStartMark);
        return held;
    }
    RecordRow& start = rows[held - 1];
    const RecordRow& reading = rows[held];
    start.Time.setAscii(LevelStartMark);
    start.Values.fill(0);
    start.Values[Value::Load] = reading.Values[Value::Load];
    start.Values[Value::OilPressure] = reading.Values[Value::OilPressure];
    return held - 1;
}

int firstLevelRow(const RowTable& rows, int end) {
    const int held = heldRowAfter(rows, -1, end);
    return held < end && !rows[held].Time.is(ReadingEndMark) ? held : 0;
}

} // namespace vrt

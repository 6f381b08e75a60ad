// Records that hold nothing a record of their kind holds, as a zeroed or erased block of a file
// (a damaged sector) leaves them: the one test the readers name such records by and every level
// computation passes them over by, whatever rows an edit has moved since.
#pragma once

#include "core/model/RecordRow.h"

#include <bit>
#include <cstdint>
#include <string_view>

namespace vrt {

class RowTable;
struct RecordRowOld;
struct RecordRowSP;

// A text field a damaged block erased: nothing but NUL, 0xFF and blank bytes, and at least one
// NUL or 0xFF. No writer leaves a reading's time so; a field of blanks alone (a row past the
// readings, a field the writer left empty) is not erased.
bool isErasedField(std::string_view bytes);

// A record that holds no reading: its time erased, or no time and no value of its reading (the
// load, the oil pressure, the gauges, the spare value and the stroke), each 0 or every bit set,
// as the rows past the readings hold, or four blanks, as a block written over with blanks leaves;
// or a record of another layout, its load a whole number's bytes read as a float. A record the
// block took from its start on has its time erased whatever its values; one only its end lies in
// keeps its time and is a reading. The load-settlement fields, the raw reading and the header items
// of the row are not looked at: the level walk writes the first, the other two are no part of the
// reading.
inline bool isBlankRecord(const RecordRow& row);
bool isBlankRecord(const RecordRowOld& row);
// A horizontal row: its time, load, oil pressure and gauges; not its cycle number, which the
// reader of the two-record layouts derives.
bool isBlankRecord(const RecordRowSP& row);
// A load too small for a float's full precision: the bytes of a whole number read as a single, as
// in a record of another layout. The layout judgement counts such a record against the layout
// (a file of them is another kind's), where it passes over one that holds nothing.
inline bool isMisreadLoad(float load) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(load) & 0x7fffffffu;
    return bits != 0 && bits < 0x00800000u;
}

// The rows nearest to `row` that are no blank record: the one before it (-1: none), and the one
// after it before `end` (`end`: none). The level computations look past blank rows so.
int heldRowBefore(const RowTable& rows, int row);
int heldRowAfter(const RowTable& rows, int row, int end);
// The row a test's first level starts on, whatever it holds: row 0, or, where a damaged block took
// the first rows, the first row before `end` and the readings' end mark that holds a reading, as
// it would be with them taken out.
int firstLevelRow(const RowTable& rows, int end);
// Marks the start of a test's first level and returns its row: row 0, or where blank records come
// first, the last of them before the first row that holds a reading, made the level start at that
// reading's load and oil pressure (the reading itself is kept, and so are its time and values).
// Marks nothing and returns -1 where no record before the end mark holds a reading.
int markFirstLevelStart(RowTable& rows, int end);

namespace detail {
bool isBlankRecordOfBlankTime(const RecordRow& row);
}

// Made where it is called for a record whose time begins with a character of a time, as nearly
// every reading's does: only its load can make it another layout's record.
inline bool isBlankRecord(const RecordRow& row) {
    const char first = row.Time.bytes[0];
    if (first != ' ' && first != '\0' && first != '\xff')
        return isMisreadLoad(row.Values[Value::Load]);
    return detail::isBlankRecordOfBlankTime(row);
}

} // namespace vrt

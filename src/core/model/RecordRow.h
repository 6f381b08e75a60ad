// One row of a test (RecordRow) and the older 267-byte row, with their record layouts on disk.
#pragma once

#include "core/base/GbkText.h"

#include <array>
#include <cstdint>

namespace vrt {

// Indexes into RecordRow::Values.
namespace Value {
inline constexpr int Load = 0;
inline constexpr int OilPressure = 1;
inline constexpr int Gauge1 = 2; // gauges 1# to 12# at 2 to 13
inline constexpr int Spare = 14;
inline constexpr int Stroke = 15;
inline constexpr int LsDisplacement = 16;
inline constexpr int LsLoad = 17;
} // namespace Value

struct RecordRow {
    static constexpr int DiskSize = 311;

    FixedText<5> Time;
    std::array<float, 18> Values{};
    FixedText<5> LsTime;
    FixedText<20> ItemA;
    FixedText<20> ItemB;
    FixedText<60> ItemC;
    FixedText<20> ItemD;
    FixedText<5> RawTime;
    std::array<float, 16> Raw{};
    FixedText<20> ItemE;
    FixedText<20> Status; // flag bytes of the instrument, or words in ".vhn" files
    // No field of the file: the clock time under which the reading is looked up among the raw
    // readings the instrument flagged (recorded by hand, under pressure). Blank while that is its
    // own time; a command that moves the reading's clock time leaves it at the time the reading
    // had, so the reading keeps its status; a reading the program made up holds the level-start
    // mark, which no flagged raw reading has (see statusLookupTime).
    FixedText<5> StatusTime;

    // Field by field at the offsets of the ".vrt" record.
    void pack(char* out) const;
    static RecordRow unpack(const char* in);

    bool operator==(const RecordRow&) const = default;
};

// The time a reading is looked up under in the lists of flagged raw readings: its StatusTime, or
// its own time while that is blank.
inline std::string_view statusLookupTime(const RecordRow& row) {
    const std::string_view kept = row.StatusTime.trimmedBytes();
    return kept.empty() ? row.Time.trimmedBytes() : kept;
}

// The reading's clock time moved by a command (a re-timing): it keeps the status it was recorded
// with.
void setMovedTime(RecordRow& row, QStringView time);
// A clock time the engineer typed (or pasted) in place of the reading's: a reading of the
// instrument is looked up under it from now on; a reading the program made up stays without a
// status.
void setTypedTime(RecordRow& row, QStringView time);
// A reading the program makes up (an inserted row or level): it has no status of the instrument.
void markMadeUpReading(RecordRow& row);

// Which kind of 267-byte file a row belongs to: in ".vhn" files the load, the load-settlement
// load and the raw load are 32-bit integers, in ".vmk" files every number is a single.
enum class OldLayout { Vmk, Vhn };

struct RecordRowOld {
    static constexpr int DiskSize = 267;

    FixedText<5> Time;
    std::array<float, 15> Values{}; // load, gauges 1# to 12#, load-settlement displacement, load
    FixedText<5> LsTime;
    FixedText<20> ItemA;
    FixedText<20> ItemB;
    FixedText<60> ItemC;
    FixedText<5> RawTime;
    std::array<float, 13> Raw{}; // raw load, raw gauges 1# to 12#
    FixedText<20> ItemE;
    FixedText<20> Status;
    // A ".vhn" row as read: its load, load-settlement load and raw load as the file holds them,
    // which a single holds exactly only up to 16,777,216.
    std::array<std::int32_t, 3> Wholes{};
    bool WholesRead = false;

    // The integer fields of ".vhn" are written rounded to the nearest whole number, halves to
    // the even one; a field whose value is still the single of the whole number read gets that
    // number back.
    void pack(char* out, OldLayout layout) const;
    static RecordRowOld unpack(const char* in, OldLayout layout);

    // The row of the current layout that this row stands for, and back. Oil pressure, spare
    // value, jack stroke, their raw values and ItemD do not exist in the older row: they come
    // out as 0 and blank.
    RecordRow toRecordRow() const;
    static RecordRowOld fromRecordRow(const RecordRow& row);

    bool operator==(const RecordRowOld&) const = default;
};

} // namespace vrt

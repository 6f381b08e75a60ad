// What the self-balanced family's reader, writer and listing of ".zph" files share: the rows
// every file holds, the gauges and the values of the gauge-group means, the last row a save
// writes and what it tells the engineer.
#pragma once

#include <QString>
#include <QStringList>

namespace vrt {

struct RecordRow;
struct RecordRowOld;
struct StoredTest;

// Rows a ".zph" file always holds: the header lives in rows 0 to 72, beside the readings.
inline constexpr int SelfBalancedHeaderRows = 73;

// The gauges a self-balanced test uses: 1# to 8#.
inline constexpr int SelfBalancedGauges = 8;

// The means of the downward, upward and pile-top gauge groups stand in Values[10] to [12].
inline constexpr int SelfBalancedFirstMean = 10;

// A 267-byte record as a row of the record table: gauges 1# to 12# after the oil pressure (0),
// the load-settlement load a whole number, halves to the even one (SelfBalancedOpen.cpp).
RecordRow selfBalancedRowOfOldRecord(const RecordRowOld& old);

// The last row a save writes: the largest of the reading, load-settlement and raw counts, at
// least 73, and never short of the rows of a long project name (SelfBalancedSave.cpp).
int lastSelfBalancedRow(const StoredTest& test);

// What a save in the 267-byte records the file was read in has no place for (oil pressures, jack
// strokes, field D, ...); nothing for a file of 311-byte records (SelfBalancedSave.cpp).
QStringList selfBalancedFileLeavesOut(const StoredTest& test);

// What the engineer is told after a save: that a test without a standard (code 0) was saved so,
// not given one behind the engineer's back; empty for any other test (SelfBalancedSave.cpp).
QString selfBalancedSaveNote(const StoredTest& test);

} // namespace vrt

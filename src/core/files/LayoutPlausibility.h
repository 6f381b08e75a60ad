// Whether the records of a data file look like the layout they were read in: any file reads in
// any layout without an error, so only the records themselves tell a file of another kind.
// The signs every reader counts are here; each family's reader adds those of its own records.
#pragma once

#include "core/family/DataFileKind.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
#include <string_view>

namespace vrt {

class RowTable;
struct DataFileFormat;

// The signs for and against the layout found in the records read, in three tallies.
struct LayoutSigns {
    // Texts the layout gives a fixed form and the rows they are in: the clock texts of the
    // readings and raw readings, the minutes of the load-settlement rows, their end marks, the
    // header items that hold numbers, and a file of whole records.
    int marksFor = 0;
    int marksAgainst = 0;
    // The loads of the readings as the layout's numbers: a whole number read as a single comes
    // out as a speck, a single read as a whole number as billions.
    int loadsFor = 0;
    int loadsAgainst = 0;
    // The family the records belong to: the one the header's test category and standard code
    // name, and the way the readings are laid out (the horizontal pairs of records of one time).
    int kindFor = 0;
    int kindAgainst = 0;
    // The readings that hold something, in pairs of records of one clock time and not.
    int pairedReadings = 0;
    int singleReadings = 0;

    void mark(bool sign) { ++(sign ? marksFor : marksAgainst); }
    void load(bool sign) { ++(sign ? loadsFor : loadsAgainst); }
    void kind(bool sign) { ++(sign ? kindFor : kindAgainst); }

    // More signs against the layout than for it in one tally (of the loads, at least three).
    bool plainlyForeign() const;
    // How far the signs for outweigh those against: of two layouts that both look like their
    // own, the one with the larger margin fits the records better.
    int margin() const;
    // readingsInPairs of the rows counted.
    std::optional<bool> inPairs() const;
};

// How the records' readings lie: one a record (or in the 311-byte pairs of one clock time), or in
// the 267-byte horizontal pairs, whose second record's time and load are not read.
enum class ReadingRecords { Single, OldHorizontalPairs };

// The signs in rows 0 to `records` - 1 of `rows` as the reader left them (before the header is
// settled or the levels computed); `droppedBytes` are the bytes past the last whole record. In
// 267-byte horizontal pairs the fields of the second record that are not read are no sign, and
// the pairs are left to oldPairsLieSingle.
LayoutSigns countLayoutSigns(const RowTable& rows, int records, qint64 droppedBytes,
                             ReadingRecords readings = ReadingRecords::Single);

// Adds the signs of the family that the records belong to, for a reader of the records of
// `ownFile` (a family's own data file; Other: the vertical files of the ordinary families): the
// family the test category and the standard code (or name) of the header name, each a sign for
// when its tests are kept in that kind of file and against when not (a category whose tests the
// vertical files hold as well is no sign against those, nor the one a new test of a catalogued
// standard stores, in a file that lost the code beside it); and, for the readers of
// other kinds than the horizontal one, readings laid out as the horizontal pairs are a sign
// against. Code 0, what a header without a standard is given, names no family.
void countFamilySigns(LayoutSigns& signs, const RowTable& rows, int records, DataFileKind ownFile);
// The layout signs and the family signs together.
LayoutSigns countRecordSigns(const RowTable& rows, int records, qint64 droppedBytes,
                             DataFileKind ownFile,
                             ReadingRecords readings = ReadingRecords::Single);

// Whether 267-byte records read as horizontal pairs (a first record with the row, a second whose
// time, any text but the end mark, is not read) are another file's readings, one a record: level
// starts stand in first records (two or more, and a quarter of the level starts at least; a
// horizontal row has a clock time, the second record's time may be anything), or the end mark
// stands in a first record whose partner holds none. Nothing for records without a pair.
std::optional<bool> oldPairsLieSingle(const RowTable& rows, int records);

// Whether most readings of rows 0 to `records` - 1 lie in pairs of records of one clock time
// without a level start, as the horizontal pair layouts write them, the records counted over all
// readings; nothing for fewer than two readings that hold something.
std::optional<bool> readingsInPairs(const RowTable& rows, int records);
// Whether `rows` are a horizontal file of 311-byte pairs whose first record another file's record
// replaced (a header written by the wrong program): the mark of pairs it held is gone, the record
// pairs with none, its partner (the second record) with none either, and the records after them
// are paired.
bool pairsBehindAReplacedRecord(const RowTable& rows, int records);
// Whether `rows` are an instrument's 311-byte records, one reading each, whose first record a pair
// file's replaced: the mark of pairs came with it, and the clock-timed readings after it lie
// single, not in pairs.
bool singleReadingsBehindAPairMark(const RowTable& rows, int records);
// Whether a 311-byte file's first pair is broken: its first record holds nothing, or another load
// than its partner, which holds a reading (the writer puts the row's load in both).
bool firstPairBroken(const RowTable& rows, int records);

// The clock text of a reading ("hh:mm", up to two digits either side, as the readers take it) or
// the level mark "--:--", trimmed.
bool looksLikeReadingTime(std::string_view trimmed);
// A load no test reaches as a single: a speck (a whole number read as a single) or billions.
bool looksLikeLoad(float load);

// The whole records of `bytes` of `recordSize` bytes (311, or 267 as ".vmk" singles) in a table
// of their own, as the record table would hold them, up to its 3301 rows: for a reader that
// judges a layout before it reads the file in it.
std::unique_ptr<RowTable> rowsOfRecords(const QByteArray& bytes, int recordSize, int records);

// The notice of a file whose records do not look like its layout's: read all the same.
QString foreignLayoutText(const QString& path, const DataFileFormat& format);
// The same for the kind `extension` read in records of `recordSize` bytes.
QString foreignLayoutText(const QString& path, QStringView extension, int recordSize);

} // namespace vrt

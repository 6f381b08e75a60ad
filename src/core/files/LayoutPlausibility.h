// Whether the records of a data file look like the layout they were read in: any file reads in
// any layout without an error, so only the records themselves tell a file of another kind.
#pragma once

#include <QString>

namespace vrt {

class RowTable;
struct DataFileFormat;

// The signs for and against the layout found in the records read, in two tallies.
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

    // More signs against the layout than for it in one tally (of the loads, at least three).
    bool plainlyForeign() const;
};

// The signs in rows 0 to `records` - 1 of `rows` as the reader left them (before the header is
// settled or the levels computed); `droppedBytes` are the bytes past the last whole record.
LayoutSigns countLayoutSigns(const RowTable& rows, int records, qint64 droppedBytes);

// The notice of a file whose records do not look like its layout's: read all the same.
QString foreignLayoutText(const QString& path, const DataFileFormat& format);

} // namespace vrt

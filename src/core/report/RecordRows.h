// The texts of the printed data record table and raw-data table, built row by row from the open
// test: format one (with or without the oil-pressure column) and format two. The builders only
// read the session; the printers place the texts as they are.
#pragma once

#include <QString>
#include <vector>

namespace vrt {

struct SessionParts;

// The finished texts of one table, addressed (column, row) from 0; row r is line r + 1 of the
// printed table and is built from row r of the record table. No heading rows, no line numbers.
struct PrintRows {
    int columns = 0;                        // 0 without an open document
    std::vector<std::vector<QString>> rows; // rows[r][c]; none when nothing was read
    int rowCount() const { return static_cast<int>(rows.size()); }
    // The empty text outside the table.
    QString cell(int column, int row) const;
};

// Data record table, format one: load, time, gauges 1# to 4#, the average displacement since
// the previous reading, cumulative and within the level, the jack stroke when the test carries
// it, remarks. The oil variant puts the oil pressure after the load.
PrintRows GetRecordRows(const SessionParts& s);
PrintRows GetRecordRowsOil(const SessionParts& s);
// Data record table, format two: level load, load, oil pressure, time, interval, gauges 1# to
// 4#, their mean, the jack stroke when the test carries it, remarks.
PrintRows recordRowsFormatTwo(const SessionParts& s);

// Raw-data table: the readings as the instrument delivered them (RawTime and Raw), with the
// instrument's status in words as remarks; format one, its oil variant and format two.
PrintRows GetRawDataRows(const SessionParts& s);
PrintRows GetRawDataRowsOil(const SessionParts& s);
PrintRows rawDataRowsFormatTwo(const SessionParts& s);

} // namespace vrt

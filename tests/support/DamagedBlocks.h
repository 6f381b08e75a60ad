// Blocks of a data file overwritten as a damaged sector leaves them (zeros, or every bit set),
// placed among the records that hold the readings: near their start, in their middle, near their
// end; how many records of an opened test hold its readings, and how long they are.
#pragma once

#include "core/files/DataFileFormats.h"
#include "core/files/ReadDoubts.h"
#include "core/model/Session.h"

#include <QByteArray>
#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace vrt::testsupport {

// The bytes at the start of a record of `recordSize` bytes that hold its reading: the time, the
// load and the gauges (the 311- and 267-byte records up to their load-settlement time, the
// horizontal rows up to their texts).
inline int readingBytesOf(int recordSize) {
    switch (recordSize) {
    case RecordRow::DiskSize:
        return 77;
    case RecordRowOld::DiskSize:
        return 65;
    case RecordRowSP::DiskSize:
        return 52;
    default:
        return 48; // the older horizontal row
    }
}

struct DamagedBlock {
    qsizetype start = 0;
    qsizetype length = 0;
    RecordRun erased; // the records whose time lies in the block, numbered from 1
};

// Three blocks over the first `readings` records: each begins after the reading of the record
// before its first (which keeps its reading, losing only texts and raw values) and ends inside
// the reading of its last record, which loses its time; the record after the readings (their
// end mark) stays whole. Each takes a fifth of the readings, at least one.
inline std::vector<DamagedBlock> blocksInReadings(int readings, int recordSize) {
    const int n = std::max(1, readings / 5);
    std::vector<DamagedBlock> out;
    for (const int before : {1, std::max(1, (readings - n) / 2), readings - 1 - n}) {
        const qsizetype start = qsizetype(before) * recordSize + readingBytesOf(recordSize);
        out.push_back({start, qsizetype(n) * recordSize, {before + 2, before + n + 1}});
    }
    return out;
}

// The records of those `block` took that the open names: in a file of two records a row, a
// second record whose first the block left whole holds that row's unloading readings whatever
// the block left in it, and is no blank record.
inline std::vector<RecordRun> namedRecordsOf(const DamagedBlock& block, bool inPairs) {
    RecordRun run = block.erased;
    if (inPairs && run.first % 2 == 0) ++run.first;
    if (run.first > run.last) return {};
    return {run};
}

inline QByteArray overwritten(QByteArray bytes, const DamagedBlock& block, char fill) {
    std::fill_n(bytes.begin() + block.start, block.length, fill);
    return bytes;
}

// The records of the opened test `s` that its readings came from: the rows of a horizontal file
// of rows, two records a row of a 267-byte horizontal file, the records before the end mark of
// the other layouts.
inline int readingRecordsOf(const Session& s) {
    const StoredTest& t = s.test;
    if (t.DataKind != DataKindCode::Horizontal) return t.ReadingCount;
    switch (t.HorizontalFileLayout) {
    case HorizontalFileLayout::OldPairs:
        return 2 * t.RowCountSP;
    case HorizontalFileLayout::Pairs:
        return t.RecordTable.findReadingEnd(std::min(t.FileRowCount, RowTable::RowCount));
    default:
        return t.RowCountSP;
    }
}

// The record size of the layout the genuine file at `path` was read in, as the test `s`.
inline int recordSizeOf(const QString& path, const Session& s) {
    const DataFileFormat& format = *formatOfPath(path);
    const qint64 size = QFileInfo(path).size();
    if (format.kind == DataFileKind::Horizontal) {
        switch (s.test.HorizontalFileLayout) {
        case HorizontalFileLayout::Pairs:
            return RecordRow::DiskSize;
        case HorizontalFileLayout::OldPairs:
            return RecordRowOld::DiskSize;
        default:
            return size % RecordRowSP::DiskSize == 0 ? RecordRowSP::DiskSize
                                                     : RecordRowSP::OldDiskSize;
        }
    }
    if (format.kind == DataFileKind::SelfBalanced)
        return s.test.RecordLayout == Layout::Vmk ? RecordRowOld::DiskSize : RecordRow::DiskSize;
    return format.recordSize;
}

} // namespace vrt::testsupport

// The record readers of the three vertical-test layouts.
#include "core/files/RecordFile.h"

#include "core/base/NativePath.h"
#include "core/base/SafeWrite.h"
#include "core/files/RecordFileEnd.h"
#include "core/model/Helpers.h"
#include "core/model/TestDocument.h"

#include <algorithm>
#include <cerrno>

namespace vrt {

qint64 recordCountOf(qint64 bytes, int recordLength) {
    return bytes / recordLength;
}

ReadResult readRecordFile(TestDocument& s, const QString& path, DataFileKind kind) {
    const bool current = kind == DataFileKind::Vrt;
    const DataFileFormat& format = formatOf(kind);
    s.test.RecordLayout = format.layout;
    const int length = format.recordSize;

    const PathFacts facts = factsOfPath(path);
    if (!facts.exists()) return {ReadStatus::Unreadable, 0, fileErrorReason(facts.error), 0};
    const qint64 records = recordCountOf(facts.size, length);
    if (records > format.maxRecords) return {ReadStatus::TooLong, 0, {}, 0};
    // Only the whole records: a part of one would enter the test as a reading of zeros.
    const qint64 whole = records * length;
    const FileBytes read = readFileStart(path, whole);
    if (!read.bytes || read.bytes->size() != whole)
        return {ReadStatus::Unreadable, 0, fileErrorReason(read.error ? read.error : EIO), 0};
    const QByteArray& bytes = *read.bytes;

    s.test.ReadingCount = static_cast<int>(records);
    s.test.FileRowCount = std::max<int>(s.test.ReadingCount, RecordsOfTheHeader);
    QByteArray record(length, '\0');
    const OldLayout old = kind == DataFileKind::Vmk ? OldLayout::Vmk : OldLayout::Vhn;
    StagingRows& staging =
        kind == DataFileKind::Vmk ? s.test.RecordTableVmk : s.test.RecordTableVhn;
    if (!current) resetStagingRows(staging);
    // Each row of the table written once: from its record, and blank past the file's rows.
    s.test.RecordTable.assignRows([&](int n) -> RecordRow {
        if (n >= s.test.FileRowCount) return RowTable::emptyRow();
        const qint64 offset = qint64(n) * length;
        // Whole records are read where they lie; the rows a short file lacks read as zeros.
        const char* in = record.constData();
        if (offset + length <= bytes.size()) {
            in = bytes.constData() + offset;
        } else {
            record.fill('\0');
            if (offset < bytes.size())
                std::copy_n(bytes.constData() + offset, bytes.size() - offset, record.data());
        }
        if (current) return RecordRow::unpack(in);
        staging[n] = RecordRowOld::unpack(in, old);
        return staging[n].toRecordRow();
    });

    if (current) {
        // Sensor kinds 1 and 2 measure oil pressure: the record table then carries its column.
        const double sensor = settleSensorKind(s.test.RecordTable, records, u"1", u"3");
        if (sensor == 1 || sensor == 2) s.test.RecordLayout = Layout::VrtOil;
        s.test.FirmwareExtras =
            FirmwareCheck(headerText(s.test.RecordTable, HeaderItem::InstrumentId));
    } else if (kind == DataFileKind::Vmk) {
        setHeaderText(s.test.RecordTable, HeaderItem::TestName,
                      u""); // named afresh from the standard
    }
    return {ReadStatus::Read, facts.size - whole, {}, 0, length, records};
}

} // namespace vrt

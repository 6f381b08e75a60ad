// The layout of a ".vwy" file: the one its length calls for when its records look like that
// layout's, else the one whose records show it. Each layout's records are judged by the signs of
// the layout (files/LayoutPlausibility) and of the horizontal test's own rows.
#include "core/families/horizontal/HorizontalFiles.h"

#include "core/files/LayoutPlausibility.h"
#include "core/model/BlankRecords.h"
#include "core/model/RecordRow.h"
#include "core/model/RecordRowSP.h"
#include "core/model/RecordTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace vrt {

namespace {

// Rows a file of horizontal rows holds: 0 to 2999.
constexpr int MostRowRecords = 3000;
// The cycle numbers a row may carry: its reading's count within the level, 0 where none was
// given.
constexpr int MostCycles = MostReadingsOfALevel;

HorizontalLayout layoutOf(HorizontalRecords records, qint64 length) {
    HorizontalLayout l{records, RecordRowSP::DiskSize, MostRowRecords};
    switch (records) {
    case HorizontalRecords::Pairs:
        l = {records, RecordRow::DiskSize, RowTable::RowCount};
        break;
    case HorizontalRecords::OldPairs:
        l = {records, RecordRowOld::DiskSize, RowTable::RowCount};
        break;
    case HorizontalRecords::OldRows:
        l = {records, RecordRowSP::OldDiskSize, MostRowRecords};
        break;
    case HorizontalRecords::Rows:
        break;
    }
    l.count = length / l.recordSize;
    l.droppedBytes = length % l.recordSize;
    return l;
}

// The first length that divides the file's: 311, 267, 112, then 116 bytes. A length none
// divides is a file of 116-byte records cut off inside its last one.
HorizontalRecords recordsOfLength(qint64 length) {
    if (length > 0 && length % RecordRow::DiskSize == 0) return HorizontalRecords::Pairs;
    if (length > 0 && length % RecordRowOld::DiskSize == 0) return HorizontalRecords::OldPairs;
    if (length % RecordRowSP::OldDiskSize == 0) return HorizontalRecords::OldRows;
    return HorizontalRecords::Rows;
}

bool isCycleNumber(double value) {
    return std::isfinite(value) && value == std::trunc(value) && value >= 0 && value <= MostCycles;
}

// The rows of a file of horizontal rows: every row up to the empty-row mark has a reading time
// and a cycle number, its load is a load, the rows after it are empty rows, the marks of rows
// 20 and 21 are point numbers.
void countRowSigns(LayoutSigns& signs, const QByteArray& bytes, const HorizontalLayout& l) {
    const bool old = l.records == HorizontalRecords::OldRows;
    std::vector<RecordRowSP> rows(std::size_t(l.count));
    for (qint64 r = 0; r < l.count; ++r) {
        const char* in = bytes.constData() + r * l.recordSize;
        rows[std::size_t(r)] = old ? RecordRowSP::unpackOld(in) : RecordRowSP::unpack(in);
    }
    const auto firstEmpty = std::find_if(rows.begin(), rows.end(),
                                         [](const RecordRowSP& row) { return row.isEmpty(); });
    for (auto row = rows.begin(); row != firstEmpty; ++row) {
        // Damage, not another layout: the open names it.
        if (isBlankRecord(*row) && !isMisreadLoad(row->Load)) continue;
        signs.mark(looksLikeReadingTime(row->Time.trimmedBytes()));
        signs.mark(isCycleNumber(row->Cycle));
        if (row->Load != 0) signs.load(looksLikeLoad(row->Load));
    }
    signs.mark(firstEmpty != rows.end());
    if (firstEmpty != rows.end())
        signs.mark(std::all_of(firstEmpty, rows.end(),
                               [](const RecordRowSP& row) { return row.isEmpty(); }));
    for (std::size_t mark : {20u, 21u})
        if (mark < rows.size())
            signs.mark(std::isfinite(rows[mark].Number) && rows[mark].Number >= 0 &&
                       rows[mark].Number == std::trunc(rows[mark].Number));
    signs.mark(l.droppedBytes == 0);
}

// An instrument's readings carry their cycle numbers in gauge 12# or in the spare value; readings
// none of which carries one tell nothing (an instrument that kept no cycles, numbered on open).
std::optional<bool> readingsHaveCycles(const RowTable& rows, int records) {
    const int end = rows.findReadingEnd(std::min(records, RowTable::RowCount));
    int with = 0, without = 0;
    for (int r = 0; r < end; ++r) {
        if (rows[r].Time.is(LevelStartMark) || isBlankRecord(rows[r])) continue;
        const float g12 = rows[r].Values[Value::Gauge1 + 11], spare = rows[r].Values[Value::Spare];
        ++((isCycleNumber(g12) && g12 > 0) || (isCycleNumber(spare) && spare > 0) ? with : without);
    }
    if (with == 0) return std::nullopt;
    return with > without;
}

LayoutSigns signsOf(const QByteArray& bytes, const HorizontalLayout& l) {
    LayoutSigns signs;
    const int records = static_cast<int>(l.count);
    if (l.records == HorizontalRecords::Rows || l.records == HorizontalRecords::OldRows) {
        countRowSigns(signs, bytes, l);
        return signs;
    }
    const std::unique_ptr<RowTable> rows = rowsOfRecords(bytes, l.recordSize, records);
    if (l.records == HorizontalRecords::OldPairs) {
        signs = countRecordSigns(*rows, records, l.droppedBytes, DataFileKind::Horizontal,
                                 ReadingRecords::OldHorizontalPairs);
        if (const auto single = oldPairsLieSingle(*rows, records)) signs.kind(!*single);
        return signs;
    }
    signs = countRecordSigns(*rows, records, l.droppedBytes, DataFileKind::Horizontal);
    const bool pairs = (records > horizontalPairRowsItem().row &&
                        headerText(*rows, horizontalPairRowsItem()) == u"1" &&
                        !singleReadingsBehindAPairMark(*rows, records)) ||
                       pairsBehindAReplacedRecord(*rows, records);
    if (pairs) {
        if (const auto inPairs = signs.inPairs()) signs.kind(*inPairs);
    } else if (rows->findReadingEnd(std::min(records, RowTable::RowCount)) > 0) {
        if (const auto cycles = readingsHaveCycles(*rows, records)) signs.kind(*cycles);
    }
    return signs;
}

bool admissible(const HorizontalLayout& l) {
    return l.count > 0 && l.count <= l.maxRecords;
}

} // namespace

HorizontalLayout chooseHorizontalLayout(const QByteArray& bytes) {
    const qint64 length = bytes.size();
    HorizontalLayout byLength = layoutOf(recordsOfLength(length), length);
    // The layout of the length, unless another layout's records look like its own and fit better
    // (one the length divides first, else the one they fit best): a header alone gives every
    // layout few signs, and one misread a little would otherwise win over one the header names
    // another family for.
    int lengthMargin = std::numeric_limits<int>::min();
    if (admissible(byLength)) {
        const LayoutSigns signs = signsOf(bytes, byLength);
        if (!signs.plainlyForeign()) return byLength;
        lengthMargin = signs.margin();
    }
    std::optional<HorizontalLayout> best;
    int bestMargin = 0;
    for (const HorizontalRecords records : {HorizontalRecords::Pairs, HorizontalRecords::OldPairs,
                                            HorizontalRecords::OldRows, HorizontalRecords::Rows}) {
        const HorizontalLayout l = layoutOf(records, length);
        if (records == byLength.records || !admissible(l)) continue;
        const LayoutSigns signs = signsOf(bytes, l);
        const int margin = signs.margin();
        if (signs.plainlyForeign() || margin <= lengthMargin) continue;
        const bool divides = l.droppedBytes == 0, bestDivides = best && best->droppedBytes == 0;
        const bool better =
            !best || (divides && !bestDivides) || (divides == bestDivides && margin > bestMargin);
        if (better) {
            best = l;
            bestMargin = margin;
        }
    }
    if (best) return *best;
    // Read as the length calls for, and told; refused when that holds no record or too many.
    byLength.foreign = admissible(byLength);
    return byLength;
}

} // namespace vrt

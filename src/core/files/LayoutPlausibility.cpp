// The signs that a file's records are of the layout they were read in, and the notice of a file
// whose records are not.
#include "core/files/LayoutPlausibility.h"

#include "core/base/ClockText.h"
#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/family/FamilyKinds.h"
#include "core/files/DataFileFormats.h"
#include "core/model/BlankRecords.h"
#include "core/model/RecordTable.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace vrt {

namespace {

// Loads no test reaches: a whole number read as a single is far smaller than the first, a single
// read as a whole number (1.0 is 1065353216) far larger than the second.
constexpr double SmallestLoad = 1e-30;
constexpr double LargestLoad = 1e7;
// The fewest odd loads that tell a layout of whole numbers from one of singles.
constexpr int FewestOddLoads = 3;

// A field of blanks or NULs: a row past the readings, or a field the writer left empty.
template <int N> bool isEmptyField(const FixedText<N>& field) {
    return std::all_of(field.bytes.begin(), field.bytes.end(),
                       [](char c) { return c == ' ' || c == '\0'; });
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "hh:mm" as the clock texts are read: up to two digits either side of the colon.
bool isClockText(std::string_view text) {
    // Read byte by byte in place: a five-byte field of every record, twice an open. The hours
    // are the digits before the colon, the minutes every byte after it, which are digits too.
    std::size_t colon = 0;
    while (colon < text.size() && isDigit(text[colon])) ++colon;
    if (colon > 2 || colon == text.size() || text[colon] != ':') return false;
    std::size_t end = colon + 1;
    while (end < text.size() && isDigit(text[end])) ++end;
    const std::size_t minutes = end - colon - 1;
    return end == text.size() && minutes <= 2 && colon + minutes > 0;
}

// The time of a reading: a clock text, or the mark of a level's first row.
bool isReadingTime(const FixedText<5>& time) {
    // A clock of five bytes is one as it stands (trimming leaves it whole).
    if (plainClockMinutes(std::string_view(time.bytes.data(), time.bytes.size()))) return true;
    return looksLikeReadingTime(time.trimmedBytes());
}

// The whole number `value` holds, when it is one.
std::optional<int> wholeNumber(std::optional<double> value) {
    if (!value || !std::isfinite(*value) || *value != std::trunc(*value)) return std::nullopt;
    return toInt32(*value);
}

// The test categories there are: plate 0 to single-cycle horizontal 7.
bool isCategory(int value) {
    return value >= TestType::Plate && value <= TestType::HorizontalSingleCycle;
}

} // namespace

bool looksLikeReadingTime(std::string_view trimmed) {
    return trimmed == LevelStartMark || isClockText(trimmed);
}

bool looksLikeLoad(float load) {
    const double magnitude = std::fabs(double(load));
    return std::isfinite(magnitude) && magnitude >= SmallestLoad && magnitude <= LargestLoad;
}

bool LayoutSigns::plainlyForeign() const {
    return marksAgainst > marksFor || (loadsAgainst > loadsFor && loadsAgainst >= FewestOddLoads) ||
           kindAgainst > kindFor;
}

std::optional<bool> LayoutSigns::inPairs() const {
    if (pairedReadings + singleReadings < 2) return std::nullopt;
    return pairedReadings > singleReadings;
}

int LayoutSigns::margin() const {
    return marksFor - marksAgainst + loadsFor - loadsAgainst + kindFor - kindAgainst;
}

LayoutSigns countLayoutSigns(const RowTable& rows, int records, qint64 droppedBytes,
                             ReadingRecords readings) {
    const bool oldPairs = readings == ReadingRecords::OldHorizontalPairs;
    LayoutSigns signs;
    records = std::clamp(records, 0, RowTable::RowCount);
    const auto marks = [&signs](bool sign) { signs.mark(sign); };
    const auto loads = [&signs](bool sign) { signs.load(sign); };

    // One pass over the rows judges the three columns, each up to its own end mark. Every row
    // before the readings' end mark is a reading: a blank time there is a sign against. A record
    // that holds nothing (a zeroed or erased block) is a sign of damage, not of another layout: it
    // counts neither way, and the open names it. Raw readings and load-settlement rows may be
    // missing from a file: only what is there counts.
    // The elapsed minutes are whole numbers nearly always: their digits alone are a number.
    const auto digits = [](std::string_view text) {
        return !text.empty() &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // The end marks are as wide as their fields: a field holds one when its bytes are the mark's.
    const auto marked = [](const FixedText<5>& field, const char* mark) {
        return std::memcmp(field.bytes.data(), mark, 5) == 0;
    };
    bool readingsOn = true, rawOn = true, lsOn = true;
    int pairedTo = 0; // the record after the last pair counted
    for (int r = 0; r < records && (readingsOn || rawOn || lsOn); ++r) {
        const RecordRow& row = rows[r];
        if (readingsOn && marked(row.Time, ReadingEndMark)) readingsOn = false;
        // The second record of a 267-byte pair: its time and load are not read.
        if (readingsOn && !(oldPairs && r % 2 == 1)) {
            const bool blank = isBlankRecord(row);
            bool clock = false; // the time is a clock text
            if (!(blank && !isMisreadLoad(row.Values[Value::Load]))) {
                const bool reading = isReadingTime(row.Time);
                clock = reading && !marked(row.Time, LevelStartMark);
                marks(reading);
                if (reading && row.Values[Value::Load] != 0)
                    loads(looksLikeLoad(row.Values[Value::Load]));
            }
            // The horizontal pairs: two records of one clock time. (The record after a pair
            // cannot be the end mark: its time would be the mark's, which ends the readings.)
            if (!blank && r >= pairedTo && !oldPairs) {
                const FixedText<5>& next = rows[std::min(r + 1, records - 1)].Time;
                if (clock && r + 1 < records &&
                    std::memcmp(row.Time.bytes.data(), next.bytes.data(), 5) == 0) {
                    signs.pairedReadings += 2;
                    pairedTo = r + 2;
                } else if (++signs.singleReadings >= 2 &&
                           signs.pairedReadings + (records - r - 1) <= signs.singleReadings) {
                    // The records left cannot pair more than are single: a file of single
                    // readings is told in half its records.
                    pairedTo = records;
                }
            }
        }
        if (rawOn && marked(row.RawTime, ReadingEndMark)) {
            rawOn = false;
            marks(true);
        }
        if (rawOn && !isEmptyField(row.RawTime)) marks(isReadingTime(row.RawTime));
        if (lsOn && marked(row.LsTime, LsEndMark)) {
            lsOn = false;
            marks(true);
        }
        if (lsOn && !isEmptyField(row.LsTime)) {
            const std::string_view text = row.LsTime.trimmedBytes();
            marks(digits(text) || toNumber(text).has_value());
        }
    }
    // The readings' end mark is a sign for, its absence against.
    marks(!readingsOn);

    // Header items the program only ever writes as numbers.
    const auto headerNumber = [&](ItemPlace place) {
        if (place.row >= records) return;
        const QByteArrayView text = headerTrimmedBytes(rows, place.row, place.field);
        if (!text.isEmpty())
            marks(toNumber(std::string_view(text.data(), std::size_t(text.size()))).has_value());
    };
    headerNumber(placeOf(HeaderItem::StandardCode));
    headerNumber(placeOf(HeaderItem::TestCategory));
    for (int gauge = 0; gauge < 12; ++gauge) headerNumber(gaugeInUseItem(gauge));

    marks(droppedBytes == 0);
    return signs;
}

void countFamilySigns(LayoutSigns& signs, const RowTable& rows, int records, DataFileKind ownFile) {
    records = std::clamp(records, 0, RowTable::RowCount);
    const auto inHeader = [&](HeaderItem item) { return placeOf(item).row < records; };
    const auto named = [&](int category) {
        const FamilyRecords& records = familyOf(familyOfCategory(category)).records;
        // A category whose tests the vertical files hold as well is no sign against them.
        if (ownFile == DataFileKind::Other && category == records.categoryAlsoInVerticalFiles)
            return;
        signs.kind(records.ownDataFile == ownFile);
    };
    // The category a new test of a catalogued standard stores, whatever its family, names one only
    // beside the code it goes with: where the file lost the code (cut before it, or a block of
    // zeros took it), it is no sign against a family's own file, which holds it too (a
    // self-balanced file whose code a crashed copy lost was read as another kind's).
    const ItemPlace codePlace = placeOf(HeaderItem::StandardCode);
    const QByteArrayView codeBytes =
        codePlace.row < records ? headerBytes(rows, codePlace) : QByteArrayView();
    const bool codeLost =
        codeBytes.isEmpty() ||
        isErasedField(std::string_view(codeBytes.data(), std::size_t(codeBytes.size())));
    if (inHeader(HeaderItem::TestCategory))
        if (const auto category = wholeNumber(headerNumber(rows, HeaderItem::TestCategory));
            category && isCategory(*category) &&
            !(codeLost && *category == NewTestCatalogueCategory && ownFile != DataFileKind::Other))
            named(*category);
    // The code, or the code of the standard's name where the code is no number, as the readers
    // take it; a custom code's category is the one stored, counted above.
    std::optional<int> code;
    if (inHeader(HeaderItem::StandardCode))
        code = wholeNumber(headerNumber(rows, HeaderItem::StandardCode));
    if (!code && inHeader(HeaderItem::StandardName))
        code = StandardCodeFromName(headerText(rows, HeaderItem::StandardName));
    if (code && *code > 0 && !isCustomStandard(*code) && factsOf(*code).code == *code)
        named(factsOf(*code).testType);
    if (ownFile != DataFileKind::Horizontal && signs.inPairs().value_or(false)) signs.kind(false);
}

LayoutSigns countRecordSigns(const RowTable& rows, int records, qint64 droppedBytes,
                             DataFileKind ownFile, ReadingRecords readings) {
    LayoutSigns signs = countLayoutSigns(rows, records, droppedBytes, readings);
    countFamilySigns(signs, rows, records, ownFile);
    return signs;
}

std::optional<bool> readingsInPairs(const RowTable& rows, int records) {
    // Counted in the one pass of the layout signs, which every open takes.
    return countLayoutSigns(rows, records, 0).inPairs();
}

std::optional<bool> oldPairsLieSingle(const RowTable& rows, int records) {
    records = std::clamp(records, 0, RowTable::RowCount);
    // The fewest level starts in first records that tell another file's: a row or two timed
    // "--:--" by hand stay a horizontal file's.
    constexpr int FewestFirstStarts = 2;
    int pairs = 0, firstStarts = 0, starts = 0;
    for (int r = 0; r + 1 < records; r += 2) {
        const FixedText<5>& first = rows[r].Time;
        const FixedText<5>& second = rows[r + 1].Time;
        if (second.is(ReadingEndMark)) break;
        // Single records end at a mark in any record: here, where the rows go on.
        if (first.is(ReadingEndMark)) return true;
        ++pairs;
        // A level start in the first record of the file is another file's record, which the
        // open passes over and names.
        if (r > 0 && first.is(LevelStartMark)) {
            ++firstStarts;
            ++starts;
        }
        if (second.is(LevelStartMark)) ++starts;
    }
    if (pairs == 0) return std::nullopt;
    return firstStarts >= FewestFirstStarts && 4 * firstStarts >= starts;
}

bool pairsBehindAReplacedRecord(const RowTable& rows, int records) {
    if (records < 6 || headerText(rows, horizontalPairRowsItem()) == u"1") return false;
    const auto sameTime = [&rows](int a, int b) {
        return rows[a].Time.bytes == rows[b].Time.bytes;
    };
    if (sameTime(0, 1) || sameTime(1, 2) || !sameTime(2, 3)) return false;
    return readingsInPairs(rows, records).value_or(false);
}

bool singleReadingsBehindAPairMark(const RowTable& rows, int records) {
    if (records < 4 || headerText(rows, horizontalPairRowsItem()) != u"1") return false;
    const int end = rows.findReadingEnd(std::clamp(records, 0, RowTable::RowCount));
    // From the second record on: the first is the one judged. Pairs fall in step after one
    // record, a level start or a time that is no clock time.
    int paired = 0, single = 0;
    for (int r = 1; r < end;) {
        const FixedText<5>& time = rows[r].Time;
        if (isBlankRecord(rows[r]) || !isClockText(time.trimmedBytes())) {
            ++r;
        } else if (r + 1 < end && time.bytes == rows[r + 1].Time.bytes) {
            paired += 2;
            r += 2;
        } else {
            ++single;
            ++r;
        }
    }
    return single >= 2 && single > paired;
}

bool firstPairBroken(const RowTable& rows, int records) {
    if (records < 2 || headerText(rows, horizontalPairRowsItem()) != u"1" || isBlankRecord(rows[1]))
        return false;
    const float first = rows[0].Values[Value::Load], partner = rows[1].Values[Value::Load];
    return isBlankRecord(rows[0]) || std::memcmp(&first, &partner, sizeof first) != 0;
}

std::unique_ptr<RowTable> rowsOfRecords(const QByteArray& bytes, int recordSize, int records) {
    auto rows = std::make_unique<RowTable>();
    const qsizetype whole = std::min<qsizetype>(RowTable::RowCount, bytes.size() / recordSize);
    records = std::clamp(records, 0, static_cast<int>(whole));
    for (int r = 0; r < records; ++r) {
        const char* in = bytes.constData() + qsizetype(r) * recordSize;
        (*rows)[r] = recordSize == RecordRow::DiskSize
                         ? RecordRow::unpack(in)
                         : RecordRowOld::unpack(in, OldLayout::Vmk).toRecordRow();
    }
    return rows;
}

QString foreignLayoutText(const QString& path, const DataFileFormat& format) {
    return foreignLayoutText(path, format.extension, format.recordSize);
}

QString foreignLayoutText(const QString& path, QStringView extension, int recordSize) {
    return QStringLiteral(
               "文件 %1 的记录不像 %2 格式的记录（每条 %3 字节）：已按 %2 "
               "格式读出，数据可能不对。请检查文件是否完好、扩展名是否与文件的类型相符。")
        .arg(path, extension.toString(), QString::number(recordSize));
}

} // namespace vrt

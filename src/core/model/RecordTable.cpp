// The record table, its end marks and the one convention for header items.
#include "core/model/RecordTable.h"
#include "core/model/StoredTest.h"

#include "core/base/VbNumber.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <type_traits>

namespace vrt {

// The row of an empty table, made once: building every table from it costs one copy a row.
const RecordRow& RowTable::emptyRow() {
    // The marks are set inside the static's initialiser, so no caller sees the row without them,
    // and the returned reference stays valid while the program runs. The rows a table has not
    // written read as this one, so a mark left out here would be missing from them.
    static const RecordRow row = [] {
        RecordRow r;
        r.Time.setAscii(ReadingEndMark);
        r.RawTime.setAscii(ReadingEndMark);
        r.LsTime.setAscii(LsEndMark);
        return r;
    }();
    return row;
}

void RowTable::reset() {
    rows_.reset();
}

void RowTable::clearMarks() {
    // The rows past those written hold the marks already.
    for (RecordRow& r : rows_.written()) {
        // These must stay the same marks as in emptyRow(): the rows not visited here show the ones
        // from there, and the find functions treat both alike.
        r.Time.setAscii(ReadingEndMark);
        r.RawTime.setAscii(ReadingEndMark);
        r.LsTime.setAscii(LsEndMark);
    }
}

namespace {

// The end marks are as wide as their fields, without blanks or NULs: a field holds one when
// its bytes are the mark's (FixedText::is), compared without looking at the mark again a row.
template <typename Member>
int findMark(std::span<const RecordRow> rows, Member member, const char* mark, int limit) {
    // Only the search is clipped to the table, not the result: with limit 4000 and no mark found,
    // rows 0 to 3300 are searched and 4000 comes back. A limit of 0 or less searches nothing and
    // is returned as it is.
    const int end = std::min<int>(limit, RowTable::RowCount);
    using Text = std::remove_cvref_t<decltype(RowTable::emptyRow().*member)>;
    // The comparison below covers the whole field width, so a mark shorter than its field would
    // have to match the padding too. A change of mark or field width stops the build here.
    static_assert(std::string_view(ReadingEndMark).size() == Text::width &&
                  std::string_view(LsEndMark).size() == Text::width);
    Text wanted;
    wanted.setAscii(mark);
    // With 200 rows written and limit 3301, held is 200: rows 0 to 199 are compared, and if none
    // matches, row 200 is the first empty row and is the answer. With limit 150, held equals end
    // and 150 is returned as "none".
    const int held = std::min(end, static_cast<int>(rows.size()));
    for (int i = 0; i < held; ++i)
        if (std::memcmp((rows[i].*member).bytes.data(), wanted.bytes.data(), Text::width) == 0)
            return i;
    // The rows past those held are the empty one.
    return held < end && (RowTable::emptyRow().*member).is(mark) ? held : limit;
}

} // namespace

int RowTable::findReadingEnd(int limit) const {
    return findMark(rows_.written(), &RecordRow::Time, ReadingEndMark, limit);
}
int RowTable::findRawEnd(int limit) const {
    return findMark(rows_.written(), &RecordRow::RawTime, ReadingEndMark, limit);
}
int RowTable::findLsEnd(int limit) const {
    return findMark(rows_.written(), &RecordRow::LsTime, LsEndMark, limit);
}

// The view points into the row and owns nothing, so a caller that keeps the bytes past a change to
// the table must copy them. A row outside the table throws from operator[].
QByteArrayView headerBytes(const RowTable& table, int row, Field field) {
    const RecordRow& r = table[row];
    switch (field) {
    case Field::A:
        return r.ItemA.view();
    case Field::B:
        return r.ItemB.view();
    case Field::C:
        return r.ItemC.view();
    case Field::D:
        return r.ItemD.view();
    case Field::E:
        return r.ItemE.view();
    }
    // Reached only by a value that is none of the five fields; it reads as an empty item.
    return {};
}

QByteArrayView headerTrimmedBytes(const RowTable& table, int row, Field field) {
    QByteArrayView bytes = headerBytes(table, row, field);
    // The cut at the NUL comes before the blanks are stripped: "93 " followed by NULs becomes "93
    // " and then "93". In the other order the NULs would shield the blank behind the number. A
    // field of blanks alone ends up empty.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) bytes = bytes.first(nul);
    while (!bytes.isEmpty() && bytes.front() == ' ') bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && bytes.back() == ' ') bytes.chop(1);
    return bytes;
}

QString headerText(const RowTable& table, int row, Field field) {
    return cleanText(headerBytes(table, row, field));
}

namespace {

// Runs `put` on field `field` of a row (the fields are of two widths).
template <typename Put> void onField(RecordRow& r, Field field, Put put) {
    // The fields differ in type, so `put` must be generic, and it gets the field itself by
    // reference so that it can write to it. A value outside the five fields writes nothing.
    switch (field) {
    case Field::A:
        return put(r.ItemA);
    case Field::B:
        return put(r.ItemB);
    case Field::C:
        return put(r.ItemC);
    case Field::D:
        return put(r.ItemD);
    case Field::E:
        return put(r.ItemE);
    }
}

} // namespace

void setHeaderText(RowTable& table, int row, Field field, QStringView text) {
    onField(table[row], field, [text](auto& f) { f.setText(text); });
}

void setHeaderNumber(RowTable& table, int row, Field field, double value) {
    // A value that survives the trip through float is written with single precision: 1.8f widened
    // to double is 1.7999999523162842 and still gives "1.8". The double 1.8 does not survive it
    // and goes through doubleText.
    const float single = static_cast<float>(value);
    setHeaderText(table, row, field,
                  static_cast<double>(single) == value ? singleText(single) : doubleText(value));
}

std::optional<double> headerNumber(const RowTable& table, int row, Field field) {
    // Up to the first NUL, as its text is read: "93" followed by NULs is the code 93.
    return fieldNumber(headerBytes(table, row, field));
}

void setHeaderTextKeepingPadding(RowTable& table, int row, Field field, QStringView text) {
    onField(table[row], field, [text](auto& f) { f.setTextKeepingPadding(text); });
}

// Both a missing number and one that does not fit 32 bits give 0, so a caller that must tell these
// from a stored zero needs headerNumber.
int headerInt(const RowTable& table, int row, Field field) {
    return toInt32(headerNumber(table, row, field).value_or(0)).value_or(0);
}

namespace {

// The flag marks items where a stored zero counts as missing too. The size must follow the list:
// too many entries do not compile, but too few leave trailing entries with a null text, which the
// loops below would still visit.
constexpr std::array<HeaderDefault, 54> kDefaults{{
    {placeOf(HeaderItem::SpareNumber1), "1", false},
    {placeOf(HeaderItem::SpareNumber2), "1", false},
    {placeOf(HeaderItem::SpareNumber3), "1", false},
    {placeOf(HeaderItem::PlateArea), "1", false},
    {placeOf(HeaderItem::JackCount), "1", false},
    {placeOf(HeaderItem::SensorKind), "1", false},
    {placeOf(HeaderItem::PressureMode), "1", false},
    {placeOf(HeaderItem::RegressionSlope), "1", false},
    {placeOf(HeaderItem::TestCategory), "1", false},
    {placeOf(HeaderItem::TendonModulus), "1", true},
    {placeOf(HeaderItem::TendonArea), "1", true},
    {gaugeInUseItem(0), "1", false},
    {gaugeInUseItem(1), "1", false},
    {gaugeInUseItem(2), "1", false},
    {gaugeInUseItem(3), "1", false},
    {gaugeInUseItem(4), "1", false},
    {gaugeInUseItem(5), "1", false},
    {gaugeInUseItem(6), "1", false},
    {gaugeInUseItem(7), "1", false},
    {gaugeInUseItem(8), "1", false},
    {gaugeInUseItem(9), "1", false},
    {gaugeInUseItem(10), "1", false},
    {gaugeInUseItem(11), "1", false},
    {placeOf(HeaderItem::RawCopySensorKind), "1", false},
    {placeOf(HeaderItem::RawCopyJackCount), "1", true},
    {placeOf(HeaderItem::TransferredPlateArea), "1", false},
    {placeOf(HeaderItem::MaxTestLoad), "0", false},
    {placeOf(HeaderItem::RegressionIntercept), "0", false},
    {loadCoefficientItem(0), "0", false},
    {loadCoefficientItem(1), "0", false},
    {loadCoefficientItem(2), "0", false},
    {loadCoefficientItem(3), "0", false},
    {loadCoefficientItem(4), "0", false},
    {loadCoefficientItem(5), "0", false},
    {loadCoefficientItem(6), "0", false},
    {loadCoefficientItem(7), "0", false},
    {placeOf(HeaderItem::DrawWireInUse), "0", false},
    {placeOf(HeaderItem::LoadAxisStep), "0", false},
    {placeOf(HeaderItem::SettlementAxisStep), "0", false},
    {placeOf(HeaderItem::LsGeneratorMode), "0", false},
    {placeOf(HeaderItem::TendonFreeLength), "0", false},
    {placeOf(HeaderItem::StandardCode), "0", false},
    {placeOf(HeaderItem::SensorRange), "80", false},
    {placeOf(HeaderItem::SensorSensitivity), "1.8", false},
    {placeOf(HeaderItem::RatedJackPressure), "63", false},
    {placeOf(HeaderItem::RatedJackOutput), "5000", false},
    // The load and displacement of the four curve marks.
    {markLoadItem(0), "0", false},
    {markDisplacementItem(0), "0", false},
    {markLoadItem(1), "0", false},
    {markDisplacementItem(1), "0", false},
    {markLoadItem(2), "0", false},
    {markDisplacementItem(2), "0", false},
    {markLoadItem(3), "0", false},
    {markDisplacementItem(3), "0", false},
}};

} // namespace

std::optional<HeaderDefault> headerDefault(int row, Field field) {
    for (const HeaderDefault& d : kDefaults)
        if (d.place == ItemPlace{row, field}) return d;
    return std::nullopt;
}

double ensureHeaderNumber(RowTable& table, int row, Field field, QStringView defaultText,
                          bool alsoWhenZero) {
    // With default "1", a blank item becomes "1" and returns 1; an item holding "0" does so only
    // with alsoWhenZero. A number that is accepted leaves the field's bytes untouched.
    const auto value = headerNumber(table, row, field);
    if (value && !(alsoWhenZero && *value == 0)) return *value;
    setHeaderText(table, row, field, defaultText);
    return toNumber(defaultText).value_or(0);
}

double ensureHeaderNumber(RowTable& table, int row, Field field) {
    const auto d = headerDefault(row, field);
    // An item without a default is only read: 0 is returned for a text that is no number, and the
    // table stays unchanged.
    if (!d) return headerNumber(table, row, field).value_or(0);
    return ensureHeaderNumber(table, row, field, QString::fromLatin1(d->text), d->alsoWhenZero);
}

void applyHeaderDefaults(RowTable& table) {
    // A second run changes nothing, since each listed item then holds a number, and those that
    // refuse zero have the default "1".
    for (const HeaderDefault& d : kDefaults)
        ensureHeaderNumber(table, d.place, QString::fromLatin1(d.text), d.alsoWhenZero);
}

void resetStagingRows(StagingRows& rows) {
    for (RecordRowOld& r : rows) {
        // The whole row is replaced first, header items included, unlike in clearMarks(); the
        // marks must follow, or this assignment would wipe them.
        r = RecordRowOld{};
        r.Time.setAscii(ReadingEndMark);
        r.RawTime.setAscii(ReadingEndMark);
        r.LsTime.setAscii(LsEndMark);
    }
}

} // namespace vrt

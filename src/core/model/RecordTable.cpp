// The record table, its end marks and the one convention for header items.
#include "core/model/RecordTable.h"

#include "core/base/VbNumber.h"

#include <algorithm>
#include <array>

namespace vrt {

RowTable::RowTable() : rows_(RowCount) {
    reset();
}

void RowTable::reset() {
    std::fill(rows_.begin(), rows_.end(), RecordRow{});
    clearMarks();
}

void RowTable::clearMarks() {
    for (RecordRow& r : rows_) {
        r.Time.setAscii(ReadingEndMark);
        r.RawTime.setAscii(ReadingEndMark);
        r.LsTime.setAscii(LsEndMark);
    }
}

namespace {

template <typename Member>
int findMark(const std::vector<RecordRow>& rows, Member member, const char* mark, int limit) {
    const int end = std::min<int>(limit, static_cast<int>(rows.size()));
    for (int i = 0; i < end; ++i)
        if ((rows[i].*member).is(mark)) return i;
    return limit;
}

} // namespace

int RowTable::findReadingEnd(int limit) const {
    return findMark(rows_, &RecordRow::Time, ReadingEndMark, limit);
}
int RowTable::findRawEnd(int limit) const {
    return findMark(rows_, &RecordRow::RawTime, ReadingEndMark, limit);
}
int RowTable::findLsEnd(int limit) const {
    return findMark(rows_, &RecordRow::LsTime, LsEndMark, limit);
}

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
    return {};
}

QString headerText(const RowTable& table, int row, Field field) {
    return cleanText(headerBytes(table, row, field));
}

void setHeaderText(RowTable& table, int row, Field field, QStringView text) {
    RecordRow& r = table[row];
    switch (field) {
    case Field::A:
        r.ItemA.setText(text);
        break;
    case Field::B:
        r.ItemB.setText(text);
        break;
    case Field::C:
        r.ItemC.setText(text);
        break;
    case Field::D:
        r.ItemD.setText(text);
        break;
    case Field::E:
        r.ItemE.setText(text);
        break;
    }
}

void setHeaderNumber(RowTable& table, int row, Field field, double value) {
    const float single = static_cast<float>(value);
    setHeaderText(table, row, field,
                  static_cast<double>(single) == value ? singleText(single) : doubleText(value));
}

std::optional<double> headerNumber(const RowTable& table, int row, Field field) {
    // The whole field counts: a NUL inside it makes the item no number.
    const QByteArrayView bytes = headerBytes(table, row, field);
    return toNumber(std::string_view(bytes.data(), bytes.size()));
}

int headerInt(const RowTable& table, int row, Field field) {
    return toInt32(headerNumber(table, row, field).value_or(0)).value_or(0);
}

namespace {

constexpr std::array<HeaderDefault, 54> kDefaults{{
    {0, Field::B, "1", false},
    {1, Field::B, "1", false},
    {2, Field::B, "1", false},
    {3, Field::B, "1", false},
    {6, Field::A, "1", false},
    {12, Field::C, "1", false},
    {13, Field::C, "1", false},
    {16, Field::C, "1", false},
    {36, Field::A, "1", false},
    {69, Field::A, "1", true},
    {70, Field::A, "1", true},
    {31, Field::A, "1", false},
    {32, Field::A, "1", false},
    {33, Field::A, "1", false},
    {34, Field::A, "1", false},
    {21, Field::B, "1", false},
    {22, Field::B, "1", false},
    {23, Field::B, "1", false},
    {24, Field::B, "1", false},
    {25, Field::B, "1", false},
    {26, Field::B, "1", false},
    {27, Field::B, "1", false},
    {28, Field::B, "1", false},
    {9, Field::E, "1", false},
    {10, Field::E, "1", true},
    {11, Field::E, "1", false},
    {7, Field::B, "0", false},
    {15, Field::C, "0", false},
    {14, Field::E, "0", false},
    {15, Field::E, "0", false},
    {16, Field::E, "0", false},
    {17, Field::E, "0", false},
    {18, Field::E, "0", false},
    {19, Field::E, "0", false},
    {20, Field::E, "0", false},
    {21, Field::E, "0", false},
    {35, Field::A, "0", false},
    {38, Field::C, "0", false},
    {39, Field::C, "0", false},
    {66, Field::C, "0", false},
    {68, Field::A, "0", false},
    {69, Field::C, "0", false},
    {10, Field::C, "80", false},
    {11, Field::C, "1.8", false},
    {14, Field::A, "63", false},
    {15, Field::A, "5000", false},
    // The four curve marks: load and displacement of mark k in rows 50 + 3k and 51 + 3k.
    {50, Field::C, "0", false},
    {51, Field::C, "0", false},
    {53, Field::C, "0", false},
    {54, Field::C, "0", false},
    {56, Field::C, "0", false},
    {57, Field::C, "0", false},
    {59, Field::C, "0", false},
    {60, Field::C, "0", false},
}};

} // namespace

std::optional<HeaderDefault> headerDefault(int row, Field field) {
    for (const HeaderDefault& d : kDefaults)
        if (d.row == row && d.field == field) return d;
    return std::nullopt;
}

double ensureHeaderNumber(RowTable& table, int row, Field field, QStringView defaultText,
                          bool alsoWhenZero) {
    const auto value = headerNumber(table, row, field);
    if (value && !(alsoWhenZero && *value == 0)) return *value;
    setHeaderText(table, row, field, defaultText);
    return toNumber(defaultText).value_or(0);
}

double ensureHeaderNumber(RowTable& table, int row, Field field) {
    const auto d = headerDefault(row, field);
    if (!d) return headerNumber(table, row, field).value_or(0);
    return ensureHeaderNumber(table, row, field, QString::fromLatin1(d->text), d->alsoWhenZero);
}

void applyHeaderDefaults(RowTable& table) {
    for (const HeaderDefault& d : kDefaults)
        ensureHeaderNumber(table, d.row, d.field, QString::fromLatin1(d.text), d.alsoWhenZero);
}

} // namespace vrt

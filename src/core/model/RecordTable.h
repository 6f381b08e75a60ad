// The 3301-row table that holds an open test: readings, load-settlement rows, raw readings
// and the header items side by side, with their end marks.
#pragma once

#include "core/model/Field.h"
#include "core/model/HeaderItems.h"
#include "core/model/LazyRows.h"
#include "core/model/RecordRow.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace vrt {

inline constexpr const char* ReadingEndMark = "11111";
inline constexpr const char* LsEndMark = "99999";
inline constexpr const char* LevelStartMark = "--:--";

class RowTable {
public:
    static constexpr int RowCount = 3301; // rows 0 to 3300

    // The empty table. It takes no memory until a row is written: a session holds tables (the
    // compared file's, the undo steps') that most tests never fill.
    RowTable() = default;

    // Checked access: a row outside 0..3300 throws std::out_of_range.
    RecordRow& operator[](int row) { return rows_[static_cast<std::size_t>(row)]; }
    const RecordRow& operator[](int row) const { return rows_[static_cast<std::size_t>(row)]; }
    static bool isRow(int row) { return row >= 0 && row < RowCount; }

    // Every row made afresh, row r as `rowOf(r)` gives it, each written once (a reader fills
    // the whole table so).
    template <class RowOf> void assignRows(RowOf&& rowOf) {
        rows_.assign([&rowOf](std::size_t row) { return rowOf(static_cast<int>(row)); });
    }

    // The empty table: every row "11111" in Time and RawTime, "99999" in LsTime, all else
    // blank and zero.
    void reset();
    // Only the end marks on every row; the header items stay.
    void clearMarks();

    // Index of the first row whose Time (RawTime, LsTime) holds the end mark, searching rows
    // 0 to limit - 1; `limit` when there is none.
    int findReadingEnd(int limit = RowCount) const;
    int findRawEnd(int limit = RowCount) const;
    int findLsEnd(int limit = RowCount) const;

    // Row by row: a table never written equals one whose rows are all empty.
    bool operator==(const RowTable&) const = default;

    // The row of an empty table: every end mark, all else blank and zero.
    static const RecordRow& emptyRow();

private:
    LazyRows<RecordRow, RowCount, &RowTable::emptyRow> rows_;
};

// Header item r X: the trimmed clean text of field X of row r.
QString headerText(const RowTable& table, int row, Field field);
// Stores text left-aligned, padded with blanks, cut at the field width on a whole character.
void setHeaderText(RowTable& table, int row, Field field, QStringView text);
// Stores a number as its shortest decimal text ("63", "1.8", "5000").
void setHeaderNumber(RowTable& table, int row, Field field, double value);
// Stores text as setHeaderText does, unless the item holds it already but for its padding: an
// item nobody changed keeps the bytes it was read with (a writer's NUL padding included).
void setHeaderTextKeepingPadding(RowTable& table, int row, Field field, QStringView text);
// The value of a header item holding a number before its first NUL (blanks around it allowed),
// or nothing.
std::optional<double> headerNumber(const RowTable& table, int row, Field field);
// The value of a header item as a whole number (halves to even), 0 when it holds none.
int headerInt(const RowTable& table, int row, Field field);
// The raw bytes of a header field (for the stray-character check).
QByteArrayView headerBytes(const RowTable& table, int row, Field field);
// The bytes of a header field before its first NUL, without the blanks around them (tabs and
// other spaces stay).
QByteArrayView headerTrimmedBytes(const RowTable& table, int row, Field field);

// The default of a numeric header item, when it has one.
struct HeaderDefault {
    ItemPlace place;
    const char* text;
    bool alsoWhenZero;
};
std::optional<HeaderDefault> headerDefault(int row, Field field);

// The value of a numeric item; a text that is not a number (or zero, where the item says so)
// is replaced by the item's default, written back, and the default returned.
double ensureHeaderNumber(RowTable& table, int row, Field field);
// The same with an explicit default text, for items whose default depends on the caller.
double ensureHeaderNumber(RowTable& table, int row, Field field, QStringView defaultText,
                          bool alsoWhenZero = false);

// The same by place and by name (core/model/HeaderItems.h).
inline QString headerText(const RowTable& table, ItemPlace place) {
    return headerText(table, place.row, place.field);
}
inline QString headerText(const RowTable& table, HeaderItem item) {
    return headerText(table, placeOf(item));
}
inline void setHeaderText(RowTable& table, ItemPlace place, QStringView text) {
    setHeaderText(table, place.row, place.field, text);
}
inline void setHeaderText(RowTable& table, HeaderItem item, QStringView text) {
    setHeaderText(table, placeOf(item), text);
}
inline void setHeaderNumber(RowTable& table, ItemPlace place, double value) {
    setHeaderNumber(table, place.row, place.field, value);
}
inline void setHeaderNumber(RowTable& table, HeaderItem item, double value) {
    setHeaderNumber(table, placeOf(item), value);
}
inline void setHeaderTextKeepingPadding(RowTable& table, ItemPlace place, QStringView text) {
    setHeaderTextKeepingPadding(table, place.row, place.field, text);
}
inline void setHeaderTextKeepingPadding(RowTable& table, HeaderItem item, QStringView text) {
    setHeaderTextKeepingPadding(table, placeOf(item), text);
}
inline std::optional<double> headerNumber(const RowTable& table, ItemPlace place) {
    return headerNumber(table, place.row, place.field);
}
inline std::optional<double> headerNumber(const RowTable& table, HeaderItem item) {
    return headerNumber(table, placeOf(item));
}
inline int headerInt(const RowTable& table, ItemPlace place) {
    return headerInt(table, place.row, place.field);
}
inline int headerInt(const RowTable& table, HeaderItem item) {
    return headerInt(table, placeOf(item));
}
inline QByteArrayView headerBytes(const RowTable& table, ItemPlace place) {
    return headerBytes(table, place.row, place.field);
}
inline QByteArrayView headerBytes(const RowTable& table, HeaderItem item) {
    return headerBytes(table, placeOf(item));
}
inline QByteArrayView headerTrimmedBytes(const RowTable& table, ItemPlace place) {
    return headerTrimmedBytes(table, place.row, place.field);
}
inline QByteArrayView headerTrimmedBytes(const RowTable& table, HeaderItem item) {
    return headerTrimmedBytes(table, placeOf(item));
}
inline std::optional<HeaderDefault> headerDefault(ItemPlace place) {
    return headerDefault(place.row, place.field);
}
inline std::optional<HeaderDefault> headerDefault(HeaderItem item) {
    return headerDefault(placeOf(item));
}
inline double ensureHeaderNumber(RowTable& table, ItemPlace place) {
    return ensureHeaderNumber(table, place.row, place.field);
}
inline double ensureHeaderNumber(RowTable& table, HeaderItem item) {
    return ensureHeaderNumber(table, placeOf(item));
}
inline double ensureHeaderNumber(RowTable& table, ItemPlace place, QStringView defaultText,
                                 bool alsoWhenZero = false) {
    return ensureHeaderNumber(table, place.row, place.field, defaultText, alsoWhenZero);
}
inline double ensureHeaderNumber(RowTable& table, HeaderItem item, QStringView defaultText,
                                 bool alsoWhenZero = false) {
    return ensureHeaderNumber(table, placeOf(item), defaultText, alsoWhenZero);
}

// Applies every numeric default of the header (as a test is loaded or checked), the four
// curve marks' loads and displacements included.
void applyHeaderDefaults(RowTable& table);

} // namespace vrt

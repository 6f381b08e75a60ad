// Column widths and the type size at which a table holds its numbers, times and units whole:
// where the margins leave a table too narrow for them, its columns that hold them take the width
// they need from its text columns, its type gets smaller, and last it grows to the printable width.
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace vrt {

// The width of `text` in twips at `points` in the widest face a word processor sets in place of
// 宋体 (DejaVu Sans, whose digits take 0.64 em where 宋体's take half of one), rounded up.
double substituteTextWidth(const QString& text, double points);

// The space a word processor adds between a Chinese character and a Latin letter or digit
// beside it, in ems (LibreOffice's and Word's default spacing of Asian and Latin text).
inline constexpr double WordAsianLatinSpace = 0.2;

// What LibreOffice keeps of a cell's width besides its margins: a ruled cell's line (half a point)
// on each side where the margin is narrower, and a few twips its positions are rounded by (a
// heading 596 twips wide broke in some cells of 605 less 8 and not in others).
inline constexpr int WordCellRule = 10;
inline constexpr int WordCellSlack = 4;

// The width of one line, in ems, as a word processor without 宋体 sets it: its substitute face
// (substituteTextWidth) and the space it adds where Chinese and Latin characters meet.
double substituteLineEms(const QString& line);
// The same in twips at `points`, rounded up.
double wordLineWidth(const QString& line, double points);
// Whether `line` stands on one line of a table cell `cellWidth` twips wide in that face at the
// smallest size the writers set a cell's text in, its inner margins narrowed to none.
bool wordCellHolds(const QString& line, double cellWidth);

// Whether `text` has a "-" after its first character, as every date and code split into parts
// has (a number's sign stands first): only such a text is measured by its parts.
inline bool dashAfterFirst(QStringView text) {
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i] == u'-') return true;
    return false;
}

// What a column's own cells (not spanning others) ask of its width, in ems of the type size:
// the widest value of their texts (a run of characters without a blank or a Chinese character
// that holds a digit or is a unit such as "(mm)", "--:--") as the report measures it and as a
// word processor's substitute face does, and whether the column holds any text at all.
struct ColumnValues {
    double reportEms = 0;
    double faceEms = 0;
    bool text = false;
    // The narrowest the column may be made, twips: its heading cells of fixed size keep their
    // labels whole down to it.
    double floor = 0;
    // A text that breaks into fewer lines for any width it gains (a file's name, a remark):
    // the room a table leaves once nothing else can be held goes to it.
    bool widens = false;
    // Broken between any of its characters (a name past its tails): each twip it gains shortens
    // it, so that the room a table can spare goes to it first once it has given way.
    bool anyWidth = false;
    // `dateParts`: a date's parts after each "-" count as values of their own ("2026-",
    // "11-", "20"), the last thing a table too narrow for its dates gives up; with `codeParts`
    // so do a code's in a text with Chinese words ("GB50007-", "2011" of "GB50007-2011 平板").
    void add(const QString& cellText, bool dateParts = false, bool codeParts = false);
    // A text kept on one line whole, a file's name: each of its lines counts as one value.
    void addWhole(const QString& cellText);
    // Each Chinese word of a text (breakPlaces) as a value: "慢速维持荷载法" keeps "荷载法".
    void addWords(const QString& cellText);
    // What `other` asks as well.
    void merge(const ColumnValues& other);
};

// The width a column needs at `points` to hold its values on their lines, its cells' inner
// margins included, in the report's layout and in the word processor's.
double columnNeed(const ColumnValues& values, double points);

// Whether every column of `widths` holds its values at `points`.
bool holdsValues(const std::vector<double>& widths, const std::vector<ColumnValues>& values,
                 double points);

struct ValueColumnFit {
    std::vector<double> widths;
    double points = 10.5;
    bool changed = false; // false: the widths and size as given
    // The tier held: 0 for the widths as given or the first, tiers.size() where none is.
    std::size_t tier = 0;
};

// The widths (twips) and size for a table of `widths` at `points` between margins that leave
// `room`: unchanged while every column holds its values; else, at the largest size (in half
// points down to MinimumCellPoints), the columns short of their values widened by what the
// others hold beyond theirs, within the table's width, or else within `room`. When even the
// smallest size does not fit `room`, the next tier is held so, and when not even the last, its
// needs are narrowed in proportion to the room: a table never runs past the margins.
// `tiers` are what to hold, the most first (the caller's order of what gives way: a table's
// heading units, then its file names, words and dates; ReportDocument::holdValues). Fitted to a
// later tier, each column gets back what the earlier tiers ask of it, the last given up first,
// from what the others hold beyond the fitted tier's needs and the room.
ValueColumnFit fitValueColumns(const std::vector<double>& widths,
                               const std::vector<const std::vector<ColumnValues>*>& tiers,
                               double points, double room);

} // namespace vrt

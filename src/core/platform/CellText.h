// How a table cell's text is broken into lines and, in a cell of fixed size, made to fit it:
// wrapped onto the lines the cell has room for, shrunk when those are not enough, cut last.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vrt {

// The inner margins of a cell, left and right together, twips.
inline constexpr double CellPadding = 80;
// The smallest size a table's text is shrunk to, points.
inline constexpr double MinimumCellPoints = 6;

// `text` broken into lines no wider than a cell of `width` twips holds at `points`, as
// breakLine breaks them (between words where that fits, Chinese words included: "自平衡" over
// "试桩工程", never "自平衡试" over "桩工程"); a line break of the text stays one.
QString wrappedCellText(const QString& text, double width, double points = 10.5);

// The height the tables give a line of a cell: 290 twips at 10.5 points, as a row of two lines
// is 580 high. A word processor's line of the size takes no more.
double cellLinePitch(double points);
// The height `lines` lines of a cell need at `points`: their pitch, and at least the lines'
// characters as the report's page centres them in the cell, a line height apart.
double cellLinesHeight(int lines, double points);

struct FittedCellText {
    QString text;         // the lines, a line break between two
    double points = 10.5; // the size they are drawn in
    bool changed = false; // false: the text as given, at the size given
};

// `text` in a cell of `width` by `height` twips, drawn at `points`: unchanged when its lines fit
// the cell's height; else broken into lines at the largest size (in half points, down to
// MinimumCellPoints) whose lines fit; else, at the smallest size, the lines that fit, the last
// one ending in "…".
FittedCellText fitCellText(const QString& text, double width, double height, double points);

// The largest size, in half points from `points` down to MinimumCellPoints, at which each of
// `texts` keeps one line in a cell `width` twips wide: the one size of a table's value cells.
double uniformCellPoints(const QStringList& texts, double width, double points);

// A heading label (or a value of one field, a date) in a cell of fixed size: on its own lines at
// the largest size, in half points from `points` down to MinimumCellPoints, that holds it, or
// broken at its blanks and before "(" where that keeps a larger size ("荷载值" over "(kN)"), or
// also between its Chinese words (breakPlaces) where that keeps a size two points larger ("第一"
// over "循环" in a tall cell, "千斤顶并联" over "台数:"); a date breaks after a "-" only where
// nothing else fits. A word is never broken: "工程名称" never becomes "工程名" over "称". Only a
// label that fits none of these ways is fitted as fitCellText fits any text.
FittedCellText fitLabelText(const QString& text, double width, double height, double points);
// What fitLabelText gives `text` where it fits it by its words, without breaking one; none
// where it does not.
std::optional<FittedCellText> labelFittedByWords(const QString& text, double width, double height,
                                                 double points);

// The width a cell needs to hold one line of a file's name at `points`: in the report's face with
// its inner margins, and in a word processor's substitute face (wordLineWidth), which sets Latin
// letters up to half as wide again, with its rules (columnNeed of the line kept whole).
double fileNameLineNeed(const QString& line, double points);

// A file's name in a cell of fixed size: on one line at the largest size, in half points from
// `points` down to MinimumCellPoints, that holds it (fileNameLineNeed); else broken only after
// its separators ("/", "\\", "-", "_" or a blank), between its Chinese words and where Chinese
// and Latin meet, a line ending after a separator where one is on it, at the largest size that
// holds those lines; else a piece wider than the cell broken between its characters too, the
// lines still ending after a separator where one is on them. Only a name that fits none of
// these ways is fitted as fitCellText fits any text. "sample.vrt" never becomes "sample.v" over
// "rt" where "sample.vrt" fits a line.
FittedCellText fitFileNameText(const QString& text, double width, double height, double points);
// A file's name in the pieces fitFileNameText may break it into: after each separator, between
// two Chinese characters and where a Chinese character and a Latin letter or digit meet.
struct FileNamePiece {
    QString text;
    // What it ends in: a character of a piece split for a cell too narrow for it, the name's
    // last character or a Chinese character within a word, a word's end, or "/", "\", "-" or
    // "_".
    enum class End { Inside, Character, Word, Separator } end = End::Character;
};
std::vector<FileNamePiece> fileNamePieces(const QString& name);
// What of each piece of `name` a piece split between its characters keeps on its last line
// (the last character that is no separator with the separators and the extension after it:
// "e-_-.vrt" of "pile-_-.vrt", "z-" of "zz-"), the whole piece where it has no other character;
// a cell narrower than one of them breaks the name with a line beginning with a separator or
// its extension split ("pile-_" over "-.vrt", "e." over "vr" over "t").
QStringList fileNameTails(const QString& name);
// The narrowest cell, no wider than `widest` twips, whose height holds `name` broken into its
// pieces at `points`; 0 where not even `widest` does.
double fileNameCellWidth(const QString& name, double height, double points, double widest);
// The height a cell `cellWidth` twips wide takes to hold `name` as fitFileNameText breaks it at
// `points`, its pieces wider than the cell broken between their characters.
double fileNameCellHeight(const QString& name, double cellWidth, double points);

// The narrowest width, up to `room`, at which a heading cell `height` twips high fitted as
// FitText `fit` says holds its label uncut at `points` (`words`: with its words whole as well),
// each line within the cell in a word processor's face too and no unit broken; the width it was
// `given` where it is cut there and the room does not hold it either.
double headingFloor(const QString& text, int fit, double given, double height, double points,
                    double room, bool words);

// The lines a label takes in a cell `width` twips wide at `points`, broken between its words as
// fitLabelText breaks it (a word wider than the cell on a line of its own): what a row that
// grows with its labels makes room for.
int labelLineCount(const QString& text, double width, double points);

// Whether a cell's lines (each ended by a line break) break a unit in parentheses, "(mm)", "(kN)"
// or "(%)", over two of them.
bool breaksInsideUnit(const QString& lines);

} // namespace vrt

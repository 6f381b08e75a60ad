// What the printed summary tables share: heading items, the level texts, the cycle table and
// the maxima line. Internal to the report printers.
#pragma once

#include "core/model/Field.h"
#include "core/model/HeaderItems.h"
#include "core/model/SettingItems.h"
#include "core/platform/CellText.h"
#include "core/platform/ReportDocument.h"

#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace vrt {
struct LevelSummaryRow;
struct SessionParts;
} // namespace vrt

namespace vrt::summaryprint {

// A header item, cut at a NUL and trimmed.
QString headerItem(const SessionParts& s, HeaderItem item);
QString headerItem(const SessionParts& s, ItemPlace place);
// The project name, cut at a NUL and trimmed.
QString projectName(const SessionParts& s);
// "工程名称:" and the project name.
QString projectCell(const SessionParts& s);
// Test date: header items TestDate and TestDateContinued.
QString testDate(const SessionParts& s);
// "kN", or "kPa" for the plate and foundation tests.
QString unitText(const SessionParts& s);
// The title paragraph and the empty line after it.
void printSummaryTitle(ReportDocument& doc, const SessionParts& s);

// Table settings of one cell, spans clipped to the table's `rows` and `cols`.
void setCell(ReportDocument& doc, int row, int col, const QString& text);
void spanRight(ReportDocument& doc, int row, int col, int span, int cols);
void spanDown(ReportDocument& doc, int row, int col, int span, int rows);
void alignCell(ReportDocument& doc, int row, int col, int align);
// A label of a heading table: it keeps its one line, made smaller when its narrowed column cannot
// hold it, and breaks only between its words ("试桩名" over "称" would read badly and make its
// row taller).
void labelCell(ReportDocument& doc, int row, int col, const QString& text);

// The heading rows of a summary table (heading items and column titles): each text broken into
// the lines its cell holds, so that nothing runs out of its cell, and each row made tall enough
// for its lines. Row 1 is 580 high, as for two lines, when its project text is longer than 30
// characters. The texts are measured at `points`, the size the table prints its heading in.
class HeadingRows {
public:
    HeadingRows(ReportDocument& doc, std::vector<double> widths, double points = 10.5)
        : doc_(doc), widths_(widths), points_(points) {}
    // The text of the cell at `row`, `col` that covers `span` columns.
    void cell(int row, int col, int span, const QString& text);
    // A column title: the row grows for its words on lines of their own, and the title is
    // fitted as a label (labelCell), never broken inside a word ("(min" over ")").
    void title(int row, int col, int span, const QString& text);
    void setRowHeights(const QString& projectText);

private:
    double widthOf(int col, int span) const;
    void countLines(int row, int lines);
    ReportDocument& doc_;
    std::vector<double> widths_;
    double points_;
    std::vector<int> lines_; // the most lines of a cell, by row from 1
};
// Heading rows 1 and 2 of the pile, plate and anchor tables: project, number, then the pile's
// size and length (the plate's maximum load and area, the anchor's hole and bond length) and
// the date, the last cell of each row spanning to column `cols`. `anchorDate` names the date of
// an anchor test "试验日期" (the batch page's form) rather than "检测日期".
void levelHeadingRows(HeadingRows& heading, const SessionParts& s, int cols, bool anchorDate);

// Row `r` of a level table: level number k, load, the level's and the cumulative displacement
// and durations, every cell of the `cols` centred.
void printLevelRowCells(ReportDocument& doc, const SessionParts& s, int r, int k,
                        const LevelSummaryRow& level, int cols);

// A level load as the summary prints it; "--" when the loads are an instrument's forces with
// no plate area to turn them into pressures.
QString summaryLoadText(const SessionParts& s, double load);
// Notes for the composition on what printed as "--".
QStringList plateAreaNotes(const SessionParts& s);

// The maxima line: maximum load and displacement, then optionally the rebound and its ratio
// (never for a test not unloaded); the displacements with three decimals under the rock
// standards.
QString maximaLine(const SessionParts& s, bool rebound, bool ratio);
// The same with the load's unit given (a table headed in kN whatever the test's loads).
QString maximaLine(const SessionParts& s, bool rebound, bool ratio, const QString& unit);
void printMaximaLine(ReportDocument& doc, const QString& line);
// Keeps the end of the table being composed with its maxima line and the signature block at
// `blockTop` (see ReportDocument::keepTableEndAbove); call before the table ends.
void keepTableEndWithMaxima(ReportDocument& doc, const QString& line, double blockTop);

// Column widths for a table whose columns add up to `total` twips: scaled down so that the
// table stays between the margins, unchanged when it fits.
double fittedWidth(const ReportDocument& doc, double width, double total);
QString widthText(double width);

// A margin increase of the settings (LeftMargin, RightMargin, TopMargin) as a number.
double marginSetting(const SessionParts& s, Setting margin);

// The cycle table shared by the cycle layout, the cyclic anchor summary and the batch page:
// from the table's size to its end (the caller has started the table).
struct CycleTableOptions {
    QString dateLabel = QStringLiteral("检测日期: ");
    bool codeLabels = false;    // the standards' own labels of the cycle layout
    bool zeroReturn = false;    // with two or more levels at load 0 those close the cycles
    double percentFactor = 1;   // percentages of the maximum test load / this factor
    bool thirtyPercent = false; // a level back at 30 % also closes a cycle
};
void printCycleTable(ReportDocument& doc, const SessionParts& s, const CycleTableOptions& options);

} // namespace vrt::summaryprint

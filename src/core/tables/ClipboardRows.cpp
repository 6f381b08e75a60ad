// Whole-row clipboard commands of the record grid: the text format, its check, and the edits of
// the grid and the test that cut, paste and paste-insert make.
#include "core/tables/ClipboardRows.h"

#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/tables/DeleteRow.h"
#include "core/tables/RecordGridStore.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vrt {

using namespace recordtable;

namespace {

constexpr QChar Tab = u'\t';
constexpr QChar Cr = u'\r';
constexpr QStringView LevelStartTime = u"--:--";
constexpr int LastDataRowOfTable = RowTable::RowCount - 2; // the last row keeps the end mark

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isDataRow(const GridModel& grid, int row) {
    return row >= FirstDataRow && row < grid.rows();
}

int dataRowCount(const GridModel& grid) {
    return std::max(0, grid.rows() - FirstDataRow);
}

// The family's own way of taking whole rows into its records; null: ordinary records.
const RowClipboard* ownRows(const SessionParts& s) {
    return familyOf(s.test).records.rowClipboard;
}

bool takesRows(const SessionParts& s) {
    return familyOf(s.test).records.ordinaryRecords || ownRows(s);
}

// The record grid's data columns (the running number left out) and its time column.
struct PasteColumns {
    int width = 0;
    int time = 0;
};

PasteColumns pasteColumnsOf(const SessionParts& s) {
    if (const RowClipboard* own = ownRows(s)) return {own->columnCount(s) - 1, own->timeColumn(s)};
    const RecordColumns cols = recordColumnsOf(s);
    return {cols.count() - 1, cols.time()};
}

// A number a reading can hold: a value no single holds would not be stored, and the paste
// would pass for done.
bool holdsNumber(const QString& text) {
    const std::optional<double> v = toNumber(text);
    return v && std::fabs(*v) <= double(FLT_MAX);
}

// What a column of the record grid may hold.
bool cellAccepted(const PasteColumns& cols, int col, const QString& text) {
    if (col == RecordColumns::Load) return holdsNumber(text);
    if (col == cols.time) return IsTimeStr(text);
    return text == u"--" || holdsNumber(text); // oil pressure, gauges, averages, interval, stroke
}

// The grid shows one row per reading of the test, as a family's own rows need.
bool showsReadings(const SessionParts& s, const GridModel& grid) {
    const RowClipboard* own = ownRows(s);
    return !own || dataRowCount(grid) == own->readings(s);
}

ClipboardOutcome refused(const QString& message, bool copyPending) {
    ClipboardOutcome out;
    out.result = CommandResult::told(QStringLiteral("提示"), message, Icon::Exclamation);
    out.CopyPending = copyPending;
    return out;
}

// The rows went into the test: the record table and the curve follow, one undo step, and the
// grid stays where the engineer was (the current row holds the first row pasted).
ClipboardOutcome stored(bool copyPending) {
    ClipboardOutcome out;
    out.result.change = Change::Test;
    out.result.undo = UndoStep::Push;
    out.result.refresh = Refresh::Table | Refresh::Curve;
    out.result.table = 1;
    out.result.keepGridPosition = true;
    out.CopyPending = copyPending;
    return out;
}

void renumber(GridModel& grid) {
    for (int r = FirstDataRow; r < grid.rows(); ++r)
        grid.setText(r, RecordColumns::Number, QString::number(r - FirstDataRow + 1));
}

// The pasted cells count as edited, as typed ones do: the copy into a family's own records
// reads only those.
void writeLines(GridModel& grid, int firstRow, const std::vector<QStringList>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (int j = 0; j < lines[i].size(); ++j)
            grid.setEditedText(firstRow + int(i), 1 + j, lines[i][j]);
}

void storeLines(Session& s, int firstReading, const std::vector<QStringList>& lines) {
    const RecordColumns cols = recordColumnsOf(s);
    for (std::size_t i = 0; i < lines.size(); ++i)
        storeRowTexts(s, cols, firstReading + int(i), lines[i]);
}

// The recompute that follows an edit of the rows; the window redraws and takes the undo step.
void recomputeEdited(Session& s) {
    recompute(s);
    s.DataModified = true;
}

bool startsLevel(const GridModel& grid, int timeCol, int row) {
    return grid.text(row, timeCol) == LevelStartTime;
}

bool lineStartsLevel(const QStringList& line, int timeCol) {
    return line.value(timeCol - 1) == LevelStartTime;
}

// The last grid row a cut of `first` to `last` takes, or nothing when the engineer said No. Rows
// left behind that belong to a level whose start the cut takes would lose it: from the first
// row, the first of them would be taken for the first level's start, and further down (unless
// the family lets a level start go alone) they would count under the load of the level above.
// As the row delete does, the cut then asks and takes the rest of that level with it.
std::optional<int> lastRowToCut(const SessionParts& s, const GridModel& grid, int first, int last,
                                Asker& asker) {
    const int time = pasteColumnsOf(s).time;
    const int next = last + 1;
    if (!isDataRow(grid, next) || startsLevel(grid, time, next)) return last;
    bool takesStart = false;
    for (int r = first; r <= last; ++r) takesStart = takesStart || startsLevel(grid, time, r);
    const RowClipboard* own = ownRows(s);
    const bool startGoesAlone = own && own->levelStartGoesAlone;
    if (first != FirstDataRow && (!takesStart || startGoesAlone)) return last;
    if (!confirmLevelRemoval(asker)) return std::nullopt;
    int end = next;
    while (isDataRow(grid, end + 1) && !startsLevel(grid, time, end + 1)) ++end;
    return end;
}

// Why the lines cannot go over, or before, the rows from `at` on without moving a level start;
// nothing when they can.
std::optional<QString> movedLevelStart(const SessionParts& s, const GridModel& grid, int at,
                                       const std::vector<QStringList>& lines, bool inserted) {
    const int time = pasteColumnsOf(s).time;
    if (inserted) {
        if (at != FirstDataRow || lines.empty() || lineStartsLevel(lines.front(), time))
            return std::nullopt;
        return QStringLiteral(
            "记录表第1行是第一级的起始行，剪贴板第1行是读数，不能插入到它之前，未粘贴。");
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = at + int(i);
        const bool start = lineStartsLevel(lines[i], time);
        if (start == startsLevel(grid, time, row)) continue;
        const QString text =
            start ? QStringLiteral(
                        "剪贴板第%1行是荷载级的起始行，不能粘贴到读数（第%2行）上，未粘贴。")
                  : QStringLiteral(
                        "剪贴板第%1行是读数，不能粘贴到荷载级的起始行（第%2行）上，未粘贴。");
        return text.arg(i + 1).arg(row - FirstDataRow + 1); // the row by its running number
    }
    return std::nullopt;
}

// The heading of each data column, its two heading rows in one when they differ.
QStringList columnHeadings(const GridModel& grid) {
    QStringList out;
    for (int c = 1; c < grid.cols(); ++c) {
        const QString top = grid.text(0, c);
        const QString second = grid.text(FirstDataRow - 1, c);
        out << (second == top ? top : top + u' ' + second);
    }
    return out;
}

// Why rows copied under the headings `layout` cannot go into the grid; nothing when they can or
// when the clipboard carries no headings.
std::optional<QString> otherLayout(const GridModel& grid, QStringView layout) {
    if (layout.isEmpty() || layout == rowsLayout(grid)) return std::nullopt;
    QStringList copied;
    for (QStringView h : layout.split(Tab)) copied << h.toString();
    if (!copied.isEmpty() && copied.last().isEmpty()) copied.removeLast(); // the closing TAB
    const QStringList own = columnHeadings(grid);
    int col = 0;
    while (col < own.size() && col < copied.size() && own[col] == copied[col]) ++col;
    return QStringLiteral("剪贴板中的行复制自列的排列不同的记录表：其第%1列是“%2”，记录表第%1列"
                          "是“%3”，未粘贴。")
        .arg(col + 1)
        .arg(copied.value(col), own.value(col));
}

// The checks both pastes share; on success `rows` holds the lines to paste.
std::optional<ClipboardOutcome> checkPaste(const SessionParts& s, const GridModel& grid,
                                           QStringView clipboard, QStringView layout,
                                           bool copyPending, PasteRows& rows) {
    if (!takesRows(s))
        return refused(QStringLiteral("此类数据的记录表不能按行粘贴。"), copyPending);
    rows = readPasteRows(clipboard, s);
    // Text that cannot be pasted disables the paste commands; it stays on the clipboard.
    if (rows.refusal) return refused(*rows.refusal, false);
    // Rows of another layout would put each field under another column's heading: a test of the
    // same layout may still take them.
    if (auto other = otherLayout(grid, layout)) return refused(*other, copyPending);
    if (!isDataRow(grid, grid.currentRow()) || !showsReadings(s, grid))
        return refused(QStringLiteral("请先选定记录表中的数据行。"), copyPending);
    return std::nullopt;
}

} // namespace

bool IsTimeStr(QStringView text) {
    if (text == u"--:--") return true;
    if (text.size() != 5 || text[2] != u':') return false;
    for (int i : {0, 1, 3, 4})
        if (!isDigit(text[i])) return false;
    const int hours = text.left(2).toInt();
    const int minutes = text.mid(3, 2).toInt();
    return hours <= 23 && minutes <= 59;
}

PasteRows readPasteRows(QStringView text, const SessionParts& s) {
    PasteRows out;
    if (text.isEmpty()) {
        out.refusal = QStringLiteral("剪贴板中没有可粘贴的记录数据。");
        return out;
    }
    const PasteColumns cols = pasteColumnsOf(s);
    const int width = cols.width;
    const QList<QStringView> lines = text.split(Cr);
    for (int i = 0; i < lines.size(); ++i) {
        QStringView line = lines[i];
        if (line.endsWith(Tab)) line.chop(1); // the TAB that closes the last field
        QStringList fields;
        for (QStringView f : line.split(Tab)) fields << f.toString();
        if (fields.size() != width) {
            out.lines.clear();
            out.refusal = QStringLiteral("剪贴板第%1行有%2列数据，记录表有%3列，未粘贴。")
                              .arg(i + 1)
                              .arg(fields.size())
                              .arg(width);
            return out;
        }
        for (int j = 0; j < width; ++j) {
            if (cellAccepted(cols, j + 1, fields[j])) continue;
            out.lines.clear();
            out.refusal = QStringLiteral("剪贴板第%1行第%2列的“%3”不是有效数据，未粘贴。")
                              .arg(i + 1)
                              .arg(j + 1)
                              .arg(fields[j]);
            return out;
        }
        out.lines.push_back(std::move(fields));
    }
    return out;
}

QString rowsText(const GridModel& grid, int first, int last) {
    QString text;
    for (int r = first; r <= last; ++r) {
        if (r > first) text += Cr;
        for (int c = 1; c < grid.cols(); ++c) text += grid.text(r, c) + Tab;
    }
    return text;
}

QString rowsLayout(const GridModel& grid) {
    QString text;
    for (const QString& heading : columnHeadings(grid)) text += heading + Tab;
    return text;
}

ClipboardOutcome EditCopy(const GridModel& grid, GridRows selection, bool copyPending) {
    const int first = std::min(selection.first, selection.last);
    const int last = std::max(selection.first, selection.last);
    ClipboardOutcome out;
    out.CopyPending = copyPending;
    // Heading rows are no readings: such a selection copies nothing.
    if (!isDataRow(grid, first) || !isDataRow(grid, last)) return out;
    out.clipboardText = rowsText(grid, first, last);
    out.clipboardLayout = rowsLayout(grid);
    out.CopyPending = true;
    return out;
}

ClipboardOutcome EditCut(Session& s, GridModel& grid, GridRows selection, bool copyPending,
                         Asker& asker) {
    if (!takesRows(s))
        return refused(QStringLiteral("此类数据的记录表不能按行剪切。"), copyPending);
    if (!showsReadings(s, grid)) return ClipboardOutcome{{}, {}, {}, copyPending};
    const int first = std::min(selection.first, selection.last);
    int last = std::max(selection.first, selection.last);
    // Heading rows are no readings: such a selection cuts nothing.
    if (!isDataRow(grid, first) || !isDataRow(grid, last))
        return ClipboardOutcome{{}, {}, {}, copyPending};
    const std::optional<int> cutLast = lastRowToCut(s, grid, first, last, asker);
    if (!cutLast) return ClipboardOutcome{{}, {}, {}, copyPending}; // No: nothing changes
    last = *cutLast;
    // What leaves the table is on the clipboard, the rows the question added among it.
    ClipboardOutcome out = EditCopy(grid, {first, last}, copyPending);
    const int count = last - first + 1;
    const int readings = dataRowCount(grid);
    for (int i = 0; i < count; ++i) grid.removeRow(first);
    renumber(grid);
    if (const RowClipboard* own = ownRows(s))
        own->removeRows(s, first - FirstDataRow, count);
    else
        removeReadings(s, first - FirstDataRow, count, readings);
    recomputeEdited(s);
    // Whole-row selection ends on the first cell of the current row, kept inside the grid.
    const int row = std::min(grid.currentRow(), grid.rows() - 1);
    grid.setCurrent(row, 1);
    grid.setTopRow(std::clamp(grid.topRow(), 0, std::max(0, grid.rows() - 1)));
    ClipboardOutcome cut = stored(out.CopyPending);
    cut.clipboardText = std::move(out.clipboardText);
    cut.clipboardLayout = std::move(out.clipboardLayout);
    return cut;
}

ClipboardOutcome EditPaste(Session& s, GridModel& grid, QStringView clipboard, bool copyPending,
                           QStringView layout) {
    if (grid.rows() <= 1) return ClipboardOutcome{{}, {}, {}, copyPending}; // no document
    PasteRows rows;
    if (auto refusal = checkPaste(s, grid, clipboard, layout, copyPending, rows)) return *refusal;
    const int at = grid.currentRow();
    const int count = int(rows.lines.size());
    const int room = grid.rows() - at;
    if (count > room)
        return refused(QStringLiteral("从当前行到表末只有%1行，剪贴板有%2行数据，未粘贴。")
                           .arg(room)
                           .arg(count),
                       copyPending);
    if (auto moved = movedLevelStart(s, grid, at, rows.lines, false))
        return refused(*moved, copyPending);
    writeLines(grid, at, rows.lines);
    if (const RowClipboard* own = ownRows(s))
        own->storePastedRows(s, grid, at - FirstDataRow, count, false);
    else
        storeLines(s, at - FirstDataRow, rows.lines);
    recomputeEdited(s);
    return stored(copyPending);
}

ClipboardOutcome EditPasteInsert(Session& s, GridModel& grid, QStringView clipboard,
                                 bool copyPending, QStringView layout) {
    if (grid.rows() <= 1) return ClipboardOutcome{{}, {}, {}, copyPending}; // no document
    PasteRows rows;
    if (auto refusal = checkPaste(s, grid, clipboard, layout, copyPending, rows)) return *refusal;
    const int at = grid.currentRow();
    const int count = int(rows.lines.size());
    const int readings = dataRowCount(grid);
    const int maxReadings = LastDataRowOfTable + 1;
    if (readings + count > maxReadings)
        return refused(QStringLiteral("记录表最多%1行，插入%2行后将有%3行，未粘贴。")
                           .arg(maxReadings)
                           .arg(count)
                           .arg(readings + count),
                       copyPending);
    if (auto moved = movedLevelStart(s, grid, at, rows.lines, true))
        return refused(*moved, copyPending);
    for (int i = 0; i < count; ++i) grid.insertRow(at);
    writeLines(grid, at, rows.lines);
    renumber(grid);
    if (const RowClipboard* own = ownRows(s)) {
        own->storePastedRows(s, grid, at - FirstDataRow, count, true);
    } else {
        openReadings(s, at - FirstDataRow, count, readings);
        storeLines(s, at - FirstDataRow, rows.lines);
    }
    recomputeEdited(s);
    return stored(copyPending);
}

} // namespace vrt

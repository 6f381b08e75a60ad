// Editing a horizontal test in its record table: the edited cell, the re-timing of a level whose
// first time was typed, the copy of the grid into the test with the load step, deleting a level
// and numbering the cycles; each change is one undo step.
#include "core/families/horizontal/HorizontalFiles.h"

#include "core/app/CommandResult.h"
#include "core/base/ClockText.h"
#include "core/base/VbNumber.h"
#include "core/model/HorizontalSummary.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"
#include "core/tables/GridEditing.h"
#include "core/tables/LevelStartEdits.h"
#include "core/tables/OilPressure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace vrt {

namespace {

constexpr int FirstGridRow = 2; // the rows above hold the headings
constexpr int LevelStep = 6;    // minutes between the cycles of a level
const QString EditHint = QStringLiteral("提示");

struct EditColumns {
    int oil = -1; // none without the oil-pressure column
    int time = 2;
    int cycle = 3;
    int firstGauge = 4;
};

EditColumns editColumnsOf(const StoredTest& test) {
    if (test.RecordLayout == Layout::VrtOil) return {2, 3, 4, 5};
    return {};
}

// The cell's number; NaN when the text is none.
double gridNumber(const GridModel& grid, int row, int col) {
    bool ok = false;
    const double v = grid.text(row, col).trimmed().toDouble(&ok);
    return ok ? v : std::nan("");
}

bool startsLevel(const GridModel& grid, int row, const EditColumns& cols) {
    return grid.text(row, cols.cycle) == u"1";
}

// The last row of the level that starts at `start`: the row before the next level start, or the
// last row.
int levelEnd(const GridModel& grid, int start, const EditColumns& cols) {
    const int last = grid.rows() - 1;
    for (int r = start + 1; r <= last; ++r)
        if (startsLevel(grid, r, cols)) return r - 1;
    return last;
}

bool holdsTime(const QString& text) {
    const QString t = text.trimmed();
    return !t.isEmpty() && t != u"--:--" && t.contains(u':');
}

// The level's other rows follow its first time, six minutes apart; from its eighth re-timed row
// on by the interval `laterStep` when one is given.
void retimeLevelRows(GridModel& grid, int start, int end, const EditColumns& cols,
                     std::optional<int> laterStep) {
    std::int32_t t = TimeToMinutes(grid.text(start, cols.time).trimmed());
    for (int r = start + 1; r <= end; ++r) {
        t += r >= start + 8 && laterStep ? *laterStep : LevelStep;
        grid.setEditedText(r, cols.time, MinutesToTime(t));
    }
}

} // namespace

bool retimeHorizontalLevels(GridModel& grid, int row, int mode, int recordLayout,
                            int laterInterval) {
    const EditColumns cols =
        recordLayout == Layout::VrtOil ? EditColumns{2, 3, 4, 5} : EditColumns{};
    if (mode < 1 || mode > 3 || row < FirstGridRow || row >= grid.rows() ||
        !startsLevel(grid, row, cols))
        return false;
    const int end = levelEnd(grid, row, cols);
    const int last = grid.rows() - 1;
    const bool oil = recordLayout == Layout::VrtOil;
    if (mode == 1) {
        retimeLevelRows(grid, row, end, cols, std::nullopt);
    } else if (mode == 2) {
        const std::int32_t before = TimeToMinutes(grid.text(end, cols.time).trimmed());
        retimeLevelRows(grid, row, end, cols, laterInterval);
        const std::int32_t after = TimeToMinutes(grid.text(end, cols.time).trimmed());
        std::int32_t d = after - before;
        if (after < before) d += 1440;
        if (d != 0)
            for (int r = end + 1; r <= last; ++r) {
                // A row without a time keeps it: moving it would invent a reading's time.
                const QString text = grid.text(r, cols.time);
                if (!holdsTime(text)) continue;
                grid.setEditedText(r, cols.time, MinutesToTime(TimeToMinutes(text.trimmed()) + d));
            }
    } else {
        retimeLevelRows(grid, row, end, cols,
                        oil ? std::optional<int>(laterInterval) : std::nullopt);
        for (int r = end + 1; r <= last; ++r)
            if (startsLevel(grid, r, cols))
                retimeLevelRows(grid, r, levelEnd(grid, r, cols), cols, std::nullopt);
    }
    return true;
}

void endHorizontalRowsAt(StoredTest& test, int rows) {
    test.RowCountSP = rows;
    test.ReadingCount = rows;
    RecordRowSP& end = test.RecordTableSP[std::size_t(rows)];
    end.takeReadingOf(RecordRowSP::emptyRow()); // no reading left behind the end mark
    end.Load = RecordRowSP::EmptyLoad;
    if (rows > 0) end.Time.setText(QStringLiteral("11111"));
}

CommandResult horizontalRowsChanged(Session& s) {
    // The load step the level loads give, as the file saved now gives it when opened again.
    s.test.LoadStep = horizontalLoadStep(s.test);
    recompute(s);
    s.DataModified = true;
    CommandResult out;
    out.change = Change::Test;
    out.undo = UndoStep::Push;
    out.refresh = Refresh::Curve | Refresh::Table;
    return out;
}

CommandResult horizontalRowsChanged(Session& s, const MarkedLevels& marked, int at, int removed,
                                    int added) {
    const QString note = marked.follow(s.test, at, removed, added).note();
    CommandResult out = horizontalRowsChanged(s);
    if (!note.isEmpty()) out.message = CommandResult::note(note).message;
    return out;
}

void storeHorizontalGrid(StoredTest& test, const GridModel& grid) {
    const EditColumns cols = editColumnsOf(test);
    const int maxRows = int(test.RecordTableSP.size()) - 1;
    const int rows = std::clamp(grid.rows() - FirstGridRow, 0, maxRows);
    // Numbers are read back only from the cells the engineer typed (or the edit worked out):
    // the other cells show the test's values rounded, and reading them would store the rounding.
    auto take = [&](int g, int col, float& field) {
        if (!grid.edited(g, col)) return;
        if (const double v = gridNumber(grid, g, col); std::isfinite(v)) field = float(v);
    };
    for (int r = 0; r < rows; ++r) {
        const int g = r + FirstGridRow;
        RecordRowSP& row = test.RecordTableSP[std::size_t(r)];
        take(g, 1, row.Load);
        if (cols.oil >= 0) take(g, cols.oil, row.OilPressure);
        // A time as it stands keeps the bytes it was read with (its padding included).
        // A time the table shows as "--" (no readable text) keeps its bytes unless typed over.
        if (const QString time = grid.text(g, cols.time).left(10);
            time != row.Time.text().trimmed() &&
            (grid.edited(g, cols.time) || time != shownTimeText(row.Time)))
            row.Time.setText(time);
        if (const auto whole = toInt16(gridNumber(grid, g, cols.cycle))) row.Cycle = *whole;
        for (int k = 0; k < 8; ++k) take(g, cols.firstGauge + k, row.Gauges[std::size_t(k)]);
    }
    // The row after the last keeps the time it was read with while it stays that row (a file
    // without the end mark is written again without it): a value typed as it stood is no change.
    const bool endMoved = rows != test.RowCountSP;
    test.RowCountSP = rows;
    test.ReadingCount = rows;
    RecordRowSP& end = test.RecordTableSP[std::size_t(rows)];
    end.Load = RecordRowSP::EmptyLoad;
    if (rows > 0 && endMoved) end.Time.setText(QStringLiteral("11111"));
}

namespace {

// A level of the record table as the averages tell it: from a first cycle on, as long as the
// load of the first cycles stays the same.
struct OutlinedLevel {
    int first = 0; // its first row
    int rows = 0;
    float load = 0;
};

std::vector<OutlinedLevel> outlinedLevels(const StoredTest& test) {
    std::vector<OutlinedLevel> levels;
    const int count = std::clamp(test.RowCountSP, 0, int(test.RecordTableSP.size()));
    for (int r = 0; r < count; ++r) {
        const RecordRowSP& row = test.RecordTableSP[std::size_t(r)];
        if (row.isEmpty()) break;
        if (levels.empty() || row.Cycle == 1) {
            const float load = horizontalLevelLoad(test, r);
            const bool same = !levels.empty() && (levels.back().load == load ||
                                                  (std::isnan(load) && std::isnan(levels.back().load)));
            if (!same) levels.push_back({r, 0, load});
        }
        ++levels.back().rows;
    }
    return levels;
}

QString levelLoadText(float load) {
    return std::isfinite(load) ? singleText(load) : QStringLiteral("--");
}

// What a cycle or a load typed into a level's first row makes of the levels, asked before it is
// taken: the level joins the one above, or its later cycles count under another load.
std::optional<QString> horizontalLevelQuestion(const StoredTest& test, const GridModel& grid,
                                               int row, int col, const EditColumns& cols) {
    if (col != 1 && col != cols.cycle) return std::nullopt;
    const std::vector<OutlinedLevel> before = outlinedLevels(test);
    const int tableRow = row - FirstGridRow;
    const auto at = std::find_if(before.begin(), before.end(),
                                 [&](const OutlinedLevel& l) { return l.first == tableRow; });
    if (at == before.end()) return std::nullopt;
    StoredTest tried = test;
    storeHorizontalGrid(tried, grid);
    const std::vector<OutlinedLevel> after = outlinedLevels(tried);
    const int number = int(at - before.begin()) + 1;
    const QString unit = test.LoadInKn ? QStringLiteral("kN") : QStringLiteral("kPa");
    const QString cause = col == cols.cycle
                              ? QStringLiteral("循环数改为 %1").arg(grid.text(row, col))
                              : QStringLiteral("荷载改为 %1").arg(grid.text(row, col));
    const bool stillStarts = std::any_of(after.begin(), after.end(), [&](const OutlinedLevel& l) {
        return l.first == tableRow;
    });
    if (!stillStarts && at != before.begin())
        return levelJoinsAboveText(number, levelLoadText(at->load), unit, at->rows - 1,
                                   levelLoadText(std::prev(at)->load), cause) +
               QStringLiteral("\n\n要这样修改吗？");
    if (col != 1 || !stillStarts) return std::nullopt;
    const float load = tried.RecordTableSP[std::size_t(tableRow)].Load;
    int other = 0;
    float low = 0, high = 0;
    for (int r = tableRow + 1; r < at->first + at->rows; ++r) {
        const float cycle = test.RecordTableSP[std::size_t(r)].Load;
        if (cycle == load) continue;
        if (other == 0 || cycle < low) low = cycle;
        if (other == 0 || cycle > high) high = cycle;
        ++other;
    }
    if (other == 0 || load == at->load) return std::nullopt;
    const QString loads = low == high ? levelLoadText(low)
                                      : QStringLiteral("%1 至 %2").arg(levelLoadText(low),
                                                                       levelLoadText(high));
    return levelLoadChangeText(number, levelLoadText(at->load), levelLoadText(load), unit, other,
                               loads, QString()) +
           QStringLiteral("\n\n要这样修改吗？");
}

} // namespace

CommandResult afterHorizontalCellEdit(Session& s, GridModel& grid, int row, int col,
                                      Asker& asker) {
    if (s.view.TableView != 1 || row < FirstGridRow || !grid.isCell(row, col)) return {};
    const EditColumns cols = editColumnsOf(s.test);
    const double v = gridNumber(grid, row, col);
    const bool numeric = col == 1 || col == cols.oil || col == cols.cycle || col >= cols.firstGauge;
    // A value no single holds would be stored as infinity.
    if (numeric && (!std::isfinite(v) || isNoFiniteSingle(grid.text(row, col)))) {
        // Nothing is stored: the table is shown again from the test.
        CommandResult out;
        out.refresh = Refresh::Table;
        out.keepGridPosition = true;
        return out;
    }
    if (col == 1 && cols.oil >= 0) {
        const double maxLoad = s.derived.MaxLoad;
        const QString load = s.derived.LoadDecimalsEdited && maxLoad < 1000
                                 ? formatNumber(v, u"##0.00")
                             : s.derived.LoadDecimalsEdited && maxLoad < 10000
                                 ? formatNumber(v, u"##0.0")
                                 : formatNumber(roundHalfEven(v), u"##0");
        grid.setEditedText(row, col, load);
        // A load typed as it stood ("50.0" over 50) leaves the row's pressure as it stands:
        // worked out again it rewrote a pressure the engineer had typed.
        const std::size_t stored = std::size_t(row - FirstGridRow);
        const bool sameLoad =
            stored < s.test.RecordTableSP.size() &&
            float(gridNumber(grid, row, col)) == s.test.RecordTableSP[stored].Load;
        if (!sameLoad)
            grid.setEditedText(row, cols.oil, oilPressureFor(s, load, grid.text(row, cols.oil)));
    } else if (col == cols.oil) {
        grid.setEditedText(row, col, formatNumber(v, u"##0.00"));
    } else if (col == cols.time) {
        if (startsLevel(grid, row, cols)) {
            // A mode that is no number leaves the re-timing unknown: the edit ends without
            // storing anything, and the table shows the test again.
            if (!s.options.SettingsTable.isNumber(Setting::TimeEditMode)) {
                CommandResult out = CommandResult::note(QStringLiteral(
                    "表格设置中“修改一级第一条数据的时间”的选项不是数字，时间未修改。"));
                out.refresh = Refresh::Table;
                out.keepGridPosition = true;
                return out;
            }
            // Modes other than 1 to 3 (1.5 among them) re-time nothing.
            const double mode = s.options.SettingsTable.number(Setting::TimeEditMode, 0);
            const bool known = mode == 1 || mode == 2 || mode == 3;
            retimeHorizontalLevels(grid, row, known ? int(mode) : 0, s.test.RecordLayout,
                                   s.test.LoadReadIntervals[6]);
        }
    } else if (col == cols.cycle) {
        grid.setEditedText(row, col, formatNumber(roundHalfEven(v), u"##0"));
        // A number the levels cannot be told by would be numbered afresh by the next open:
        // the grid would show what the file does not keep.
        StoredTest tried = s.test;
        storeHorizontalGrid(tried, grid);
        if (numberLevelsTheRowsLack(tried).how != LevelNumbering::Kept) {
            CommandResult out = CommandResult::told(
                QStringLiteral("提示"),
                QStringLiteral("循环数 %1 使各级荷载不能区分（每级应从 1 开始依次编号），"
                               "循环数未修改。")
                    .arg(grid.text(row, col)),
                Icon::Exclamation);
            out.refresh = Refresh::Table;
            out.keepGridPosition = true;
            return out;
        }
    } else if (col >= cols.firstGauge) {
        grid.setEditedText(row, col, formatNumber(v, u"##0.00"));
    }
    // A load or a cycle typed may join levels or part one: joining a level to the one above, or
    // counting its cycles under another load, asks first.
    if (const auto question = horizontalLevelQuestion(s.test, grid, row, col, cols);
        question && !confirmLevelEdit(asker, *question)) {
        CommandResult out;
        out.refresh = Refresh::Table;
        out.keepGridPosition = true;
        return out;
    }
    const MarkedLevels marked(s.test);
    storeHorizontalGrid(s.test, grid);
    CommandResult out = horizontalRowsChanged(s, marked);
    out.keepGridPosition = true;
    return out;
}

CommandResult deleteHorizontalLevel(Session& s, GridModel& grid, Asker& asker) {
    if (s.view.TableView != 1) return {};
    const int saved = grid.currentRow();
    if (saved < FirstGridRow || saved >= grid.rows()) return {};
    const EditColumns cols = editColumnsOf(s.test);
    const int last = grid.rows() - 1;
    int start = FirstGridRow;
    for (int r = saved; r >= FirstGridRow; --r)
        if (startsLevel(grid, r, cols)) {
            start = r;
            break;
        }
    int next = -1; // the next level's start row
    for (int r = std::min(saved + 1, last); r <= last; ++r)
        if (r > saved && startsLevel(grid, r, cols)) {
            next = r;
            break;
        }
    // Standing on the level's first row, the question says the whole level goes with it.
    const QString question = startsLevel(grid, saved, cols)
                                 ? QStringLiteral("将要删除本级数据，确认要删除吗？")
                                 : QStringLiteral("确定要删除本级数据吗?");
    if (asker.ask(EditHint, question, Buttons::YesNo, Answer::No, Icon::Exclamation) != Answer::Yes)
        return {};
    int first = start, count = 0;
    if (startsLevel(grid, saved, cols) && (next == saved + 1 || saved == last)) {
        first = saved; // a level of one row
        count = 1;
    } else if (next < 0) {
        count = last - start + 1; // down to the last row
    } else {
        count = next - start;
    }
    // The rows go from the test itself, so that the readings of the other rows keep their full
    // precision rather than the rounded texts of the grid.
    StoredTest& test = s.test;
    const int from = first - FirstGridRow;
    const int rows = std::clamp(test.RowCountSP, 0, int(test.RecordTableSP.size()) - 1);
    if (from < 0 || from >= rows || count <= 0) return {};
    count = std::min(count, rows - from);
    // The readings move up; the header texts of the fixed rows stay where they are, and the
    // marks on the levels they were set on.
    const MarkedLevels marked(test);
    for (int r = from; r + count < rows; ++r)
        test.RecordTableSP[std::size_t(r)].takeReadingOf(
            test.RecordTableSP[std::size_t(r + count)]);
    endHorizontalRowsAt(test, rows - count);
    CommandResult out = horizontalRowsChanged(s, marked, from, count);
    out.keepGridPosition = true;
    return out;
}

CommandResult numberHorizontalCycles(Session& s) {
    if (!s.isOpen() || s.view.TableView != 1) return {};
    StoredTest& test = s.test;
    const int rows = std::clamp(test.RowCountSP, 0, int(test.RecordTableSP.size()) - 1);
    if (rows == 0) return {};
    std::vector<std::int16_t> before;
    for (int r = 0; r < rows; ++r) before.push_back(test.RecordTableSP[std::size_t(r)].Cycle);
    const std::array<float, 2> marks = {test.RecordTableSP[20].Number,
                                        test.RecordTableSP[21].Number};
    // Numbers the loads agree with are the test's: renumbering them by the loads alone joined and
    // split the levels of sound files.
    const NumberedLevels numbered = numberLevelsTheRowsLack(test);
    bool changed =
        marks[0] != test.RecordTableSP[20].Number || marks[1] != test.RecordTableSP[21].Number;
    for (int r = 0; r < rows; ++r)
        changed = changed || test.RecordTableSP[std::size_t(r)].Cycle != before[std::size_t(r)];
    if (numbered.how == LevelNumbering::Kept || !changed)
        return CommandResult::note(QStringLiteral("各级的循环数与荷载相符，循环数未作改动。"));
    // The numbers are part of what the file holds: a renumbered test is one to save, and the
    // renumbering can be undone.
    CommandResult out = horizontalRowsChanged(s);
    out.keepGridPosition = true;
    const QString numbering =
        numbered.how == LevelNumbering::ByFives
            ? QStringLiteral("荷载不能区分各级，循环数已按 1、2、3、4、5 依次重新编号。")
            : QStringLiteral("循环数与荷载不符，已按荷载的变化分为 %1 级，每级从 1 开始编号。")
                  .arg(numbered.levels);
    out.message = CommandResult::note(numbering + clearedMarksNote(numbered)).message;
    return out;
}

} // namespace vrt

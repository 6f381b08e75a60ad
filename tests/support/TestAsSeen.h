// What the engineer sees of a test (the three table views' cells, the level summary, the marks),
// taken before a save and after an open and compared line by line, for the tests that write a
// file and read it again.
#pragma once

#include "core/base/VbNumber.h"
#include "core/charts/CurveMarks.h"
#include "core/families/horizontal/HorizontalCharts.h"
#include "core/family/Family.h"
#include "core/files/DataFileFormats.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/tables/TableViews.h"
#include "support/GridTexts.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace vrt::testsupport {

using Grid = std::vector<QStringList>;

struct Seen {
    int standardCode = 0;
    QStringList levels;        // the level summaries, a line a level
    std::array<Grid, 3> views; // the record table, the table in the load-settlement place, the
                               // summary
    QStringList marks;         // the curve's marks as their dialog shows them
};

// A test kept in its family's own file (".vwy", ".zph"), not in the ordinary records.
inline bool keptInOwnFile(const SessionParts& s) {
    return familyFileRecords(formatOfTest(s)) != nullptr;
}

inline QString levelLine(const HorizontalLevelRow& level) {
    return QStringLiteral("%1 kN, %2 min, %3 / %4")
        .arg(singleText(level.Load))
        .arg(level.Duration ? QString::number(*level.Duration) : QStringLiteral("none"))
        .arg(level.LowerLoading, level.LowerUnloading);
}

inline QString levelLine(const LevelSummaryRow& level) {
    return QStringLiteral("%1 kN, %2 mm, %3 mm, %4 min, %5 min")
        .arg(level.Load)
        .arg(level.LevelSettlement)
        .arg(level.CumulativeSettlement)
        .arg(level.Duration)
        .arg(level.CumulativeDuration);
}

// The table views of `shown` as the window shows them: the table commands set the view state.
inline std::array<Grid, 3> tableViews(Session& shown) {
    ToolStates tools;
    const std::function<CommandResult(Session&, const TableContext&, GridModel&, ToolStates&)>
        commands[] = {showRecordTable, showLoadSettlementTable, showSummaryTable};
    std::array<Grid, 3> views;
    for (std::size_t v = 0; v < 3; ++v) {
        GridModel grid;
        commands[v](shown, TableContext{}, grid, tools);
        views[v] = gridTexts(grid);
    }
    return views;
}

// What the engineer sees of `s`, shown in the window (which sets its view state).
inline Seen seenIn(Session& s) {
    Seen seen;
    seen.standardCode = s.test.StandardCode;
    const DerivedResults& d = s.derived;
    if (keptInOwnFile(s) && s.test.DataKind == DataKindCode::Horizontal) {
        for (const HorizontalLevelRow& level : d.LevelSummarySP) seen.levels << levelLine(level);
        for (int k = 0; k < 2; ++k) {
            const HorizontalMark mark = horizontalMark(s, k);
            const auto& levels = d.LevelSummarySP;
            const QString load = mark.point > 0 && mark.point < int(levels.size())
                                     ? singleText(levels[std::size_t(mark.point)].Load)
                                     : QStringLiteral("none");
            seen.marks
                << QStringLiteral("point %1 \"%2\" at %3 kN").arg(mark.point).arg(mark.label, load);
        }
    } else {
        const std::pair<const char*, const std::vector<LevelSummaryRow>*> summaries[] = {
            {"", &d.LevelSummary},
            {"up ", &d.UpwardLevelSummary},
            {"top ", &d.PileTopLevelSummary}};
        for (const auto& [name, rows] : summaries)
            for (const LevelSummaryRow& level : *rows)
                seen.levels << QString::fromLatin1(name) + levelLine(level);
        const CurveMarkForm marks(s);
        for (int i = 0; i < CurveMarkForm::BoxCount; ++i) seen.marks << marks.box(i);
    }
    seen.views = tableViews(s);
    return seen;
}

// What the engineer sees of `s`, shown on a copy of it.
inline Seen seenOf(const Session& s) {
    Session shown = s.duplicate();
    return seenIn(shown);
}

// The three table views of `s`, shown on a copy of it.
inline std::array<Grid, 3> tableViews(const Session& s) {
    Session shown = s.duplicate();
    return tableViews(shown);
}

// Two marks on the test's curve, as the engineer sets them in the mark dialog, a third and two
// thirds of the way along its levels: on the ΔY0/ΔH chart's points of a horizontal test (the
// levels it draws), else at a level's load and at a level's displacement of the Q-s curve.
// Nothing where the curve has too few levels to mark.
inline void markCurve(Session& s) {
    if (keptInOwnFile(s) && s.test.DataKind == DataKindCode::Horizontal) {
        std::vector<int> markable;
        for (int p = 1; p < horizontalMarkablePoints(s); ++p)
            if (horizontalPointMarkable(s, p)) markable.push_back(p);
        if (markable.size() < 2) return;
        HorizontalMarkForm form(s);
        form.setBox(0, QString::number(markable[markable.size() / 3] + 1));
        form.setBox(1, QString::number(markable[2 * markable.size() / 3] + 1));
        form.setBox(2, QStringLiteral("Hcr"));
        form.setBox(3, QStringLiteral("Hu"));
        const CommandResult result = form.accept(s);
        EXPECT_TRUE(result.message.text.isEmpty()) << result.message.text.toStdString();
        EXPECT_EQ(horizontalMark(s, 0).point, markable[markable.size() / 3]);
        return;
    }
    const std::vector<LevelSummaryRow>& levels = s.derived.LevelSummary;
    if (levels.size() < 3) return;
    CurveMarkForm form(s);
    form.setBox(0, singleText(float(levels[levels.size() / 3].Load)));
    form.setBox(2, QStringLiteral("Qcr"));
    form.setBox(4, singleText(float(levels[2 * levels.size() / 3].CumulativeSettlement)));
    form.setBox(5, QStringLiteral("s"));
    form.accept(s);
}

// The grid without the column titled `title` (in its first row), for a file that keeps none.
inline Grid withoutColumn(const Grid& grid, const QString& title) {
    if (grid.empty()) return grid;
    const qsizetype column = grid[0].indexOf(title);
    if (column < 0) return grid;
    Grid out = grid;
    for (QStringList& row : out)
        if (column < row.size()) row.removeAt(column);
    return out;
}

// The first difference of two lists of lines, and how many differ.
inline QString listDifference(const QString& what, const QStringList& before,
                              const QStringList& after) {
    if (before == after) return {};
    const QString text =
        QStringLiteral("%1: %2 before, %3 after").arg(what).arg(before.size()).arg(after.size());
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
        const QString b = i < before.size() ? before[i] : QStringLiteral("(none)");
        const QString a = i < after.size() ? after[i] : QStringLiteral("(none)");
        if (a != b)
            return text + QStringLiteral("; #%1 was \"%2\", is \"%3\"").arg(i + 1).arg(b, a);
    }
    return text;
}

// How many cells of two grids differ, and the first of them with its column's title.
inline QString gridDifference(const QString& what, const Grid& before, const Grid& after) {
    if (before == after) return {};
    int cells = 0;
    QString first;
    for (std::size_t r = 0; r < std::max(before.size(), after.size()); ++r) {
        const QStringList b = r < before.size() ? before[r] : QStringList();
        const QStringList a = r < after.size() ? after[r] : QStringList();
        for (qsizetype c = 0; c < std::max(a.size(), b.size()); ++c) {
            const QString bc = c < b.size() ? b[c] : QString();
            const QString ac = c < a.size() ? a[c] : QString();
            if (ac == bc) continue;
            if (cells++ == 0)
                first = QStringLiteral("row %1 column %2 (%3) was \"%4\", is \"%5\"")
                            .arg(r)
                            .arg(c)
                            .arg(before.empty() || c >= before[0].size() ? QString() : before[0][c])
                            .arg(bc, ac);
        }
    }
    return QStringLiteral("%1: %2 rows before, %3 after, %4 cells differ; first %5")
        .arg(what)
        .arg(before.size())
        .arg(after.size())
        .arg(cells)
        .arg(first);
}

// What a file keeps of what was seen, by design: the standard code, the record table's
// oil-pressure column.
struct KeptBySave {
    bool standard = true;
    bool oilColumn = true;
};

// Every difference between what was seen before a save and after the open, a line each; empty
// when the open shows the test as it was.
inline QStringList seenDifferences(const Seen& before, const Seen& after,
                                   const KeptBySave& kept = {}) {
    QStringList out;
    if (kept.standard && before.standardCode != after.standardCode)
        out << QStringLiteral("standard code %1 before, %2 after")
                   .arg(before.standardCode)
                   .arg(after.standardCode);
    out << listDifference(QStringLiteral("level summary"), before.levels, after.levels);
    const QString names[] = {QStringLiteral("record table"),
                             QStringLiteral("load-settlement place"), QStringLiteral("summary")};
    for (std::size_t v = 0; v < 3; ++v) {
        const Grid expected = v == 0 && !kept.oilColumn
                                  ? withoutColumn(before.views[v], QStringLiteral("油压"))
                                  : before.views[v];
        out << gridDifference(names[v], expected, after.views[v]);
    }
    out << listDifference(QStringLiteral("marks"), before.marks, after.marks);
    out.removeAll(QString());
    return out;
}

} // namespace vrt::testsupport

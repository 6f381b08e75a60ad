// A new horizontal test of every standard the new-test dialog lists, saved in every layout its
// file is written in and opened again: the open says nothing, the levels, the three table views
// and the ΔY0/ΔH marks are those of the test before the save, and a second save writes the same
// bytes.
#include "core/base/VbNumber.h"
#include "core/families/horizontal/HorizontalCharts.h"
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/files/DataFileFormats.h"
#include "core/files/NewTestForm.h"
#include "core/files/NewTestRecords.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/DataKinds.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/TableViews.h"
#include "support/GridTexts.h"
#include "support/ScriptedRandom.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

using namespace vrt;

namespace horizontal_new_test_round_trip_tests {

namespace {

using Grid = std::vector<QStringList>;

// An entry of the dialog's horizontal list, the custom one last.
struct DialogEntry {
    int position = 0;
    int code = 0;
    QString text;
    bool singleCycle = false; // read as ordinary records, not as the family's own file
};

// Where a new test's readings are drawn from: every draw the lowest (each cycle's load 10 kN below
// its level's, the generator's extreme), or a run of the uniform draws a run of the program makes,
// seeded by the case's number. A source drawing only the top of the range is none the program
// has: at 10 kN steps each reload would read the next level's load, the pattern of a file
// numbered a reading late, which no reading of the loads tells from it.
struct Draws {
    QString name;
    std::unique_ptr<UniformSource> source;
};

Draws drawsOfCase(int number, int turn) {
    switch (turn % 4) {
    case 0:
        return {QStringLiteral("lowest draws"),
                std::make_unique<testsupport::ConstantUniform>(0.0)};
    case 1:
        return {QStringLiteral("seed %1").arg(1000 + number),
                std::make_unique<testsupport::SeededUniform>(unsigned(1000 + number))};
    default:
        return {QStringLiteral("seed %1").arg(number),
                std::make_unique<testsupport::SeededUniform>(unsigned(number))};
    }
}

// The layouts a file of the horizontal family is written in, and what each keeps by design.
struct SavedLayout {
    int layout;
    QString name;
    int recordSize;
    bool keepsStandard;  // the 116-byte rows and the 267-byte pairs open under the family's code
    bool keepsOilColumn; // the 116-byte rows keep the oil pressures but open without their
                         // column; the 267-byte pairs have no place for them
};

const SavedLayout HorizontalLayouts[] = {
    {HorizontalFileLayout::Rows, QStringLiteral("116-byte rows"), 116, false, false},
    {HorizontalFileLayout::OldPairs, QStringLiteral("267-byte pairs"), 267, false, false},
    {HorizontalFileLayout::Pairs, QStringLiteral("311-byte pairs"), 311, true, true},
};

// What the engineer sees of a test, compared before the save and after the open.
struct Seen {
    int standardCode = 0;
    QStringList levels;        // the level summary, a line a level
    std::array<Grid, 3> views; // the record table, the table in the load-settlement place, the
                               // summary
    QStringList marks;         // the ΔY0/ΔH marks: point, label and the load of the marked level
};

std::vector<DialogEntry> horizontalEntries(const SessionParts& open) {
    NewTestForm d(open, StandardCatalogue::shipped());
    d.chooseKind(FamilyId::Horizontal);
    std::vector<DialogEntry> entries;
    for (int p = 0; p < d.view().list.size(); ++p) {
        d.selectPosition(p);
        entries.push_back({p, d.EntryStandardCode(), d.view().list[p],
                           isHorizontalSingleCycleCategory(d.EntryTestTypeCode())});
    }
    return entries;
}

// The dialog at `entry` with its defaults but for the maximum load, the first level and the
// oil pressures; the readings start at 08:30.
std::unique_ptr<Session> newTest(const SessionParts& open, const DialogEntry& entry, int maxLoad,
                                 int firstLevel, bool oil, UniformSource& random,
                                 QString& refused) {
    NewTestForm d(open, StandardCatalogue::shipped());
    d.chooseKind(FamilyId::Horizontal);
    d.selectPosition(entry.position);
    d.setBoxText(NewTestBox::MaxLoad, QString::number(maxLoad));
    d.setBoxText(NewTestBox::StartLevel, QString::number(firstLevel));
    d.setIncludeOil(oil);
    d.setStartTime(QDateTime(QDate(2026, 12, 18), QTime(8, 30)));
    ScriptedAsker asker;
    try {
        NewTestOutcome out = d.ok(asker, newTestRecordGenerator(random));
        if (!out.test) refused = asker.log.join(u'\n');
        return std::move(out.test);
    } catch (const ScriptedAsker::Unexpected& e) {
        refused = QString::fromUtf8(e.what());
        return {};
    }
}

bool writesOwnFile(const SessionParts& s) {
    return familyFileRecords(formatOfTest(s)) != nullptr;
}

// Both marks on levels the chart has a point for, a third and two thirds of the way along.
void setMarks(Session& s) {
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
}

QString levelLine(const HorizontalLevelRow& level) {
    return QStringLiteral("%1 kN, %2 min, %3 / %4")
        .arg(singleText(level.Load))
        .arg(level.Duration ? QString::number(*level.Duration) : QStringLiteral("none"))
        .arg(level.LowerLoading, level.LowerUnloading);
}

QString levelLine(const LevelSummaryRow& level) {
    return QStringLiteral("%1 kN, %2 min, %3 mm")
        .arg(level.Load)
        .arg(level.Duration)
        .arg(level.CumulativeSettlement);
}

Seen seenOf(const Session& s) {
    Seen seen;
    seen.standardCode = s.test.StandardCode;
    if (writesOwnFile(s)) {
        for (const HorizontalLevelRow& level : s.derived.LevelSummarySP)
            seen.levels << levelLine(level);
        for (int k = 0; k < 2; ++k) {
            const HorizontalMark mark = horizontalMark(s, k);
            const auto& levels = s.derived.LevelSummarySP;
            const QString load = mark.point > 0 && mark.point < int(levels.size())
                                     ? singleText(levels[std::size_t(mark.point)].Load)
                                     : QStringLiteral("none");
            seen.marks
                << QStringLiteral("point %1 \"%2\" at %3 kN").arg(mark.point).arg(mark.label, load);
        }
    } else {
        for (const LevelSummaryRow& level : s.derived.LevelSummary) seen.levels << levelLine(level);
    }
    // The table commands change only the view state: they run on a copy.
    Session shown = s.duplicate();
    ToolStates tools;
    const std::function<CommandResult(Session&, const TableContext&, GridModel&, ToolStates&)>
        commands[] = {showRecordTable, showLoadSettlementTable, showSummaryTable};
    for (std::size_t v = 0; v < 3; ++v) {
        GridModel grid;
        commands[v](shown, TableContext{}, grid, tools);
        seen.views[v] = gridTexts(grid);
    }
    return seen;
}

// The record table without its oil-pressure column, for a file that keeps none.
Grid withoutOilColumn(const Grid& grid) {
    if (grid.empty()) return grid;
    const qsizetype oil = grid[0].indexOf(QStringLiteral("油压"));
    if (oil < 0) return grid;
    Grid out = grid;
    for (QStringList& row : out) row.removeAt(oil);
    return out;
}

// The first difference of two lists of lines, and how many differ.
QString listDifference(const QString& what, const QStringList& before, const QStringList& after) {
    if (before == after) return {};
    QString text =
        QStringLiteral("%1: %2 before, %3 after").arg(what).arg(before.size()).arg(after.size());
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
        const QString b = i < before.size() ? before[i] : QStringLiteral("(none)");
        const QString a = i < after.size() ? after[i] : QStringLiteral("(none)");
        if (a != b)
            return text + QStringLiteral("; #%1 was \"%2\", is \"%3\"").arg(i + 1).arg(b, a);
    }
    return text;
}

QString gridDifference(const QString& what, const Grid& before, const Grid& after) {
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

QStringList differences(const Seen& before, const Seen& after, const SavedLayout& layout) {
    QStringList out;
    if (layout.keepsStandard && before.standardCode != after.standardCode)
        out << QStringLiteral("standard code %1 before, %2 after")
                   .arg(before.standardCode)
                   .arg(after.standardCode);
    out << listDifference(QStringLiteral("level summary"), before.levels, after.levels);
    const QString names[] = {QStringLiteral("record table"),
                             QStringLiteral("load-settlement place"), QStringLiteral("summary")};
    for (std::size_t v = 0; v < 3; ++v) {
        const Grid expected =
            v == 0 && !layout.keepsOilColumn ? withoutOilColumn(before.views[v]) : before.views[v];
        out << gridDifference(names[v], expected, after.views[v]);
    }
    out << listDifference(QStringLiteral("marks"), before.marks, after.marks);
    out.removeAll(QString());
    return out;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Where two files differ: their lengths, how many bytes and the first record (numbered from 1)
// and byte in it.
QString bytesDifference(const QByteArray& first, const QByteArray& second, int recordSize) {
    if (first == second) return {};
    const qsizetype common = std::min(first.size(), second.size());
    qsizetype differing = std::max(first.size(), second.size()) - common, at = common;
    for (qsizetype i = common - 1; i >= 0; --i)
        if (first[i] != second[i]) ++differing, at = i;
    return QStringLiteral("the second save wrote other bytes: %1 and %2 bytes, %3 differ, the "
                          "first in record %4 at byte %5 (0x%6, then 0x%7)")
        .arg(first.size())
        .arg(second.size())
        .arg(differing)
        .arg(at / recordSize + 1)
        .arg(at % recordSize)
        .arg(QString::number(at < first.size() ? quint8(first[at]) : 0, 16),
             QString::number(at < second.size() ? quint8(second[at]) : 0, 16));
}

// Saves `test` at `path`, opens it as the open command does and compares; then saves the opened
// test again beside it. Every difference is a line of the result.
QStringList roundTrip(const Session& test, const SavedLayout& layout, const QString& path) {
    QStringList out;
    Session saved = test.duplicate();
    const Seen before = seenOf(saved);
    if (const auto refused = saveTestAs(saved, path))
        return {QStringLiteral("save refused: ") + *refused};

    Session window;
    validateSettings(window.options.SettingsTable);
    ScriptedAsker asker; // the open asks and tells nothing
    OpenContext context{window, asker, nullptr, {}};
    OpenReport report;
    try {
        report = FileOpenByName(context, path);
    } catch (const ScriptedAsker::Unexpected& e) {
        return {QStringLiteral("the open asked: ") + QString::fromUtf8(e.what())};
    }
    if (report.outcome != OpenOutcome::Opened)
        return {QStringLiteral("not opened: ") + asker.log.join(u' ')};
    if (!report.notice.isEmpty()) out << QStringLiteral("notice: ") + report.notice;
    if (!report.note.isEmpty()) out << QStringLiteral("note: ") + report.note;
    out << differences(before, seenOf(window), layout);

    const QFileInfo first(path);
    const QString again =
        first.dir().filePath(first.completeBaseName() + QStringLiteral("-again.") + first.suffix());
    if (const auto refused = saveTestAs(window, again))
        out << QStringLiteral("second save refused: ") + *refused;
    else
        out << bytesDifference(fileBytes(path), fileBytes(again), layout.recordSize);
    out.removeAll(QString());
    return out;
}

// A case of the table: an entry of the list, the maximum load, the first level, the oil
// pressures and the draws.
struct Case {
    const DialogEntry& entry;
    int maxLoad;
    int firstLevel;
    bool oil;
    int number; // from 1, naming its files and seeding its draws
    int turn;   // which of the draws
};

// The case's new test saved in every layout it is written in and opened again: what differs,
// layout by layout, under the case's name; empty when everything holds.
QString checkCase(const SessionParts& open, const Case& c, const QTemporaryDir& dir) {
    const Draws d = drawsOfCase(c.number, c.turn);
    const QString name = QStringLiteral("code %1 (%2), %3 kN, first level %4, %5, %6")
                             .arg(c.entry.code)
                             .arg(c.entry.text.trimmed())
                             .arg(c.maxLoad)
                             .arg(c.firstLevel)
                             .arg(c.oil ? QStringLiteral("oil") : QStringLiteral("no oil"), d.name);
    QString refused;
    const auto n = newTest(open, c.entry, c.maxLoad, c.firstLevel, c.oil, *d.source, refused);
    if (!n) return name + QStringLiteral(": not made: ") + refused;
    if (writesOwnFile(*n) == c.entry.singleCycle)
        return name + QStringLiteral(": made as a test of %1").arg(formatOfTest(*n).extension);
    std::vector<SavedLayout> layouts;
    if (c.entry.singleCycle) {
        // A single-cycle test is kept in ordinary records, in the layout Save As proposes.
        const DataFileFormat& own = formatOfTest(*n);
        layouts.push_back({-1, own.extension.toString(), own.recordSize, true, true});
    } else {
        setMarks(*n);
        layouts.assign(std::begin(HorizontalLayouts), std::end(HorizontalLayouts));
    }
    QStringList wrong;
    for (const SavedLayout& layout : layouts) {
        Session test = n->duplicate();
        if (layout.layout >= 0) test.test.HorizontalFileLayout = layout.layout;
        const QString path = dir.filePath(QStringLiteral("%1-%2%3")
                                              .arg(c.number)
                                              .arg(layout.layout)
                                              .arg(formatOfTest(test).extension));
        const QStringList found = roundTrip(test, layout, path);
        if (!found.isEmpty())
            wrong << layout.name + QStringLiteral(":\n    ") + found.join(QStringLiteral("\n    "));
    }
    return wrong.isEmpty() ? QString() : name + QStringLiteral("\n  ") + wrong.join(u"\n  ");
}

// Every entry of the kind at every maximum load, first level and oil choice, one failure a
// case; the four draws take turns, so that each entry meets each of them at every load.
void checkEveryCase(bool singleCycle) {
    Session open;
    validateSettings(open.options.SettingsTable);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int number = 0;
    for (const DialogEntry& entry : horizontalEntries(open)) {
        if (entry.singleCycle != singleCycle) continue;
        for (int load = 0; load < 4; ++load)
            for (int choice = 0; choice < 4; ++choice) {
                const int maxLoad = std::array{20, 100, 200, 1000}[std::size_t(load)];
                const int firstLevel = 1 + choice / 2;
                const bool oil = choice % 2 == 0;
                const Case c{entry, maxLoad, firstLevel, oil, ++number, load + choice};
                const QString wrong = checkCase(open, c, dir);
                EXPECT_TRUE(wrong.isEmpty()) << wrong.toStdString();
            }
    }
    EXPECT_GT(number, 0) << "the list has no entry of the kind";
}

} // namespace

// The multi-cycle entries and the custom one: their files of rows and of pairs.
TEST(HorizontalNewTestRoundTrip, MultiCycleTestsOpenAgainAsTheyWereSaved) {
    checkEveryCase(false);
}

// The single-cycle entries: their ordinary records.
TEST(HorizontalNewTestRoundTrip, SingleCycleTestsOpenAgainAsTheyWereSaved) {
    checkEveryCase(true);
}

} // namespace horizontal_new_test_round_trip_tests

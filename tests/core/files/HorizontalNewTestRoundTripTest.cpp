// A new horizontal test of every standard the new-test dialog lists, saved in every layout its
// file is written in and opened again: the open says nothing, the levels, the three table views
// and the ΔY0/ΔH marks are those of the test before the save, and a second save writes the same
// bytes.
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
#include "core/standards/StandardFacts.h"
#include "support/ReadBack.h"
#include "support/ScriptedRandom.h"
#include "support/TestAsSeen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <memory>

using namespace vrt;

namespace horizontal_new_test_round_trip_tests {

namespace {

using vrt::testsupport::fileBytes;
using vrt::testsupport::Seen;
using vrt::testsupport::seenOf;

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
                std::make_unique<vrt::testsupport::ConstantUniform>(0.0)};
    case 1:
        return {QStringLiteral("seed %1").arg(1000 + number),
                std::make_unique<vrt::testsupport::SeededUniform>(unsigned(1000 + number))};
    default:
        return {QStringLiteral("seed %1").arg(number),
                std::make_unique<vrt::testsupport::SeededUniform>(unsigned(number))};
    }
}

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
QStringList roundTrip(const Session& test, const vrt::testsupport::SavedLayout& layout,
                      const QString& path) {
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
    out << vrt::testsupport::seenDifferences(before, seenOf(window), layout.kept);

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
    if (vrt::testsupport::keptInOwnFile(*n) == c.entry.singleCycle)
        return name + QStringLiteral(": made as a test of %1").arg(formatOfTest(*n).extension);
    std::vector<vrt::testsupport::SavedLayout> layouts;
    if (c.entry.singleCycle) {
        // A single-cycle test is kept in ordinary records, in the layout Save As proposes.
        layouts.push_back(vrt::testsupport::ownLayoutOf(*n));
    } else {
        vrt::testsupport::markCurve(*n);
        layouts = vrt::testsupport::savedLayoutsOf(*n);
    }
    QStringList wrong;
    for (const vrt::testsupport::SavedLayout& layout : layouts) {
        const Session test = vrt::testsupport::inLayout(*n, layout);
        const QString path = dir.filePath(QStringLiteral("%1-%2%3")
                                              .arg(c.number)
                                              .arg(layout.horizontal)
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

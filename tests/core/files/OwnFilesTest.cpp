// Every file the program writes itself reads back sound and as it was saved, on every path that
// reads a data file (the open, the append, the comparison, the batch export, a save over it): new
// tests of every family, of every standard of the new-test dialog's lists and of its custom entry,
// with the dialog's options, saved in every layout their family's tests are kept in; every data
// file of the repository saved as every kind of file its test may be saved as; tests with another
// file's readings appended; the tests the Excel import makes of the export's workbooks. No path
// gives a notice or asks, and each shows the tables, the level summary and the marks the test had
// before the save, but for what the kind of file keeps by design. (A split by pile is read back so
// by the split's own tests.)
#include "core/export/ExcelExport.h"
#include "core/export/ExcelSheets.h"
#include "core/family/Family.h"
#include "core/files/AppendFile.h"
#include "core/files/DataFileFormats.h"
#include "core/files/NewTestForm.h"
#include "core/files/NewTestRecords.h"
#include "core/files/OilRecompute.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/standards/StandardCatalogue.h"
#include "support/FixtureFiles.h"
#include "support/ImportedWorkbook.h"
#include "support/LevelNumberingLines.h"
#include "support/QtPrinters.h"
#include "support/ReadBack.h"
#include "support/ScriptedRandom.h"
#include "support/TestAsSeen.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vrt;
using namespace vrt::testsupport;

namespace own_files_tests {

namespace {

// The options of the new-test dialog that change what it makes: the table it starts from and the
// check boxes.
struct Options {
    bool loadSettlementTable = false; // "荷载沉降表"
    bool unloading = true;     // "包含卸载数据", where the kind lets the engineer choose
    bool oil = true;           // "包含油压"
    bool displacements = true; // "生成位移数据"
    bool wholeLoads = true;    // "荷载不包含小数"
};

QString optionsText(const Options& o) {
    QStringList on;
    if (o.loadSettlementTable) on << QStringLiteral("load-settlement table");
    if (o.unloading) on << QStringLiteral("unloading");
    if (o.oil) on << QStringLiteral("oil");
    if (o.displacements) on << QStringLiteral("displacements");
    if (o.wholeLoads) on << QStringLiteral("whole loads");
    return on.join(QStringLiteral(", "));
}

// Every choice the family's tests take: the record table with each of the four boxes on and off,
// and the load-settlement table with and without unloading and oil pressures where the family
// can start from one; the unloading of a family that always unloads is no choice.
std::vector<Options> optionsOf(const Family& family) {
    const bool unloadingChosen = family.header.newTest.unloading != NewTestUnloading::Always;
    std::vector<Options> out;
    for (int bits = 0; bits < 16; ++bits)
        if (unloadingChosen || (bits & 1) == 0)
            out.push_back(
                {false, (bits & 1) == 0, (bits & 2) == 0, (bits & 4) == 0, (bits & 8) == 0});
    if (family.header.newTest.fromLoadSettlementTable)
        for (int bits = 0; bits < 4; ++bits)
            out.push_back({true, (bits & 1) == 0, (bits & 2) == 0, false, true});
    return out;
}

// A new test of the case: the entry at `position` of the family's list with `options`; its
// gauges, maximum load, start and draws turn with its number: the gauges the dialog proposes, all
// twelve, or 1# and 3# alone; readings from 08:30, or from 23:20 across midnight.
struct NewTestCase {
    FamilyId family;
    int position;
    Options options;
    int number;
};

std::unique_ptr<Session> newTest(const SessionParts& open, const NewTestCase& c, QString& name,
                                 QString& refused) {
    NewTestForm d(open, StandardCatalogue::shipped());
    if (c.options.loadSettlementTable) d.chooseLoadSettlementTable(true);
    d.chooseKind(c.family);
    d.selectPosition(c.position);
    d.setIncludeOil(c.options.oil);
    if (d.view().includeUnloadingEnabled) d.setIncludeUnloading(c.options.unloading);
    if (d.view().recordOptionsEnabled) d.setMakeDisplacements(c.options.displacements);
    d.setWholeLoads(c.options.wholeLoads);
    const int gauges = c.number % 3;
    for (int k = 0; k < 12 && gauges > 0; ++k) d.setGauge(k, gauges == 1 || k == 0 || k == 2);
    // The maximum load the dialog proposes, a large one, or one with a fraction.
    const int load = c.number % 5;
    if (load == 1) d.setBoxText(NewTestBox::MaxLoad, QStringLiteral("2400"));
    if (load == 3) d.setBoxText(NewTestBox::MaxLoad, QStringLiteral("37.5"));
    const bool acrossMidnight = c.number % 4 == 0;
    d.setStartTime(QDateTime(QDate(2026, 12, 18), acrossMidnight ? QTime(23, 20) : QTime(8, 30)));
    name = QStringLiteral("%1 entry %2 (%3, code %4), %5; gauges %6, from %7, up to %8")
               .arg(QString::fromUtf16(familyOf(c.family).name))
               .arg(c.position)
               .arg(d.view().list.value(c.position).trimmed())
               .arg(d.EntryStandardCode())
               .arg(optionsText(c.options))
               .arg(QStringList{u"proposed"_qs, u"1# to 12#"_qs, u"1# and 3#"_qs}[gauges])
               .arg(acrossMidnight ? u"23:20"_qs : u"08:30"_qs)
               .arg(d.view().maxLoad);
    SeededUniform random(unsigned(c.number));
    ScriptedAsker asker;
    NewTestOutcome made;
    try {
        made = d.ok(asker, newTestRecordGenerator(random));
    } catch (const ScriptedAsker::Unexpected& e) {
        refused = QString::fromUtf8(e.what());
        return {};
    }
    if (!made.test) {
        refused = asker.log.join(u'\n');
        return {};
    }
    // The equipment dialog that follows works the oil pressures out from the loads.
    if (made.equipmentFollows) {
        ScriptedAsker none;
        recalcOilPressures(*made.test, none);
        recompute(*made.test);
    }
    markCurve(*made.test);
    return std::move(made.test);
}

// Each standard of the family's list once, the options taking turns, and the custom entry with
// each of them.
std::vector<NewTestCase> casesOf(const Family& family, const SessionParts& open) {
    NewTestForm d(open, StandardCatalogue::shipped());
    d.chooseKind(family.id);
    const int custom = int(d.view().list.size()) - 1;
    const std::vector<Options> options = optionsOf(family);
    std::vector<NewTestCase> cases;
    for (int p = 0; p < custom; ++p)
        cases.push_back({family.id, p, options[std::size_t(p) % options.size()], 0});
    for (const Options& o : options) cases.push_back({family.id, custom, o, 0});
    return cases;
}

// The paths of the `k`-th file of a test (its layouts numbered from its number): every file is
// opened, read by the batch export's reader and saved over; one in three is appended and compared
// too, one in five composed by the batch export (a report costs more than every other path
// together), each layout in turn.
Paths pathsOf(int k) {
    return {k % 3 == 0, k % 5 == 0};
}

QString failures(const QString& what, const QStringList& wrong) {
    return wrong.isEmpty() ? QString() : what + QStringLiteral(":\n  ") + wrong.join(u"\n  ");
}

class NewTests : public testing::TestWithParam<FamilyId> {};

// The new tests of one family, each saved in every layout the family's tests are kept in.
TEST_P(NewTests, ReadBackAsTheyWereSavedOnEveryPath) {
    Session open;
    validateSettings(open.options.SettingsTable);
    QTemporaryDir dir;
    const Family& family = familyOf(GetParam());
    int number = 1000 * int(family.id);
    for (NewTestCase c : casesOf(family, open)) {
        c.number = ++number;
        QString name, refused;
        const std::unique_ptr<Session> test = newTest(open, c, name, refused);
        if (!test) {
            ADD_FAILURE() << name.toStdString() << ": not made: " << refused.toStdString();
            continue;
        }
        int k = c.number;
        for (const SavedLayout& layout : savedLayoutsOf(*test)) {
            const QString path = dir.filePath(QStringLiteral("%1-%2%3")
                                                  .arg(c.number)
                                                  .arg(layout.recordSize)
                                                  .arg(layout.extension));
            const QString wrong = failures(name + u", "_qs + layout.name,
                                           saveAndReadBack(*test, layout, path, pathsOf(k++)));
            EXPECT_TRUE(wrong.isEmpty()) << wrong.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, NewTests,
                         testing::Values(FamilyId::CompressionPile, FamilyId::Plate,
                                         FamilyId::Anchor, FamilyId::Horizontal, FamilyId::Uplift,
                                         FamilyId::SelfBalanced),
                         [](const testing::TestParamInfo<FamilyId>& info) {
                             QString name = QString::fromUtf16(familyOf(info.param).name);
                             name.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
                             return name.toStdString();
                         });

// The layouts a test read from a file may be saved in: each kind of an ordinary test's file; a
// family's own file in the records it was read in, as Save As writes it.
std::vector<SavedLayout> saveAsLayoutsOf(const SessionParts& s) {
    if (keptInOwnFile(s)) return {ownLayoutOf(s)};
    return savedLayoutsOf(s);
}

// `test` (`what`) saved as every kind of file it may be saved as and read back. A horizontal file
// without cycle numbers is told how its levels were numbered each time it is read, its own file
// too: that line is no false alarm.
void expectEveryLayoutReadBack(const QString& what, const Session& test, const QTemporaryDir& dir,
                               int& n) {
    for (const SavedLayout& layout : saveAsLayoutsOf(test)) {
        const QString path = dir.filePath(
            QStringLiteral("%1-%2%3").arg(++n).arg(layout.recordSize).arg(layout.extension));
        QStringList wrong = saveAndReadBack(test, layout, path);
        for (QString& line : wrong)
            if (line.startsWith(u"open: ") && withoutLevelNumbering(line.mid(6)).isEmpty())
                line.clear();
        wrong.removeAll(QString());
        const QString failed = failures(what + u", "_qs + layout.name, wrong);
        EXPECT_TRUE(failed.isEmpty()) << failed.toStdString();
    }
}

std::unique_ptr<Session> opened(const QString& path) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    std::unique_ptr<Session> s = readFile(path, previous);
    EXPECT_TRUE(s) << path.toStdString();
    return s;
}

} // namespace

// Every data file of the repository (the tests' fixtures and the samples), Saved As every kind of
// file its test may be saved as.
TEST(OwnFiles, EveryFixtureSavedAsEveryLayout) {
    QTemporaryDir dir;
    int n = 0, read = 0;
    const QString root = QStringLiteral(VRT_FIXTURES "/../../");
    for (const char* folder : {"tests/fixtures/files", "samples"}) {
        QDirIterator it(root + QString::fromLatin1(folder), QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!formatOfPath(path)) continue;
            const std::unique_ptr<Session> s = opened(path);
            if (!s) continue;
            ++read;
            expectEveryLayoutReadBack(QFileInfo(path).fileName(), *s, dir, n);
        }
    }
    EXPECT_GT(read, 30);
}

// A test with the readings of another file appended, of each layout, Saved As every kind of file.
TEST(OwnFiles, AppendedTestsSavedAsEveryLayout) {
    QTemporaryDir dir;
    int n = 0;
    const std::pair<const char*, const char*> appends[] = {
        {"slow-test.vrt", "old-format.vmk"},        {"long-test.vrt", "integer-loads.vhn"},
        {"anchor-cycles.vrt", "anchor-cycles.vrt"}, {"plate-rebound.vrt", "plate-simple.vrt"},
        {"integer-loads.vhn", "slow-test.vrt"},     {"old-format.vmk", "half-loads.vrt"},
        {"vertical-simple.vrt", "large-loads.vrt"},
    };
    for (const auto& [to, from] : appends) {
        const QString what = QStringLiteral("%1 + %2").arg(to, from);
        const std::unique_ptr<Session> s = opened(Fixtures + to);
        ASSERT_TRUE(s);
        const int before = s->test.ReadingCount;
        const CommandResult appended = appendReadings(*s, Fixtures + from);
        ASSERT_TRUE(appended.changed()) << what.toStdString();
        EXPECT_TRUE(appended.message.isEmpty()) << appended.message.text.toStdString();
        ASSERT_GT(s->test.ReadingCount, before);
        expectEveryLayoutReadBack(what, *s, dir, n);
    }
}

// The test the Excel import makes of each workbook of readings the export writes (the record
// table and the raw readings, of tests with and without oil pressures, of each layout, of a plate
// and an anchor test, a horizontal test's raw readings), Saved As every kind of file.
TEST(OwnFiles, ImportedWorkbooksSavedAsEveryLayout) {
    QTemporaryDir dir;
    int n = 0;
    for (const char* file :
         {"slow-test.vrt", "long-test.vrt", "half-loads.vrt", "old-format.vmk", "integer-loads.vhn",
          "plate-rebound.vrt", "anchor-cycles.vrt", "horizontal-instrument-next-level.vwy"})
        for (const ExcelTable table : {ExcelTable::Record, ExcelTable::Raw}) {
            const std::unique_ptr<Session> source = opened(Fixtures + file);
            ASSERT_TRUE(source);
            if (excelExportRefusal(*source, table) != ExcelRefusal::None) continue;
            const QString what = QStringLiteral("%1 (%2)").arg(
                file, table == ExcelTable::Raw ? u"raw readings"_qs : u"record table"_qs);
            auto made = imported(buildExcelSheet(*source, table, 1280));
            if (const QString* refused = std::get_if<QString>(&made)) {
                // A horizontal test's own table is no vertical readings.
                EXPECT_TRUE(familyOf(source->test).records.ownDataFile ==
                                DataFileKind::Horizontal &&
                            table == ExcelTable::Record)
                    << what.toStdString() << ": " << refused->toStdString();
                continue;
            }
            expectEveryLayoutReadBack(what, *std::get<std::unique_ptr<Session>>(made), dir, n);
        }
}

} // namespace own_files_tests

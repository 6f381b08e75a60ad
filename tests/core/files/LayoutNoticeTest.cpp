// The notice of a file whose records do not look like the layout it is read in: every data file
// of the repository and every file the program writes looks like its own layout and no other's,
// and random bytes look like none; each opens all the same.
#include "core/files/LayoutPlausibility.h"

#include "core/export/BatchComposition.h"
#include "core/family/Family.h"
#include "core/files/DataFileFormats.h"
#include "core/files/NewTestRecords.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/Header.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/ReportDocument.h"
#include "core/standards/StandardDialog.h"
#include "core/standards/StandardFacts.h"
#include "support/FixtureFiles.h"
#include "support/LevelNumberingLines.h"
#include "support/MadeNewTest.h"
#include "support/ReadBack.h"
#include "support/ScriptedRandom.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace vrt;
using vrt::testsupport::inLayout;
using vrt::testsupport::SavedLayout;
using vrt::testsupport::savedLayoutsOf;
using vrt::testsupport::SeededUniform;

namespace {

std::vector<const DataFileFormat*> readableFormats() {
    std::vector<const DataFileFormat*> out;
    for (const DataFileFormat& f : dataFileFormats())
        if (f.read) out.push_back(&f);
    return out;
}

// Every kind the program opens: the vertical files and the families' own.
std::vector<const DataFileFormat*> openedFormats() {
    std::vector<const DataFileFormat*> out;
    for (const DataFileFormat& f : dataFileFormats())
        if (f.read || familyFileRecords(f)) out.push_back(&f);
    return out;
}

ReadOutcome openFile(const QString& path, OpenEntry entry = OpenEntry::ByName) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    return openRecordFile(path, previous, entry);
}

// What the open says of a file read in `format` that does not look like it: the part of a
// record it ends inside, if any, then the layout.
QString foreignNotice(const QString& path, const DataFileFormat& format) {
    const qint64 size = QFileInfo(path).size();
    const qint64 dropped = size % format.recordSize;
    return (dropped > 0 ? partRecordLeftOutText(path, dropped, format.recordSize,
                                                size / format.recordSize) +
                              u'\n'
                        : QString()) +
           foreignLayoutText(path, format);
}

// A file read in a layout not its own: numbers read from the wrong bytes may be no number at
// all (and leave readings without a displacement), times no clock time, clocks and loads unlike a
// test's, axis steps of no size a chart draws, and header texts bytes that do not decode, which a
// line each names after the layout's.
void expectForeignNotice(const QString& notice, const QString& path, const DataFileFormat& format) {
    const QString expected = foreignNotice(path, format);
    EXPECT_EQ(notice.left(expected.size()), expected);
    const QString rest = notice.mid(expected.size());
    if (rest.isEmpty()) return;
    EXPECT_TRUE(rest.startsWith(u'\n')) << rest.toStdString();
    const QStringList lines = rest.mid(1).split(u'\n');
    const QString kinds[] = {QStringLiteral("个读数不是有效数值"),
                             QStringLiteral("个位移读数超出位移计可能的读数"),
                             QStringLiteral("的读数没有一个可用的位移读数"),
                             QStringLiteral("个读数的时间不是有效时刻"),
                             QStringLiteral("段读数的时间与所在级的前后读数不相接"),
                             QStringLiteral("超过此试验各级最大荷载"),
                             QStringLiteral("超出曲线能绘制的大小"),
                             QStringLiteral("的表头项目")};
    EXPECT_LE(lines.size(), std::size(kinds)) << rest.toStdString();
    for (const QString& line : lines)
        EXPECT_TRUE(std::any_of(std::begin(kinds), std::end(kinds), [&](const QString& kind) {
            return line.contains(kind);
        })) << rest.toStdString();
}

QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    return path;
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// New tests as the new-test dialog makes them: a reference record of each kind it generates,
// and one without readings.
std::vector<std::unique_ptr<Session>> newTests() {
    Session open;
    validateSettings(open.options.SettingsTable);
    std::vector<std::unique_ptr<Session>> out;
    SeededUniform random(5);
    const std::pair<FamilyId, bool> made[] = {
        {FamilyId::CompressionPile, true}, {FamilyId::Plate, true},
        {FamilyId::Anchor, true},          {FamilyId::Uplift, true},
        {FamilyId::Horizontal, true},      {FamilyId::CompressionPile, false}, // left empty
    };
    for (const auto& [kind, generated] : made) {
        NewTestForm d(open, StandardCatalogue::shipped());
        d.chooseKind(kind);
        ScriptedAsker asker;
        NewTestOutcome outcome =
            generated ? d.ok(asker, newTestRecordGenerator(random)) : d.ok(asker);
        EXPECT_TRUE(outcome.test) << int(kind);
        if (outcome.test) out.push_back(std::move(outcome.test));
    }
    return out;
}

// A file whose readings are all it holds: no raw readings, no load-settlement rows, no header,
// and no end mark, the file ending after its last reading.
QByteArray readingsAlone() {
    QByteArray bytes(80 * RecordRow::DiskSize, '\0');
    for (int k = 0; k < 80; ++k) {
        RecordRow row;
        // The readings end at the end mark, as every writer ends them.
        if (k == 79) {
            row.Time.setAscii(std::string(ReadingEndMark));
            row.pack(bytes.data() + qsizetype(k) * RecordRow::DiskSize);
            continue;
        }
        row.Time.setAscii(
            k % 10 == 0
                ? std::string("--:--")
                : QStringLiteral("09:%1").arg(k % 60, 2, 10, QLatin1Char('0')).toStdString());
        row.Values[Value::Load] = float(100 * (k / 10 + 1));
        row.pack(bytes.data() + qsizetype(k) * RecordRow::DiskSize);
    }
    return bytes;
}

TEST(LayoutNotice, EveryGenuineFileLooksLikeItsOwnLayoutAndNoOther) {
    QTemporaryDir dir;
    // Each genuine file: its path and whether it holds readings (a file of a header alone
    // looks much the same in either 267-byte layout, which differ in the loads alone).
    std::vector<std::pair<QString, bool>> genuine;
    const QString root = QStringLiteral(VRT_FIXTURES "/../../");
    for (const char* folder : {"tests", "samples", "resources"}) {
        QDirIterator it(root + QString::fromLatin1(folder), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const DataFileFormat* format = formatOfPath(path);
            if (format && (format->read || familyFileRecords(*format)))
                genuine.emplace_back(path, true);
        }
    }
    std::vector<QString> kinds;
    for (const auto& [path, readings] : genuine) kinds.push_back(QFileInfo(path).suffix());
    for (const DataFileFormat* format : openedFormats())
        ASSERT_NE(std::find(kinds.begin(), kinds.end(), format->extension.mid(1)), kinds.end())
            << "no file of the repository in " << format->extension.toString().toStdString();
    const QString headerless = writeFile(dir.filePath("readings-alone.vrt"), readingsAlone());
    genuine.emplace_back(headerless, true);

    // What the program writes: each of them saved in every layout it can be saved in (a family
    // with a file of its own only in that), and new tests.
    const std::size_t read = genuine.size();
    std::vector<std::unique_ptr<Session>> tests = newTests();
    for (std::size_t i = 0; i < read; ++i) tests.push_back(openFile(genuine[i].first).session);
    // A horizontal test kept as vertical readings: a test under a horizontal single-cycle
    // standard, whose records are those of the vertical files.
    std::unique_ptr<Session> singleCycle =
        openFile(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt")).session;
    ASSERT_TRUE(singleCycle);
    singleCycle->test.StandardCode = 93;
    setHeaderText(singleCycle->test.RecordTable, HeaderItem::StandardCode, u"93");
    setHeaderText(singleCycle->test.RecordTable, HeaderItem::TestCategory, u"7");
    tests.push_back(std::move(singleCycle));
    const int singleCycleTest = int(tests.size());
    std::vector<QString> singleCycleFiles;
    int n = 0;
    for (const auto& test : tests) {
        ASSERT_TRUE(test);
        ++n;
        const DataFileFormat& own = formatOfTest(*test);
        for (const DataFileFormat* format : openedFormats()) {
            const QString path =
                dir.filePath(QStringLiteral("saved-%1%2").arg(n).arg(format->extension));
            const auto refusal = saveTestAs(*test, path);
            if (format != &own && (familyFileRecords(own) || !format->write)) {
                EXPECT_NE(refusal, std::nullopt) << path.toStdString();
                continue;
            }
            ASSERT_EQ(refusal, std::nullopt) << path.toStdString();
            genuine.emplace_back(path, test->test.ReadingCount > 0);
            if (n == singleCycleTest) singleCycleFiles.push_back(path);
        }
    }

    QDir(dir.path()).mkpath(QStringLiteral("as"));
    for (const auto& [path, readings] : genuine) {
        const DataFileFormat& own = *formatOfPath(path);
        const QByteArray bytes = bytesOf(path);
        for (const DataFileFormat* format : openedFormats()) {
            const QString as =
                dir.filePath(QStringLiteral("as/") + QFileInfo(path).completeBaseName() +
                             format->extension.toString());
            writeFile(as, bytes);
            SCOPED_TRACE(path.toStdString() + " as " + format->extension.toString().toStdString());
            const ReadOutcome opened = openFile(as);
            // Single-cycle horizontal readings are alike in the horizontal rows and the vertical
            // records: renamed .vwy, nothing tells them from a horizontal file's own.
            if (format->kind == DataFileKind::Horizontal &&
                std::find(singleCycleFiles.begin(), singleCycleFiles.end(), path) !=
                    singleCycleFiles.end())
                continue;
            if (format != &own && !format->read) {
                // A family's own reader judges the records of its layouts: read with the notice
                // naming the layout, or refused where its records cannot be read at all. Readings
                // without a header, in the layout a self-balanced file shares, name no family.
                if (path == headerless) continue;
                if (opened.outcome == OpenOutcome::Opened)
                    EXPECT_TRUE(opened.notice().contains(
                        QStringLiteral("文件 %1 的记录不像 %2 格式").arg(as, format->extension)))
                        << opened.notice().toStdString();
                else
                    EXPECT_FALSE(opened.message.isEmpty()) << int(opened.outcome);
                continue;
            }
            ASSERT_EQ(opened.outcome, OpenOutcome::Opened);
            if (format == &own) {
                // A file without cycle numbers is told how its levels were numbered, nothing else.
                EXPECT_EQ(withoutLevelNumbering(opened.notice()), QString());
            } else if (readings) {
                expectForeignNotice(opened.notice(), as, *format);
            } else if (const qint64 dropped = QFileInfo(as).size() % format->recordSize) {
                const qint64 whole = QFileInfo(as).size() / format->recordSize;
                // A header alone, its end mark in the first row, has no readings to tell the
                // layouts apart by; the open still says that records were cut off.
                EXPECT_TRUE(opened.notice().startsWith(
                    partRecordLeftOutText(as, dropped, format->recordSize, whole)))
                    << opened.notice().toStdString();
            }
        }
    }
}

// Every family's custom standard, under code 9 (the new-test dialog's custom entry) and the named
// custom codes, with the oil-pressure column and without, saved in every layout the family's tests
// are kept in: each opens as the test it was, of its family and category, without a notice; the
// batch composes it without one, or leaves it out for its family, never as damaged; and the next
// save asks nothing. Read as any other kind, it is named as not of that kind.
TEST(LayoutNotice, ACustomStandardsTestOpensAsItsOwnInEveryLayoutAndNoOther) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("as"));
    Session open;
    validateSettings(open.options.SettingsTable);
    SeededUniform random(9);
    int n = 0;
    for (const Family* family : families())
        for (const bool oil : {true, false}) {
            const std::unique_ptr<Session> made =
                testsupport::madeNewTest(family->id, oil, random, /*customEntry=*/true);
            ASSERT_TRUE(made) << int(family->id);
            for (const int code : {CustomStandardCode, 90000, 94321, 99999})
                for (const SavedLayout& layout : savedLayoutsOf(*made)) {
                    Session test = inLayout(*made, layout);
                    test.test.StandardCode = code;
                    setHeaderText(test.test.RecordTable, HeaderItem::StandardCode,
                                  QString::number(code));
                    const QString path =
                        dir.filePath(QStringLiteral("custom-%1%2").arg(++n).arg(layout.extension));
                    SCOPED_TRACE(QStringLiteral("%1, code %2, %3, layout %4/%5, %6")
                                     .arg(QString::fromUtf16(family->name))
                                     .arg(code)
                                     .arg(oil ? u"oil" : u"no oil")
                                     .arg(layout.selfBalanced311)
                                     .arg(layout.horizontal)
                                     .arg(path)
                                     .toStdString());
                    ASSERT_EQ(saveTestAs(test, path), std::nullopt);

                    const ReadOutcome opened = openFile(path);
                    ASSERT_EQ(opened.outcome, OpenOutcome::Opened);
                    EXPECT_EQ(withoutLevelNumbering(opened.notice()), QString());
                    Session& again = *opened.session;
                    if (layout.kept.standard) {
                        EXPECT_EQ(again.test.StandardCode, code);
                    }
                    EXPECT_EQ(again.test.TestTypeCode, made->test.TestTypeCode);
                    EXPECT_EQ(familyIdOf(again.test), family->id);
                    ReportDocument doc;
                    const ExportedBatch batch = composeBatchDocument(doc, open, {path});
                    // The batch leaves out the families it composes no report of, saying so (it
                    // left a custom self-balanced test out as damaged).
                    const char16_t* leftOut = family->report.batchLeftOut;
                    EXPECT_EQ(batch.skipped.join(u'\n').toStdString(),
                              leftOut ? (path + u'：' + QString::fromUtf16(leftOut)).toStdString()
                                      : "");
                    EXPECT_EQ(batch.notices.join(u'\n').toStdString(), "");
                    ScriptedAsker saving; // any question fails
                    EXPECT_NO_THROW(FileSave(again, saving));
                    EXPECT_TRUE(saving.log.isEmpty()) << saving.log.join(u'\n').toStdString();

                    const QByteArray bytes = bytesOf(path);
                    const DataFileFormat& own = *formatOfPath(path);
                    for (const DataFileFormat* format : openedFormats()) {
                        if (format == &own) continue;
                        const QString as = writeFile(
                            dir.filePath(
                                QStringLiteral("as/custom-%1%2").arg(n).arg(format->extension)),
                            bytes);
                        const ReadOutcome other = openFile(as);
                        if (test.test.ReadingCount == 0 && format->read) {
                            // A header alone, its end mark in the first row, has no readings to
                            // tell the layouts apart by; the open still says that records were
                            // cut off.
                            const qint64 size = QFileInfo(as).size();
                            if (const qint64 dropped = size % format->recordSize) {
                                EXPECT_TRUE(other.notice().startsWith(partRecordLeftOutText(
                                    as, dropped, format->recordSize, size / format->recordSize)))
                                    << other.notice().toStdString();
                            }
                            continue;
                        }
                        if (other.outcome == OpenOutcome::Opened)
                            EXPECT_TRUE(
                                other.notice().contains(QStringLiteral("文件 %1 的记录不像 %2 格式")
                                                            .arg(as, format->extension)))
                                << other.notice().toStdString();
                        else
                            EXPECT_FALSE(other.message.isEmpty()) << int(other.outcome);
                    }
                }
        }
}

// A self-balanced test given the custom standard in the standard dialog: one of a catalogued
// standard made new, and two read from files whose category is blank (as older files may be), one
// under a catalogued code and one under the custom code, confirmed as it is. Saved, each opens as a
// self-balanced test without a notice.
TEST(LayoutNotice, TheCustomStandardChosenForASelfBalancedTestKeepsItsCategory) {
    QTemporaryDir dir;
    Session open;
    validateSettings(open.options.SettingsTable);
    SeededUniform random(3);
    const auto madeNew = [&](bool custom) {
        NewTestForm form(open, StandardCatalogue::shipped());
        form.chooseKind(FamilyId::SelfBalanced);
        if (custom) form.selectPosition(int(form.view().list.size()) - 1);
        ScriptedAsker none;
        return form.ok(none, newTestRecordGenerator(random)).test;
    };
    const auto withoutCategory = [&](std::unique_ptr<Session> s, const QString& name) {
        EXPECT_TRUE(s);
        setHeaderText(s->test.RecordTable, HeaderItem::TestCategory, QString());
        const QString path = dir.filePath(name + QStringLiteral(".zph"));
        EXPECT_EQ(saveTestAs(*s, path), std::nullopt);
        return openFile(path).session;
    };
    std::pair<const char*, std::unique_ptr<Session>> cases[] = {
        {"new", madeNew(false)},
        {"blank category",
         withoutCategory(openFile(Fixtures + QStringLiteral("selfbalanced-311.zph")).session,
                         QStringLiteral("blank"))},
        {"blank category, custom", withoutCategory(madeNew(true), QStringLiteral("blank-custom"))},
    };
    for (auto& [name, test] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(test);
        StandardDialog d(*test, StandardCatalogue::shipped());
        d.checkOption(FamilyId::SelfBalanced);
        d.selectPosition(int(d.view().list.size()) - 1);
        ScriptedAsker asker;
        if (test->test.StandardCode != CustomStandardCode)
            asker.expect(QStringLiteral("规范确定需要改变吗？"));
        ASSERT_EQ(d.ok(asker), OkResult::Closed);
        EXPECT_TRUE(asker.done());
        std::unique_ptr<Session> chosen = d.takeTest();
        EXPECT_EQ(chosen->test.StandardCode, CustomStandardCode);
        const QString path = dir.filePath(QStringLiteral("%1.zph").arg(QString::fromLatin1(name)));
        ASSERT_EQ(saveTestAs(*chosen, path), std::nullopt);
        const ReadOutcome opened = openFile(path);
        ASSERT_EQ(opened.outcome, OpenOutcome::Opened);
        EXPECT_EQ(opened.notice(), QString());
        EXPECT_EQ(opened.session->test.TestTypeCode, TestType::SelfBalanced);
    }
}

TEST(LayoutNotice, RandomBytesOpenWithTheNoticeNamingTheLayoutReadIn) {
    QTemporaryDir dir;
    std::mt19937 engine(20260518);
    std::uniform_int_distribution<int> byte(0, 255);
    for (const DataFileFormat* format : readableFormats()) {
        // Whole records, and records and a part of one.
        for (int extra : {0, 100}) {
            QByteArray bytes(80 * format->recordSize + extra, '\0');
            for (char& b : bytes) b = char(byte(engine));
            const QString path = writeFile(
                dir.filePath(QStringLiteral("random-%1%2").arg(extra).arg(format->extension)),
                bytes);
            SCOPED_TRACE(path.toStdString());
            const ReadOutcome opened = openFile(path);
            ASSERT_EQ(opened.outcome, OpenOutcome::Opened); // nothing is refused on the guess
            expectForeignNotice(opened.notice(), path, *format);
            EXPECT_TRUE(opened.notice().contains(QStringLiteral("%1 格式的记录（每条 %2 字节）")
                                                     .arg(format->extension)
                                                     .arg(format->recordSize)))
                << opened.notice().toStdString();
            EXPECT_TRUE(opened.notice().contains(path));
        }
    }

    // The batch export reads a name of no kind as ".vhn": the notice names the layout read in.
    const QString other = dir.filePath(QStringLiteral("old-format.dat"));
    ASSERT_TRUE(QFile::copy(Fixtures + QStringLiteral("old-format.vmk"), other));
    const ReadOutcome batch = openFile(other, OpenEntry::Batch);
    ASSERT_EQ(batch.outcome, OpenOutcome::Opened);
    expectForeignNotice(batch.notice(), other, formatOf(DataFileKind::Vhn));
}

} // namespace

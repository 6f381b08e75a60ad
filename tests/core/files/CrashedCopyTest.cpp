// A crashed copy: a data file cut short and padded with zeros to its old size, as a copy that a
// power cut or a pulled stick interrupted leaves it. Every family and layout, cut at a handful of
// points from a tenth to 95 %: each is named wherever it is read, a save over it asks first, and
// none opens silently with values other than those of the file it was copied from.
#include "core/charts/CurveCompare.h"
#include "core/export/BatchComposition.h"
#include "core/family/Family.h"
#include "core/files/AppendFile.h"
#include "core/files/DataFileFormats.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/Header.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/ReportDocument.h"
#include "support/DamagedBlocks.h"
#include "support/DataFileBytes.h"
#include "support/FixtureFiles.h"
#include "support/LevelNumberingLines.h"
#include "support/MadeNewTest.h"
#include "support/ReadBack.h"
#include "support/ScriptedRandom.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::testsupport;

namespace crashed_copy {

namespace {

// The cut points, in per cent of the file's bytes.
constexpr int CutPoints[] = {10, 30, 55, 80, 95};

// A cyclic anchor test as the engineers keep them: code 20 with its cycle columns, a project
// name of 200 characters and gauge 3# out of use.
std::unique_ptr<Session> cyclicAnchorTest() {
    ReadOutcome read = openDataFileByName(Fixtures + QStringLiteral("anchor-cycles.vrt"));
    EXPECT_TRUE(read.session);
    if (!read.session) return nullptr;
    Session& s = *read.session;
    EXPECT_EQ(s.test.StandardCode, 20);
    EXPECT_TRUE(storeProjectName(s, QString(200, QChar(0x6865))));
    setHeaderText(s.test.RecordTable, gaugeInUseItem(2), u"0");
    return std::move(read.session);
}

// The files the copies are made of: every data file of the repository; a new test of every family,
// with the oil column and without, in every layout of its family; and the cyclic anchor test in
// each vertical layout.
std::vector<QString> sourceFiles(const QTemporaryDir& dir) {
    std::vector<QString> out = repositoryDataFiles();
    SeededUniform random(11);
    int n = 0;
    for (const Family* family : families())
        for (const bool oil : {true, false}) {
            const std::unique_ptr<Session> made = madeNewTest(family->id, oil, random);
            if (!made) continue;
            for (const SavedLayout& layout : savedLayoutsOf(*made)) {
                Session test = inLayout(*made, layout);
                const QString path =
                    dir.filePath(QStringLiteral("new-%1%2").arg(++n).arg(layout.extension));
                EXPECT_EQ(saveTestAs(test, path), std::nullopt) << path.toStdString();
                out.push_back(path);
            }
        }
    if (const std::unique_ptr<Session> anchor = cyclicAnchorTest())
        for (const char* extension : {".vrt", ".vmk", ".vhn"}) {
            const QString path = dir.filePath(QStringLiteral("anchor") + QLatin1String(extension));
            EXPECT_EQ(saveTestAs(*anchor, path), std::nullopt) << path.toStdString();
            out.push_back(path);
        }
    return out;
}

// `bytes` cut at `percent` of their length and padded with zeros to it.
QByteArray crashedCopy(const QByteArray& bytes, int percent) {
    QByteArray copy = bytes.left(bytes.size() * percent / 100);
    copy.resize(bytes.size(), '\0');
    return copy;
}

// The records of nothing but zeros that `bytes` end in, numbered from 1.
RecordRun zeroedRecords(const QByteArray& bytes, int recordSize) {
    qsizetype last = bytes.size();
    while (last > 0 && bytes[last - 1] == '\0') --last;
    const int records = int(bytes.size() / recordSize);
    return {int((last + recordSize - 1) / recordSize) + 1, records};
}

// What a save of the test writes: two tests that write the same bytes hold the same values.
QByteArray savedImage(const Session& test, const QString& path) {
    Session s = test.duplicate();
    EXPECT_EQ(saveTestAs(s, path), std::nullopt) << path.toStdString();
    QByteArray bytes = dataFileBytes(path);
    QFile::remove(path);
    return bytes;
}

// The test the append and the comparison work on.
std::unique_ptr<Session> openedFixture() {
    return std::move(openDataFileByName(Fixtures + QStringLiteral("slow-test.vrt")).session);
}

// The crashed copy at `path` is named by the append, the comparison and the batch export as the
// open names it (`zeroed` being in that line); a family's own file, which they do not take, is
// left out by each with a message.
void expectEveryPathNamesIt(const QString& path, const QString& zeroed, const QString& notice,
                            const SessionParts& settings) {
    const bool ordinary = formatOfPath(path)->isOrdinaryRecordFile();
    const std::unique_ptr<Session> appendedTo = openedFixture();
    ASSERT_TRUE(appendedTo);
    const CommandResult append = appendReadings(*appendedTo, path);
    const std::unique_ptr<Session> comparedBy = openedFixture();
    ComparedCurve curve;
    const std::optional<CommandMessage> compare = readComparedCurve(*comparedBy, path, curve);
    ReportDocument doc;
    const ExportedBatch batch = composeBatchDocument(doc, settings, {path});
    if (!ordinary) {
        EXPECT_FALSE(append.changed());
        EXPECT_FALSE(append.message.text.isEmpty());
        EXPECT_TRUE(compare && !compare->text.isEmpty());
        EXPECT_TRUE(batch.files.empty());
        EXPECT_EQ(batch.skipped.size(), 1);
        return;
    }
    EXPECT_TRUE(append.message.text.contains(zeroed)) << append.message.text.toStdString();
    EXPECT_TRUE(compare ? compare->text.startsWith(notice) : curve.notice == notice)
        << (compare ? compare->text : curve.notice).toStdString();
    EXPECT_EQ(batch.notices.join(u'\n').toStdString(),
              (path + QStringLiteral("：") + notice).toStdString());
}

TEST(CrashedCopy, IsNamedOnEveryPathAndASaveOverItAsksFirst) {
    QTemporaryDir dir;
    Session settings;
    validateSettings(settings.options.SettingsTable);
    for (const QString& source : sourceFiles(dir)) {
        SCOPED_TRACE(source.toStdString());
        const ReadOutcome whole = openDataFileByName(source);
        ASSERT_EQ(whole.outcome, OpenOutcome::Opened);
        // Sound, the file opens without a word (a file without cycle numbers is told how its
        // levels were numbered).
        EXPECT_EQ(withoutLevelNumbering(whole.notice()), QString());
        const QString extension = u'.' + QFileInfo(source).suffix();
        const QByteArray image =
            savedImage(*whole.session, dir.filePath(QStringLiteral("image") + extension));
        const QByteArray bytes = dataFileBytes(source);
        const int recordSize = recordSizeOf(source, *whole.session);
        for (const int percent : CutPoints) {
            const QByteArray copy = crashedCopy(bytes, percent);
            const QString path =
                writeDataFileBytes(dir.filePath(QStringLiteral("%1-%2%3")
                                                    .arg(QFileInfo(source).baseName())
                                                    .arg(percent)
                                                    .arg(extension)),
                                   copy);
            SCOPED_TRACE(path.toStdString());
            const ReadOutcome read = openDataFileByName(path);
            ASSERT_EQ(read.outcome, OpenOutcome::Opened) << read.message.toStdString();
            const RecordRun zeros = zeroedRecords(copy, recordSize);
            const QString zeroed =
                QStringLiteral("文件的第 %1 至 %2 条记录全是零").arg(zeros.first).arg(zeros.last);
            const QString notice = read.notice();
            EXPECT_TRUE(notice.startsWith(QStringLiteral("文件 %1 不完整，缺少").arg(path)) &&
                        notice.contains(zeroed))
                << notice.toStdString();
            expectEveryPathNamesIt(path, zeroed, notice, settings);

            // Where the zeros took nothing but the end of the file, the test is its source's: a
            // save writes the records before them as the source's save does.
            if (notice.contains(QStringLiteral("缺少文件的结尾。"))) {
                const qsizetype kept = qsizetype(zeros.first - 1) * recordSize;
                EXPECT_EQ(
                    savedImage(*read.session, dir.filePath(QStringLiteral("copy") + extension))
                        .left(kept),
                    image.left(kept));
            }

            // A save over the copy asks first; Cancel leaves the file as it is.
            ScriptedAsker asker;
            asker.expect(
                QStringLiteral("此文件读入时不完整（文件的结尾已丢失），保存将按 %1 格式改写"
                               "原文件。要另存为新文件吗？")
                    .arg(extension),
                Answer::Cancel);
            read.session->DataModified = true;
            EXPECT_FALSE(FileSave(*read.session, asker).changed());
            EXPECT_TRUE(asker.done());
            EXPECT_EQ(dataFileBytes(path), copy);
        }
    }
}

// The cyclic anchor test cut among its readings, among its header's records after them, and among
// the rows of its project name: each notice says what the zeros took, as the engineer knows the
// test (its readings, its header, its project name), the records after that for whoever checks;
// what the header lost took defaults, as the notice says.
TEST(CrashedCopy, TheNoticeSaysWhatTheZerosTook) {
    QTemporaryDir dir;
    const std::unique_ptr<Session> anchor = cyclicAnchorTest();
    ASSERT_TRUE(anchor);
    const QString source = dir.filePath(QStringLiteral("anchor.vrt"));
    ASSERT_EQ(saveTestAs(*anchor, source), std::nullopt);
    // 55 readings and their end mark, the header in 73 records, the name's rows 75 to 80.
    const QByteArray bytes = dataFileBytes(source);
    ASSERT_EQ(bytes.size(), 80 * RecordRow::DiskSize);
    const auto opened = [&](int keptRecords) {
        const QString path =
            writeDataFileBytes(dir.filePath(QStringLiteral("anchor-%1.vrt").arg(keptRecords)),
                               crashedCopy(bytes, 100 * keptRecords / 80));
        ReadOutcome read = openDataFileByName(path);
        EXPECT_EQ(read.outcome, OpenOutcome::Opened);
        return std::pair{path, std::move(read)};
    };

    const auto [amongReadings, readings] = opened(44);
    EXPECT_EQ(
        readings.notice(),
        QStringLiteral("文件 %1 不完整，缺少读数的结尾、表头的一部分、工程名称的后续部分（文件"
                       "保存时有 55 条读数，读入的只有 44 条；缺少的表头项目按默认值读入；工程"
                       "名称原到第 80 条记录为止）。文件的第 45 至 80 条记录全是零（表头在前 73 "
                       "条记录中），原有的内容已丢失，复制或保存被中断的文件常常如此。请检查文件"
                       "是否完好，或换用完好的副本；保存时只能保存读入的部分。")
            .arg(amongReadings));

    // The standard code lay in record 70: the test opens without it, and the notice says so.
    const auto [inTheHeader, header] = opened(64);
    EXPECT_TRUE(header.notice().contains(
        QStringLiteral("缺少表头的一部分、工程名称的后续部分（缺少的表头项目按默认值读入；")))
        << header.notice().toStdString();
    EXPECT_NE(header.session->test.StandardCode, 20);

    const auto [amongTheName, name] = opened(76);
    EXPECT_TRUE(name.notice().startsWith(
        QStringLiteral(
            "文件 %1 不完整，缺少工程名称的后续部分（工程名称原到第 80 条记录为止）。文件的"
            "第 77 至 80 条记录全是零，")
            .arg(amongTheName)))
        << name.notice().toStdString();
    EXPECT_EQ(name.session->test.StandardCode, 20);

    for (const ReadOutcome* read : {&readings, &header, &name})
        for (const char16_t* mark : {u"11111", u"99999", u"结束标记", u"空行标记"})
            EXPECT_FALSE(read->notice().contains(QStringView(mark)))
                << read->notice().toStdString();
}

// Zeros a sound writer writes are no crashed copy: a last reading of 0 kN at 0.00 mm, header items
// of 0, a horizontal test unloaded to 0 kN at its last level, saved in every layout of their
// family, open without a word.
TEST(CrashedCopy, ZerosASoundWriterWritesAreNoCrashedCopy) {
    QTemporaryDir dir;
    ReadOutcome vertical = openDataFileByName(Fixtures + QStringLiteral("slow-test.vrt"));
    ASSERT_TRUE(vertical.session);
    StoredTest& v = vertical.session->test;
    RecordRow& last = v.RecordTable[v.ReadingCount - 1];
    for (int k = Value::Load; k <= Value::Stroke; ++k) last.Values[std::size_t(k)] = 0;
    for (const HeaderItem item : {HeaderItem::LoadAxisStep, HeaderItem::SettlementAxisStep,
                                  HeaderItem::SpareNumber1, HeaderItem::SpareNumber2})
        setHeaderText(v.RecordTable, item, u"0");
    ReadOutcome horizontal =
        openDataFileByName(Fixtures + QStringLiteral("horizontal-unloaded.vwy"));
    ASSERT_TRUE(horizontal.session);
    StoredTest& h = horizontal.session->test;
    RecordRowSP& unloaded = h.RecordTableSP[std::size_t(h.RowCountSP - 1)];
    ASSERT_EQ(unloaded.Load, 0);
    unloaded.Gauges.fill(0);
    for (Session* test : {vertical.session.get(), horizontal.session.get()})
        for (const SavedLayout& layout : savedLayoutsOf(*test)) {
            Session s = inLayout(*test, layout);
            const QString path = dir.filePath(QStringLiteral("zeros-%1-%2%3")
                                                  .arg(s.test.DataKind)
                                                  .arg(layout.horizontal)
                                                  .arg(layout.extension));
            SCOPED_TRACE(path.toStdString());
            ASSERT_EQ(saveTestAs(s, path), std::nullopt);
            const ReadOutcome read = openDataFileByName(path);
            ASSERT_EQ(read.outcome, OpenOutcome::Opened);
            EXPECT_EQ(withoutLevelNumbering(read.notice()), QString());
            EXPECT_FALSE(read.session->ReadCut);
        }
}

} // namespace

} // namespace crashed_copy

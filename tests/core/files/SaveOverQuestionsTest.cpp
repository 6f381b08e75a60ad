// A plain save over the file a test was read from asks what Save As asks: before a file that
// cannot hold part of the test is rewritten, and before a file that ended short of its end is
// rewritten, in every family and record length.
#include "core/files/SaveFile.h"

#include "core/files/SaveLosses.h"
#include "core/model/Header.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "support/DataFileBytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace save_over_questions_tests {

namespace {

using namespace vrt::testsupport;

QString fixture(const char* name) {
    return QStringLiteral(VRT_FIXTURES "/files/") + QString::fromLatin1(name);
}

std::unique_ptr<Session> opened(const QString& path) {
    ReadOutcome read = openDataFileByName(path);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened) << path.toStdString();
    return std::move(read.session);
}

// The date as the project information dialog keeps a typed one too long for its field: what
// fits in the date item, the rest in the item after it.
void typeLongDate(Session& s) {
    setHeaderText(s.test.RecordTable, HeaderItem::TestDate, u"2026-11-21至2026-11-");
    setHeaderText(s.test.RecordTable, HeaderItem::TestDateContinued, u"22");
    s.DataModified = true;
}

const QString LongDatePart = QStringLiteral("检测日期“2026-11-21至2026-11-22”的后半部分“22”");

// Save asks the question Save As asks before leaving the typed date's end out: No keeps the file
// and the test as they were, Yes writes it and says what the file does not hold.
TEST(SaveOverQuestions, SaveAsksBeforeAFileLeavesOutWhatWasTyped) {
    QTemporaryDir dir;
    for (const char* name : {"selfbalanced-old.zph", "old-format.vmk", "integer-loads.vhn"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        writeDataFileBytes(path, dataFileBytes(fixture(name)));
        const QByteArray before = dataFileBytes(path);
        auto s = opened(path);
        ASSERT_TRUE(s);
        typeLongDate(*s);
        const QStringList parts = partsLeftOutBySave(*s, path);
        ASSERT_TRUE(parts.contains(LongDatePart)) << parts.join(u'\n').toStdString();
        const QString extension = u'.' + QFileInfo(path).suffix();
        const QString question = leftOutQuestion(extension, parts);

        ScriptedAsker asker;
        asker.expect(question, Answer::No);
        EXPECT_FALSE(FileSave(*s, asker).changed());
        EXPECT_TRUE(asker.done());
        EXPECT_EQ(asker.lastPreferred, Answer::No);
        EXPECT_EQ(dataFileBytes(path), before);
        EXPECT_TRUE(s->DataModified);

        asker.expect(question, Answer::Yes);
        const CommandResult yes = FileSave(*s, asker);
        EXPECT_TRUE(yes.changed());
        EXPECT_TRUE(asker.done());
        EXPECT_TRUE(yes.message.text.contains(LongDatePart)) << yes.message.text.toStdString();
        EXPECT_FALSE(s->DataModified);
    }
}

// A save that loses nothing asks nothing.
TEST(SaveOverQuestions, SaveOfWhatTheFileHoldsAsksNothing) {
    QTemporaryDir dir;
    for (const char* name : {"selfbalanced-old.zph", "selfbalanced-311.zph", "old-format.vmk"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        writeDataFileBytes(path, dataFileBytes(fixture(name)));
        auto s = opened(path);
        ASSERT_TRUE(s);
        s->DataModified = true;
        ScriptedAsker asker;
        EXPECT_TRUE(FileSave(*s, asker).changed());
        EXPECT_TRUE(asker.log.isEmpty()) << asker.log.join(u'\n').toStdString();
    }
}

// A self-balanced file whose readings run past the header rows (to reading 90), cut after a
// whole record among them: the readings' end mark is missing.
QByteArray cutAmongReadings(const char* name, int recordSize, int timeAndValues) {
    const QByteArray whole = dataFileBytes(fixture(name));
    const int records = int(whole.size() / recordSize);
    QByteArray out = whole;
    out.resize(qsizetype(95) * recordSize, '\0');
    const QByteArray lastReading = whole.mid(qsizetype(24) * recordSize, timeAndValues);
    for (int r = 25; r < 90; ++r)
        out.replace(qsizetype(r) * recordSize, timeAndValues, lastReading);
    out.replace(qsizetype(90) * recordSize, 5, "11111");
    EXPECT_GE(records, 74);
    return out.left(qsizetype(80) * recordSize);
}

// A file cut after a whole record is saved over only after the engineer says so, in either
// record length of the self-balanced family.
TEST(SaveOverQuestions, SaveOverACutSelfBalancedFileAsksFirst) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        int recordSize, timeAndValues;
    } cases[] = {{"selfbalanced-311.zph", 311, 5 + 18 * 4},
                 {"selfbalanced-old.zph", 267, 5 + 15 * 4}};
    const QString question =
        QStringLiteral("此文件读入时不完整（文件的结尾已丢失），保存将按 .zph 格式改写原文件。"
                       "要另存为新文件吗？");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path =
            writeDataFileBytes(dir.filePath(QStringLiteral("cut-") + QString::fromLatin1(c.name)),
                               cutAmongReadings(c.name, c.recordSize, c.timeAndValues));
        const QByteArray before = dataFileBytes(path);
        auto s = opened(path);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->test.ReadingCount, 80);
        s->DataModified = true;
        ScriptedAsker asker;
        asker.expect(question, Answer::Cancel);
        EXPECT_FALSE(FileSave(*s, asker).changed());
        EXPECT_TRUE(asker.done());
        EXPECT_EQ(dataFileBytes(path), before);
        EXPECT_TRUE(s->DataModified);
    }
}

} // namespace

// The file version that 267-byte records lose is the program's stamp and is never named; what
// its loss costs is: the raw-data window's transferred pressure parameters, when they are not
// the equipment's as it stands (an open without the version copies the equipment's again).
TEST(SaveOverQuestions, TheLostFileVersionNamesOnlyTheRawDataParametersItCosts) {
    const QString rawParameters = QStringLiteral(
        "“原始数据”窗口的压力计算方式和千斤顶系数（再次打开时换成设备信息中现在的）");
    QTemporaryDir dir;
    auto s = opened(fixture("slow-test.vrt"));
    ASSERT_TRUE(s);
    RowTable& t = s->test.RecordTable;
    ASSERT_FALSE(headerText(t, HeaderItem::HeaderVersion).isEmpty());
    const QString vmk = dir.filePath(QStringLiteral("x.vmk"));
    for (const char* version : {"2.0.7", "2.0.0ab"}) {
        SCOPED_TRACE(version);
        setHeaderText(t, HeaderItem::HeaderVersion, QString::fromLatin1(version));
        for (const auto& [copy, source] :
             {std::pair{HeaderItem::RawCopyPressureMode, HeaderItem::PressureMode},
              {HeaderItem::RawCopyRegressionIntercept, HeaderItem::RegressionIntercept},
              {HeaderItem::RawCopyRegressionSlope, HeaderItem::RegressionSlope}})
            setHeaderText(t, copy, headerText(t, source));
        QStringList parts = partsLeftOutBySave(*s, vmk);
        EXPECT_FALSE(parts.join(u'\n').contains(QString::fromLatin1(version)));
        EXPECT_FALSE(parts.contains(rawParameters));
        setHeaderText(t, HeaderItem::PressureMode, u"3");
        setHeaderText(t, HeaderItem::RawCopyPressureMode, u"1");
        parts = partsLeftOutBySave(*s, vmk);
        EXPECT_TRUE(parts.contains(rawParameters)) << parts.join(u'\n').toStdString();
    }
}

} // namespace save_over_questions_tests

// A data file that stops on a whole record before the end its writers give every file of its kind
// (the end mark of the readings, the records of the header, the empty-row mark of a file of rows)
// opens in its own layout with the cut named; one that keeps its end opens silently.
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/Header.h"
#include "core/model/Session.h"
#include "support/DataFileBytes.h"
#include "support/FixtureFiles.h"
#include "support/LevelNumberingLines.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace file_end {

using namespace vrt::testsupport;

namespace {

QString layoutOf(const Session& s) {
    return QStringLiteral("%1/%2/%3/%4")
        .arg(s.test.DataKind)
        .arg(s.test.RecordLayout)
        .arg(s.test.HorizontalFileLayout)
        .arg(int(s.test.SelfBalancedFile311));
}

} // namespace

// Every boundary of a file of each kind and layout: cut there, the file is named as cut until the
// cut keeps the file's end.
TEST(FileEnd, ACutBetweenRecordsIsNamedUntilTheCutKeepsTheEnd) {
    struct Case {
        const char* fixture;
        int recordSize;
        int firstWhole; // the fewest records that keep the end; 0: the file's own length
    };
    const Case cases[] = {
        // 119 readings and the end mark in record 120: every cut loses readings.
        {"long-test.vrt", 311, 0},
        // The readings end early, the header fills 73 records.
        {"slow-test.vrt", 311, 0},
        {"anchor-cycles.vrt", 311, 0},
        {"old-format.vmk", 267, 0},
        {"integer-loads.vhn", 267, 0},
        {"horizontal-pairs.vwy", 311, 0},
        // The end mark in the second record of the pair of row 14, the header in the first 40
        // records (the inflection marks, the gauge flags, the axis steps in 38 and 39).
        {"horizontal-old-pairs.vwy", 267, 0},
        // The empty-row mark in row 14, the header in the first 40 rows.
        {"horizontal-rows.vwy", 116, 0},
        {"horizontal-old-rows.vwy", 112, 0},
        {"horizontal-rows-no-cycles.vwy", 116, 0},
        // 74 records: the one past the header's 73 holds nothing the file needs.
        {"selfbalanced-311.zph", 311, 73},
        {"selfbalanced-old.zph", 267, 73},
        {"selfbalanced-oil.zph", 311, 73},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString genuine = Fixtures + QString::fromLatin1(c.fixture);
        SCOPED_TRACE(c.fixture);
        const ReadOutcome whole = openDataFileByName(genuine);
        ASSERT_EQ(whole.outcome, OpenOutcome::Opened);
        EXPECT_EQ(withoutLevelNumbering(whole.notice()), QString());
        const QByteArray bytes = dataFileBytes(genuine);
        ASSERT_EQ(bytes.size() % c.recordSize, 0);
        const int records = int(bytes.size() / c.recordSize);
        const int firstWhole = c.firstWhole ? c.firstWhole : records;
        for (int k = 1; k < records; ++k) {
            const QString path = dir.filePath(QStringLiteral("%1-%2.%3")
                                                  .arg(QFileInfo(genuine).completeBaseName())
                                                  .arg(k)
                                                  .arg(QFileInfo(genuine).suffix()));
            writeDataFileBytes(path, bytes.left(qsizetype(k) * c.recordSize));
            SCOPED_TRACE(k);
            const ReadOutcome cut = openDataFileByName(path);
            if (cut.outcome != OpenOutcome::Opened) {
                // Too little to read at all: refused with its message.
                EXPECT_LT(k, 3);
                EXPECT_FALSE(cut.message.isEmpty());
                continue;
            }
            // Its own layout, the oil-pressure column too where the sensor kind was cut away with
            // its record: the readings show it (all but the first alone, at no load and pressure).
            if (k > 1) {
                EXPECT_EQ(layoutOf(*cut.session).toStdString(),
                          layoutOf(*whole.session).toStdString());
            }
            const bool named =
                cut.notice().startsWith(QStringLiteral("文件 %1 不完整，缺少").arg(path)) &&
                cut.notice().contains(QStringLiteral("文件在第 %1 条记录之后就结束了").arg(k));
            EXPECT_EQ(named, k < firstWhole) << cut.notice().toStdString();
            EXPECT_EQ(cut.session->ReadCut, k < firstWhole);
        }
    }
}

// What the cut took is named in the engineer's words (the end of the readings, a part of the
// header, the rest of a long project name, the readings the header says the file was saved with),
// the records after them, for whoever checks the file.
TEST(FileEnd, TheLineNamesWhatTheCutTook) {
    QTemporaryDir dir;
    const QByteArray bytes = dataFileBytes(Fixtures + QStringLiteral("long-test.vrt"));
    const QString path = dir.filePath(QStringLiteral("long-80.vrt"));
    writeDataFileBytes(path, bytes.left(80 * 311));
    EXPECT_EQ(
        openDataFileByName(path).notice(),
        QStringLiteral("文件 %1 不完整，缺少读数的结尾、原始读数的结尾。文件在第 80 条记录之后就"
                       "结束了，其后的部分已丢失。请检查文件是否完好；保存时只能保存读入的部分。")
            .arg(path));

    const QString header = dir.filePath(QStringLiteral("slow-40.vrt"));
    writeDataFileBytes(header,
                       dataFileBytes(Fixtures + QStringLiteral("slow-test.vrt")).left(40 * 311));
    EXPECT_EQ(
        openDataFileByName(header).notice(),
        QStringLiteral("文件 %1 不完整，缺少表头的一部分（缺少的表头项目按默认值读入）。文件在第"
                       " 40 条记录之后就结束了（表头在前 73 条记录中），其后的部分已丢失。请"
                       "检查文件是否完好；保存时只能保存读入的部分。")
            .arg(header));

    const QString rows = dir.filePath(QStringLiteral("rows-5.vwy"));
    writeDataFileBytes(
        rows, dataFileBytes(Fixtures + QStringLiteral("horizontal-rows.vwy")).left(5 * 116));
    EXPECT_TRUE(openDataFileByName(rows).notice().contains(QStringLiteral("缺少读数的结尾、")));
    // Past the empty-row mark, before the header's rows: the inflection marks of rows 20 and 21.
    const QString marks = dir.filePath(QStringLiteral("rows-18.vwy"));
    writeDataFileBytes(
        marks, dataFileBytes(Fixtures + QStringLiteral("horizontal-rows.vwy")).left(18 * 116));
    EXPECT_TRUE(openDataFileByName(marks).notice().contains(
        QStringLiteral("缺少表头的一部分（缺少的表头项目按默认值读入）")))
        << openDataFileByName(marks).notice().toStdString();
    EXPECT_TRUE(
        openDataFileByName(marks).notice().contains(QStringLiteral("（表头在前 40 条记录中）")))
        << openDataFileByName(marks).notice().toStdString();

    // The readings ended at record 91, the raw readings going on to the file's end: cut among the
    // raw readings, the file lacks their end mark.
    QByteArray rawLonger = bytes;
    rawLonger.replace(90 * 311, 5, "11111");
    const QString rawWhole = dir.filePath(QStringLiteral("raw-longer.vrt"));
    writeDataFileBytes(rawWhole, rawLonger);
    EXPECT_EQ(openDataFileByName(rawWhole).notice(), QString());
    const QString rawCut = dir.filePath(QStringLiteral("raw-longer-100.vrt"));
    writeDataFileBytes(rawCut, rawLonger.left(100 * 311));
    EXPECT_TRUE(openDataFileByName(rawCut).notice().contains(QStringLiteral("缺少原始读数的结尾")))
        << openDataFileByName(rawCut).notice().toStdString();
    EXPECT_FALSE(openDataFileByName(rawCut).notice().contains(QStringLiteral("缺少读数的结尾")));

    // Saved by the program with a project name of three pieces after the 119 readings and their
    // end mark (records 121 and 122), and its reading count in the header.
    ReadOutcome opened = openDataFileByName(Fixtures + QStringLiteral("long-test.vrt"));
    ASSERT_TRUE(opened.session);
    ASSERT_TRUE(storeProjectName(*opened.session, QString(70, QChar(0x6865))));
    const QString saved = dir.filePath(QStringLiteral("long-name.vrt"));
    ASSERT_EQ(saveTestAs(*opened.session, saved), std::nullopt);
    const QByteArray named = dataFileBytes(saved);
    ASSERT_EQ(named.size(), 122 * 311);
    EXPECT_EQ(openDataFileByName(saved).notice(), QString());
    const QString withoutEnd = dir.filePath(QStringLiteral("long-name-100.vrt"));
    writeDataFileBytes(withoutEnd, named.left(100 * 311));
    EXPECT_TRUE(openDataFileByName(withoutEnd)
                    .notice()
                    .contains(QStringLiteral("（文件保存时有 119 条读数，读入的只有 100 条；")))
        << openDataFileByName(withoutEnd).notice().toStdString();
    const QString withoutName = dir.filePath(QStringLiteral("long-name-121.vrt"));
    writeDataFileBytes(withoutName, named.left(121 * 311));
    const QString line = openDataFileByName(withoutName).notice();
    EXPECT_TRUE(
        line.contains(QStringLiteral("缺少工程名称的后续部分（工程名称原到第 122 条记录为止）")))
        << line.toStdString();
    // No mark of the format: the engineer is told what is missing.
    for (const QString& cut : {path, header, rows, marks, rawCut, withoutEnd, withoutName})
        for (const char16_t* mark : {u"11111", u"99999", u"结束标记", u"空行标记"})
            EXPECT_FALSE(openDataFileByName(cut).notice().contains(QStringView(mark)))
                << openDataFileByName(cut).notice().toStdString();
}

} // namespace file_end

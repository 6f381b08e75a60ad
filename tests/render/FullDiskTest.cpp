// Every kind of file the program writes, on a disk with no room left: the write fails with the
// full disk named and the bytes that were written, and the user's old file is left as it was; a
// document that needs no work files is written whole while the temporary folder is full.
#include "core/app/Associations.h"
#include "core/charts/CurveViews.h"
#include "core/export/BatchExport.h"
#include "core/export/ExcelSheets.h"
#include "core/export/WordExport.h"
#include "core/export/XlsxWorkbook.h"
#include "core/files/QjdFile.h"
#include "core/files/SaveFile.h"
#include "core/platform/Asker.h"
#include "render/ChartImageExport.h"
#include "render/ReportPainter.h"
#include "render/WordPictures.h"
#include "support/AlmostFullDisk.h"
#include "support/FileSizeLimit.h"
#include "support/GuiTestApp.h"
#include "support/OpenedFixture.h"

#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace vrt;

namespace {

const QByteArray OldBytes("the user's old file, which must survive");

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The chart in view exported as a picture of the filter's kind, the answer to the replace
// question yes; the message the command ends with.
QString exportPicture(Session& s, const QString& path, int filter) {
    ChartCanvas canvas;
    ChartContext context;
    showCurve(s, QsCurve, context, canvas);
    ScriptedAsker asker;
    asker.expectFile(QStringLiteral("保存图像"), path, filter)
        .expect(QStringLiteral("文件已存在！是否替换？"), Answer::Yes);
    return exportChartImage(s, canvas.displayList(), QSize(600, 500), asker).message.text;
}

} // namespace

TEST(FullDisk, NoWriteLeavesTheOldFileEmptyOrSaysItSucceeded) {
    guiTestApp();
    // Each writes the file named and returns what the program tells the engineer (nothing when
    // it says the file was written).
    struct Case {
        const char* name;
        std::function<QString(Session&, const QString&)> write;
    };
    const Case cases[] = {
        {"report.docx",
         [](Session& s, const QString& path) {
             return writeWordReport(s, path, programWordExportTools(), nullptr, nullptr)
                 .value_or(QString());
         }},
        {"batch.docx",
         [](Session& s, const QString& path) {
             return writeBatchDocument(s, {QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt")},
                                       path, programWordExportTools(), nullptr, nullptr)
                 .value_or(QString());
         }},
        {"summary.xlsx",
         [](Session& s, const QString& path) {
             return writeExcelWorkbook(path, buildExcelSheet(s, ExcelTable::Summary, 1920))
                 .value_or(QString());
         }},
        {"P1QS.JPEG", [](Session& s, const QString& path) { return exportPicture(s, path, 1); }},
        {"P1QS.WMF", [](Session& s, const QString& path) { return exportPicture(s, path, 4); }},
        {"jacks.qjd",
         [](Session&, const QString& path) {
             QjdRecord jack;
             jack.Number.setAscii("J-01");
             jack.Value1 = 1.5F;
             return writeQjdFile(path, {jack, jack}).value_or(QString());
         }},
        {"copy.vrt",
         [](Session& s, const QString& path) { return saveTestAs(s, path).value_or(QString()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Session> s = openFixture("slow-test.vrt");
        ASSERT_TRUE(s);
        ::testsupport::AlmostFullDisk disk;
        const QString path = disk.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(disk.place(QString::fromLatin1(c.name), OldBytes));
        ASSERT_TRUE(disk.leaveRoom(0));
        const QString told = c.write(*s, path);
        EXPECT_TRUE(told.contains(QStringLiteral("磁盘已满"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("只写入了"))) << told.toStdString();
        EXPECT_TRUE(told.contains(path)) << told.toStdString();
        EXPECT_EQ(bytesOf(path), OldBytes);
    }
}

// Start-up rewrites the user's default-application list: a full disk leaves it as it was.
TEST(FullDisk, KeepsTheUsersDefaultApplications) {
    QTemporaryDir home;
    ::testsupport::AlmostFullDisk config;
    const QByteArray mine("[Default Applications]\ntext/plain=my-editor.desktop\n");
    ASSERT_TRUE(config.place(QStringLiteral("mimeapps.list"), mine));
    ASSERT_TRUE(config.leaveRoom(0));
    EXPECT_FALSE(installUserAssociations(home.path(), config.filePath(QString()), "/usr/bin/vrt"));
    EXPECT_EQ(bytesOf(config.filePath(QStringLiteral("mimeapps.list"))), mine);
}

// The Word and Excel files are built in the temporary folder before they replace anything: when
// that folder is full, the message says so, naming it and the file chosen, and the file chosen
// is left as it was. Without a small disk to mount, a file size limit stops the work the same way.
TEST(FullDisk, AFullTemporaryFolderIsNamedAsTheCause) {
    guiTestApp();
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    QTemporaryDir target;
    ::testsupport::AlmostFullDisk temporary;
    const QByteArray savedTmpdir = qgetenv("TMPDIR");
    if (temporary.mounted()) {
        ASSERT_TRUE(temporary.leaveRoom(0));
        qputenv("TMPDIR", QFile::encodeName(temporary.filePath(QString())));
    }
    const QString reason =
        temporary.mounted() ? QStringLiteral("磁盘已满") : QStringLiteral("文件超出系统允许的大小");
    const std::pair<const char*, std::function<std::optional<QString>(const QString&)>> cases[] = {
        {"report.docx",
         [&](const QString& path) {
             return writeWordReport(*s, path, programWordExportTools(), nullptr, nullptr);
         }},
        {"summary.xlsx",
         [&](const QString& path) {
             return writeExcelWorkbook(path, buildExcelSheet(*s, ExcelTable::Summary, 1920));
         }},
    };
    for (const auto& [name, write] : cases) {
        SCOPED_TRACE(name);
        const QString path = target.filePath(QString::fromLatin1(name));
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(OldBytes);
        }
        const std::optional<QString> told =
            temporary.mounted()
                ? write(path)
                : ::testsupport::underFileSizeLimit(2048, [&] { return write(path); });
        ASSERT_TRUE(told.has_value());
        EXPECT_EQ(*told, QStringLiteral("无法在临时文件夹 %1 中生成 %2：%3")
                             .arg(QDir::toNativeSeparators(QDir::tempPath()), path, reason));
        EXPECT_EQ(bytesOf(path), OldBytes);
    }
    if (temporary.mounted()) qputenv("TMPDIR", savedTmpdir);
}

// The RTF document needs nothing in the temporary folder: with that folder full (or one the user
// may not write), the report is written whole, every chart in it, byte for byte the document of a
// sound folder, and no picture is named as left out (the chart files it once wrote there beside
// the document, which nothing read, were named as failed pictures).
TEST(FullDisk, AFullTemporaryFolderLeavesTheRtfWholeAndNamesNoPicture) {
    guiTestApp();
    installReportPictureSizer();
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    QTemporaryDir target;
    const QString sound = target.filePath(QStringLiteral("sound.rtf"));
    WordReportOutcome soundOutcome;
    ASSERT_FALSE(writeWordReport(*s, sound, programWordExportTools(), nullptr, &soundOutcome));
    ASSERT_EQ(soundOutcome.pictures, 3);

    ::testsupport::AlmostFullDisk full;
    QTemporaryDir locked;
    if (full.mounted()) {
        ASSERT_TRUE(full.leaveRoom(0));
    } else {
        if (::geteuid() == 0) GTEST_SKIP() << "no small disk to mount, and root writes anywhere";
        ASSERT_EQ(::chmod(QFile::encodeName(locked.path()).constData(), 0500), 0);
    }
    const QByteArray savedTmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(full.mounted() ? full.filePath(QString()) : locked.path()));
    const QString path = target.filePath(QStringLiteral("report.rtf"));
    WordReportOutcome outcome;
    const std::optional<QString> failure =
        writeWordReport(*s, path, programWordExportTools(), nullptr, &outcome);
    qputenv("TMPDIR", savedTmpdir);
    ::chmod(QFile::encodeName(locked.path()).constData(), 0700);
    EXPECT_FALSE(failure) << failure.value_or(QString()).toStdString();
    EXPECT_TRUE(outcome.failures.isEmpty()) << outcome.failures.join(u'\n').toStdString();
    EXPECT_EQ(outcome.pictures, 3);
    EXPECT_EQ(bytesOf(path), bytesOf(sound));
}

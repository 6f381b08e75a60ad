// Every kind of file the program writes, onto a read-only file and through a symbolic link: a
// file without write permission is refused in the words of every failed write and left as it
// was, and a link leads the write to the file it names, the link staying a link.
#include "core/app/Associations.h"
#include "core/charts/CurveViews.h"
#include "core/export/BatchExport.h"
#include "core/export/ExcelSheets.h"
#include "core/export/RtfCodePage.h"
#include "core/export/WordExport.h"
#include "core/export/XlsxWorkbook.h"
#include "core/files/QjdFile.h"
#include "core/files/SaveFile.h"
#include "core/files/SplitRecords.h"
#include "core/model/Settings.h"
#include "core/platform/Asker.h"
#include "core/report/SettingsCommands.h"
#include "render/ChartImageExport.h"
#include "render/Metafile.h"
#include "render/ReportPainter.h"
#include "render/WordPictures.h"
#include "support/GuiTestApp.h"
#include "support/OpenedFixture.h"

#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace vrt;

namespace {

// Not the program's kind of file: what any write of it changes.
const QByteArray UsersBytes("{\\rtf1\\ansi\\ansicpg1252 \\'b2\\'e2} the user's file");

// An unreadable or missing file reads as empty bytes, which differ from UsersBytes. The read-only
// test therefore fails if the file has vanished, while the link test needs its folder listing to
// notice that.
QByteArray bytesAt(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// stat follows links, so this gives the mode of the file at the end of the path. The mask drops
// the file type and keeps the permission bits with setuid, setgid and sticky. A failed stat gives
// 0, which matches neither the 0444 nor the 0640 the tests expect.
mode_t permissionBits(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// lstat looks at the path itself where stat would follow it. A write that renamed a new file over
// the link would leave a regular file here, and the answer would be false.
bool isLink(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Hidden and System entries are listed too, so a leftover temporary file with a dot name, or a
// link pointing nowhere, shows up in the comparison with the one expected name.
QStringList allIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System);
}

// Records what it is told; the file choices and questions come from the script.
class RecordingAsker : public ScriptedAsker {
public:
    // Only the text is kept, in the order told. The title and icon are dropped.
    void tell(const QString&, const QString& text, Icon) override { told << text; }
    QStringList told;
};

// The chart in view exported as a picture of the filter's kind, the replace question answered
// yes; what the command ends with.
QString pictureExport(Session& s, const QString& path, int filter) {
    // The curve has to be drawn first, since the export takes its picture from the canvas's
    // display list.
    ChartCanvas canvas;
    ChartContext context;
    showCurve(s, QsCurve, context, canvas);
    ScriptedAsker asker;
    // Both tests put a file at the path beforehand, so the replace question is scripted after the
    // file choice.
    asker.expectFile(QStringLiteral("保存图像"), path, filter)
        .expect(QStringLiteral("文件已存在！是否替换？"), Answer::Yes);
    return exportChartImage(s, canvas.displayList(), QSize(600, 500), asker).message.text;
}

// A converter that hands back the document as its ".doc".
QString copyingOffice(const QTemporaryDir& dir) {
    // The script lives in the caller's temporary folder and only its path is returned, so that
    // folder must outlive every use of the path.
    const QString path = dir.filePath(QStringLiteral("soffice"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly)) return {};
    // The loop remembers the previous argument: the one after --outdir becomes the output folder,
    // and the last one is left in prev as the document. With "--outdir /tmp/o in.rtf", in.rtf is
    // copied to /tmp/o/report.doc.
    script.write("#!/bin/sh\n"
                 "for a in \"$@\"; do [ \"$prev\" = --outdir ] && out=$a; prev=$a; done\n"
                 "mkdir -p \"$out\" && cp \"$prev\" \"$out/report.doc\"\n");
    // Closing flushes the script to disk before anything runs it.
    script.close();
    // A newly written file has no execute bit. The owner needs read permission as well, because sh
    // opens the script to interpret it.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    return path;
}

// Each writes the file named and returns what the program tells the engineer (empty when it
// says the file was written): the whole message, or the reason its caller words.
struct Output {
    // Serves as the file's name in the test folder and as the trace label of a failure.
    const char* name;
    std::function<QString(Session&, const QString&)> write;
    // Set where the write returns the bare reason, without the sentence that names the path.
    bool reasonOnly = false;
    // Start-up's own files: a failure is passed over without a word (the function says false).
    bool silent = false;
};

// The entries hold the converter's path but not its folder, so `tools` must live as long as the
// returned list is used. Each lambda turns its function's own kind of result into one text, with
// empty meaning written.
std::vector<Output> everyOutput(const QTemporaryDir& tools) {
    const QString office = copyingOffice(tools);
    const auto report = [](Session& s, const QString& path) {
        return writeWordReport(s, path, programWordExportTools(), nullptr, nullptr)
            .value_or(QString());
    };
    return {
        {"report.docx", report},
        {"report.rtf", report},
        {"report.doc",
         [office](Session& s, const QString& path) {
             WordExportTools word = programWordExportTools();
             // Points the conversion at the copying script, so the test needs no installed office
             // program.
             word.office = {OfficeProgram::Kind::LibreOffice, office};
             return writeWordReport(s, path, word, nullptr, nullptr).value_or(QString());
         }},
        {"batch.docx",
         [](Session& s, const QString& path) {
             return writeBatchDocument(s, {QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt")},
                                       path, programWordExportTools(), nullptr, nullptr)
                 .value_or(QString());
         }},
        {"report.pdf",
         [](Session&, const QString& path) {
             ReportDocument doc;
             doc.startDoc();
             doc.textBox(QStringLiteral("试桩编号: S-1"), 1440, 1500, 9000, 400);
             return writeReportPdf(doc, path);
         }},
        {"summary.xlsx",
         [](Session& s, const QString& path) {
             return writeExcelWorkbook(path, buildExcelSheet(s, ExcelTable::Summary, 1920))
                 .value_or(QString());
         }},
        {"P1QS.JPEG", [](Session& s, const QString& path) { return pictureExport(s, path, 1); }},
        {"P1QS.BMP", [](Session& s, const QString& path) { return pictureExport(s, path, 2); }},
        {"P1QS.WMF", [](Session& s, const QString& path) { return pictureExport(s, path, 4); }},
        {"chart.wmf",
         [](Session& s, const QString& path) {
             ChartCanvas canvas;
             ChartContext context;
             showCurve(s, QsCurve, context, canvas);
             return saveChartMetafile(canvas.displayList(), path);
         }},
        {"copy.vrt",
         [](Session& s, const QString& path) { return saveTestAs(s, path).value_or(QString()); }},
        {"split.vrt",
         [](Session& s, const QString& path) {
             // The split dialog returns no text here. What it says goes through tell, so the
             // recorded messages, joined by line breaks, stand for the result.
             RecordingAsker asker;
             asker.expectFile(QStringLiteral("当前数据保存为"), path)
                 .expect(QStringLiteral("该文件已经存在！覆盖它？"), Answer::Yes);
             SplitDialog(s).pressOk(QStringLiteral("1"), QStringLiteral("10"), asker);
             return asker.told.join(u'\n');
         }},
        {"jacks.qjd",
         [](Session&, const QString& path) {
             QjdRecord jack;
             jack.Number.setAscii("J-01");
             jack.Value1 = 1.5F;
             return writeQjdFile(path, {jack, jack}).value_or(QString());
         }},
        {"vrtfxcl2.dat",
         [](Session& s, const QString& path) {
             return writeSettingsFile(s.options.SettingsTable, path).error;
         },
         true},
        {"signature.bmp",
         [](Session&, const QString& path) {
             // The import takes folder and file name separately, so the path is split. The source
             // is the test data file, not a picture.
             const QFileInfo target(path);
             return importSignaturePicture(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"),
                                           target.path(), target.fileName());
         },
         true},
        {"fixed.rtf",
         [](Session&, const QString& path) {
             // This one edits the file in place, so UsersBytes is its input: RTF text marked
             // ansicpg1252 with two escaped bytes, which gives it something to change.
             return fixRtfCodePageFile(path).value_or(QString());
         }},
        {"mimeapps.list",
         [](Session&, const QString& path) {
             // The data folder is a separate temporary one, so that what is installed there stays
             // out of the folder whose listing the tests compare. Only the folder of `path` is
             // passed on, so this entry's name has to be the file name the function itself writes.
             QTemporaryDir data;
             return installUserAssociations(data.path(), QFileInfo(path).path(), "/usr/bin/vrt")
                        ? QString()
                        : QStringLiteral("false");
         },
         false, true},
    };
}

} // namespace

TEST(ReadOnlyTargets, AFileWithoutWritePermissionIsRefusedAndLeftAsItWas) {
    guiTestApp();
    QTemporaryDir tools;
    for (const Output& output : everyOutput(tools)) {
        SCOPED_TRACE(output.name);
        // A fresh session for each output keeps changes made by one write, such as saving or
        // splitting, from reaching the next.
        std::unique_ptr<Session> s = openFixture("slow-test.vrt");
        ASSERT_TRUE(s);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(output.name));
        {
            // The block closes the file, so its bytes are on disk before the write permission is
            // taken away.
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(UsersBytes);
        }
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                    QFileDevice::ReadOther));
        const QString told = output.write(*s, path);
        // For report.docx in /tmp/x the expected text is "无法写入文件 /tmp/x/report.docx：文件只读", for
        // vrtfxcl2.dat just "文件只读", and for mimeapps.list "false".
        const QString words = output.silent ? QStringLiteral("false")
                              : output.reasonOnly
                                  ? QStringLiteral("文件只读")
                                  : QStringLiteral("无法写入文件 %1：文件只读").arg(path);
        // The full sentence may stand inside a longer message, but a bare reason must match
        // exactly.
        EXPECT_TRUE(told == words || (!output.reasonOnly && told.contains(words)))
            << told.toStdString();
        EXPECT_EQ(bytesAt(path), UsersBytes);
        EXPECT_EQ(permissionBits(path), 0444u);
        // Nothing may be left beside the file, such as a temporary copy from the refused write.
        EXPECT_EQ(allIn(dir.path()), QStringList{QString::fromLatin1(output.name)});
    }
}

TEST(ReadOnlyTargets, ALinkLeadsTheWriteToTheFileItNames) {
    guiTestApp();
    QTemporaryDir tools;
    for (const Output& output : everyOutput(tools)) {
        SCOPED_TRACE(output.name);
        std::unique_ptr<Session> s = openFixture("slow-test.vrt");
        ASSERT_TRUE(s);
        // Link and target lie in different folders, so a stray file is noticed on either side.
        // Both carry the same name, so the writer sees the same extension through the link.
        QTemporaryDir links, files;
        const QString name = QString::fromLatin1(output.name);
        const QString target = files.filePath(name);
        {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(UsersBytes);
        }
        // chmod is not subject to the umask, so the mode is exactly 0640. It differs from the
        // usual 0644 of a new file, which would give away a replacement that lost the old mode.
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
        const QString link = links.filePath(name);
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link)), 0);
        const QString told = output.write(*s, link);
        // A command may end with a message even on success, so text is allowed unless it speaks of
        // a failed write. A silent output must return nothing, since its "false" would not contain
        // that phrase.
        EXPECT_TRUE(told.isEmpty() ||
                    (!output.silent && !told.contains(QStringLiteral("无法写入"))))
            << told.toStdString();
        EXPECT_TRUE(isLink(link));
        EXPECT_NE(bytesAt(target), UsersBytes);
        EXPECT_EQ(permissionBits(target), 0640u);
        EXPECT_EQ(allIn(links.path()), QStringList{name});
        // Also shows that the target still exists, which the byte comparison alone would not, as a
        // missing file reads as empty.
        EXPECT_EQ(allIn(files.path()), QStringList{name});
    }
}

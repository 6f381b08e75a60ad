// The batch export read back from the written document: which table, row and cell each file's
// charts went into under every chart-page setting, the target checks and messages, skipped
// files, the ".doc" fallback and the picture report.
#include "core/export/BatchExport.h"
#include "core/export/ExcelExport.h"
#include "core/export/WordExport.h"
#include "core/files/OpenFile.h"
#include "core/platform/Asker.h"
#include "core/platform/ReportDocument.h"

#include "support/DocxEntries.h"
#include "support/OpenedFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::testsupport;

namespace {

// A folder of batch files: two different tests and an empty file.
struct BatchExportFolder {
    QTemporaryDir dir;
    QString a = dir.filePath(QStringLiteral("A-01.vrt"));
    QString b = dir.filePath(QStringLiteral("B-02.vmk"));
    QString empty = dir.filePath(QStringLiteral("empty.vrt"));
    BatchExportFolder() {
        QFile::copy(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), a);
        QFile::copy(QStringLiteral(VRT_FIXTURES "/files/old-format.vmk"), b);
        QFile e(empty);
        e.open(QIODevice::WriteOnly);
    }
};

using BatchSwitches = std::vector<std::pair<int, const char16_t*>>;

// The caller: the record, load-settlement and summary tables on, every other table off, the
// pages per curve with all three curves, no results table; then `b` (B records) and `a` (A).
std::unique_ptr<Session> batchExportCaller(const BatchSwitches& b = {},
                                           const BatchSwitches& a = {}) {
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    if (!s) return s;
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 6, 1, 2, 3, 4}) settings.setText(record, Field::B, u"1");
    for (int record : {5, 7, 8, 9, 11, 16, 58, 68, 69, 75, 76, 77})
        settings.setText(record, Field::B, u"0");
    settings.setText(73, Field::A, u"0");
    settings.setText(78, Field::A, u"0");
    for (const auto& [record, value] : b) settings.setText(record, Field::B, value);
    for (const auto& [record, value] : a) settings.setText(record, Field::A, value);
    return s;
}

// Chart pictures that carry the number of their drawing among all drawings met so far, so that
// a picture read back from the document names the drawing it was made from.
struct DrawingRecorder {
    std::vector<DisplayList> drawings;
    WordExportTools tools() {
        WordExportTools t;
        t.encoder = [this](const DisplayList& chart) {
            drawings.push_back(chart);
            return EncodedPicture{QByteArray("\x89PNG\r\n\x1a\n", 8) + "drawing " +
                                      QByteArray::number(drawings.size() - 1),
                                  QStringLiteral("png")};
        };
        return t;
    }
    const DisplayList* drawingOf(const QByteArray& bytes) const {
        const qsizetype at = bytes.indexOf("drawing ");
        if (at < 0) return nullptr;
        const int k = bytes.mid(at + 8).toInt();
        return k >= 0 && k < int(drawings.size()) ? &drawings[std::size_t(k)] : nullptr;
    }
};

struct WrittenBatch {
    std::optional<QString> failure;
    BatchExportOutcome outcome;
    QStringList cells; // "(table,row,cell) picture name", in document order
    QString parseError;
};

// Writes the batch of `files` to a .docx and reads back where every picture went, each named
// by the picture name the composition gives its drawing.
WrittenBatch writeBatchAndPlace(const Session& caller, const QStringList& files,
                                const QString& path) {
    WrittenBatch w;
    DrawingRecorder recorder;
    w.failure = writeBatchDocument(caller, files, path, recorder.tools(), nullptr, &w.outcome);
    if (w.failure) return w;
    ReportDocument plain;
    const ExportedBatch reference = composeBatchDocument(plain, caller, files);
    for (const DocxPlacedPicture& p : docxPlacedPictures(readDocxEntries(path), &w.parseError)) {
        QString name = QStringLiteral("?");
        if (const DisplayList* drawing = recorder.drawingOf(p.bytes))
            for (const BatchFileComposed& file : reference.files)
                for (const BatchPicture& picture : file.charts)
                    if (picture.chart == *drawing && name == u"?") name = picture.name;
        w.cells << QStringLiteral("(%1,%2,%3) %4").arg(p.table).arg(p.row).arg(p.cell).arg(name);
    }
    return w;
}

} // namespace

TEST(BatchExportPlacement, EachFilesChartsInItsOwnTablesAndCells) {
    // Three tables per file ahead of its chart pages (record, load-settlement, summary); the
    // empty file between the two is skipped and takes no table.
    BatchExportFolder folder;
    struct Case {
        const char* what;
        BatchSwitches b, a;
        QStringList cells;
    };
    const Case cases[] = {
        {"pages per curve: Q-s, s-lgQ, s-lgt one table each, chart row 3",
         {},
         {},
         {"(4,3,1) A-01qs.wmf", "(5,3,1) A-01slgQ.wmf", "(6,3,1) A-01slgt.wmf",
          "(10,3,1) B-02qs.wmf", "(11,3,1) B-02slgQ.wmf", "(12,3,1) B-02slgt.wmf"}},
        // With the simple summary the heading rows and the level rows with the frame are two
        // tables; the frame is the last row: 3 (chart row 5 of the whole heading), or 4 with the
        // increments (row 6).
        {"simple summary (68 B): the frame row after the level rows",
         {{68, u"1"}},
         {},
         {"(5,3,1) A-01qs.wmf", "(7,3,1) A-01slgQ.wmf", "(9,3,1) A-01slgt.wmf",
          "(14,3,1) B-02qs.wmf", "(16,3,1) B-02slgQ.wmf", "(18,3,1) B-02slgt.wmf"}},
        {"simple summary with increments (68 B, 69 B)",
         {{68, u"1"}, {69, u"1"}},
         {},
         {"(5,4,1) A-01qs.wmf", "(7,4,1) A-01slgQ.wmf", "(9,4,1) A-01slgt.wmf",
          "(14,4,1) B-02qs.wmf", "(16,4,1) B-02slgQ.wmf", "(18,4,1) B-02slgt.wmf"}},
        {"pages per curve, s-lgt alone",
         {{2, u"0"}, {4, u"0"}},
         {},
         {"(4,3,1) A-01slgt.wmf", "(8,3,1) B-02slgt.wmf"}},
        {"reduced page, three charts: Q-s (R,1), s-lgQ (R,2), s-lgt (R+1,1)",
         {{9, u"1"}},
         {},
         {"(4,3,1) A-01qs.wmf", "(4,3,2) A-01slgQ.wmf", "(4,4,1) A-01slgt.wmf",
          "(8,3,1) B-02qs.wmf", "(8,3,2) B-02slgQ.wmf", "(8,4,1) B-02slgt.wmf"}},
        {"reduced page, one chart in (R,1)",
         {{9, u"1"}, {2, u"0"}, {4, u"0"}},
         {},
         {"(4,3,1) A-01slgt.wmf", "(8,3,1) B-02slgt.wmf"}},
        {"reduced page, Q-s above s-lgt",
         {{9, u"1"}, {4, u"0"}},
         {},
         {"(4,3,1) A-01qs.wmf", "(4,4,1) A-01slgt.wmf", "(8,3,1) B-02qs.wmf",
          "(8,4,1) B-02slgt.wmf"}},
        {"reduced page, s-lgt above s-lgQ",
         {{9, u"1"}, {2, u"0"}},
         {},
         {"(4,3,1) A-01slgt.wmf", "(4,4,1) A-01slgQ.wmf", "(8,3,1) B-02slgt.wmf",
          "(8,4,1) B-02slgQ.wmf"}},
        {"reduced page with the simple summary: the frame table of its own",
         {{9, u"1"}, {68, u"1"}},
         {},
         {"(6,1,1) A-01qs.wmf", "(6,1,2) A-01slgQ.wmf", "(6,2,1) A-01slgt.wmf",
          "(12,1,1) B-02qs.wmf", "(12,1,2) B-02slgQ.wmf", "(12,2,1) B-02slgt.wmf"}},
        {"small-charts page (78 A): the two charts side by side in the frame, before the level "
         "table",
         {{9, u"1"}, {4, u"0"}},
         {{78, u"1"}},
         {"(5,1,1) A-01temp1.wmf", "(5,1,2) A-01temp2.wmf", "(11,1,1) B-02temp1.wmf",
          "(11,1,2) B-02temp2.wmf"}},
        {"reduced page, one chart with 78 A on: still its own frame cell (R,1)",
         {{9, u"1"}, {2, u"0"}, {4, u"0"}},
         {{78, u"1"}},
         {"(4,3,1) A-01slgt.wmf", "(8,3,1) B-02slgt.wmf"}},
        {"summary with curves (75 B = 1), all three chosen: Q-s and s-lgQ in row 1",
         {{75, u"1"}},
         {},
         {"(4,1,1) A-01qs.wmf", "(4,1,2) A-01slgQ.wmf", "(8,1,1) B-02qs.wmf",
          "(8,1,2) B-02slgQ.wmf"}},
        {"summary with curves, Q-s and s-lgt",
         {{75, u"1"}, {4, u"0"}},
         {},
         {"(4,1,1) A-01qs.wmf", "(4,1,2) A-01slgt.wmf", "(8,1,1) B-02qs.wmf",
          "(8,1,2) B-02slgt.wmf"}},
        {"summary with curves, s-lgt alone in (1,1)",
         {{75, u"1"}, {4, u"0"}, {2, u"0"}},
         {},
         {"(4,1,1) A-01slgt.wmf", "(8,1,1) B-02slgt.wmf"}},
        {"summary with curves, none chosen", {{75, u"1"}, {2, u"0"}, {3, u"0"}, {4, u"0"}}, {}, {}},
        {"75 B neither 0 nor 1 places nothing", {{75, u"2"}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Session> caller = batchExportCaller(c.b, c.a);
        ASSERT_TRUE(caller);
        const WrittenBatch w = writeBatchAndPlace(*caller, {folder.a, folder.empty, folder.b},
                                                  folder.dir.filePath(QStringLiteral("b.docx")));
        ASSERT_FALSE(w.failure) << w.failure->toStdString();
        EXPECT_TRUE(w.parseError.isEmpty()) << w.parseError.toStdString();
        EXPECT_EQ(w.cells.join(u'\n').toStdString(), c.cells.join(u'\n').toStdString());
        EXPECT_EQ(w.outcome.skipped,
                  QStringList{folder.empty + QStringLiteral("：当前文件为空！")});
        EXPECT_EQ(w.outcome.composed, 2);
    }
}

TEST(BatchExportSequence, TargetNamesByFormat) {
    struct Case {
        const char* chosen;
        bool docxChosen, docOffered;
        const char* path;
    };
    const Case cases[] = {
        {"/r/a.DOCX", false, true, "/r/a.DOCX"},
        {"/r/a.Doc", true, true, "/r/a.Doc"},
        {"/r/a", false, true, "/r/a.doc"},
        {"/r/a", true, true, "/r/a.docx"},
        {"/r/a", false, false, "/r/a.docx"},
        {"/r/report.txt", false, true, "/r/report.txt.doc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(batchDocumentPath(QString::fromUtf8(c.chosen), c.docxChosen, c.docOffered),
                  QString::fromUtf8(c.path))
            << c.chosen;
}

TEST(BatchExportSequence, PagesCarryTheNumbersOfTheSingleDocument) {
    // The batch of one file carries the footer of that file's own Word report, its page-number
    // field and label with it, under each wording of 45 C and the first number 47 C.
    BatchExportFolder folder;
    const struct {
        const char16_t *format, *first;
    } cases[] = {{u"3", u"1"}, {u"2", u"5"}, {u"4", u"1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.format).toStdString());
        const std::unique_ptr<Session> caller = batchExportCaller({}, {});
        ASSERT_TRUE(caller);
        caller->options.SettingsTable.setText(45, Field::C, c.format);
        caller->options.SettingsTable.setText(47, Field::C, c.first);
        const QString single = folder.dir.filePath(QStringLiteral("single.docx"));
        const QString batch = folder.dir.filePath(QStringLiteral("batch.docx"));
        ASSERT_FALSE(writeWordReport(*caller, single, DrawingRecorder().tools(), nullptr, nullptr));
        ASSERT_FALSE(writeBatchDocument(*caller, {folder.a}, batch, DrawingRecorder().tools(),
                                        nullptr, nullptr));
        const std::map<QString, QByteArray> own = readDocxEntries(single),
                                            parts = readDocxEntries(batch);
        const QString footer = QStringLiteral("word/footer2.xml");
        ASSERT_TRUE(own.count(footer));
        ASSERT_TRUE(parts.count(footer));
        EXPECT_TRUE(parts.at(footer).contains(" PAGE "));
        EXPECT_EQ(parts.at(footer), own.at(footer));
        const QByteArray body = parts.at(QStringLiteral("word/document.xml"));
        EXPECT_TRUE(body.contains("r:id=\"rIdFooter2\""));
        EXPECT_EQ(body.contains("<w:pgNumType w:start=\"5\"/>"), c.first == std::u16string(u"5"));
    }
}

TEST(BatchExportSequence, ReplaceQuestionLockedTargetAndClosingMessage) {
    BatchExportFolder folder;
    std::unique_ptr<Session> caller = batchExportCaller();
    ASSERT_TRUE(caller);
    DrawingRecorder recorder;
    const WordExportTools tools = recorder.tools();
    const QString target = folder.dir.filePath(QStringLiteral("batch.docx"));
    const QStringList files{folder.a, folder.empty, folder.b};
    QStringList shown;
    ExportProgress progress([&](const QString& t) { shown << t; });

    // Written: the closing message names the document and lists the skipped file; the
    // progress rises file by file to 100 %.
    ScriptedAsker asker;
    asker.expect(QStringLiteral("批处理导出结束：\n") + QDir::toNativeSeparators(target) +
                 QStringLiteral("\n\n以下文件没有导出：\n") + folder.empty +
                 QStringLiteral("：当前文件为空！"));
    EXPECT_EQ(exportBatch(*caller, files, target, asker, tools, progress), BatchExportEnd::Written);
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(shown,
              (QStringList{"批处理导出 0%", "批处理导出 2%", "批处理导出 30%", "批处理导出 58%",
                           "批处理导出 86%", "批处理导出 88%", "批处理导出 100%",
                           "批处理导出完成：" + QDir::toNativeSeparators(target)}));
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray first = written.readAll();
    written.close();

    // Not replaced: nothing composed, the document stays.
    shown.clear();
    ScriptedAsker keep;
    keep.expect(QStringLiteral("文件已存在！是否替换？"), Answer::No);
    EXPECT_EQ(exportBatch(*caller, {folder.a}, target, keep, tools, progress),
              BatchExportEnd::NotReplaced);
    EXPECT_TRUE(keep.done());
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), first);
    written.close();

    // A target that cannot be written: a folder, or a file that does not open for writing.
    ScriptedAsker folderTarget;
    folderTarget.expect(QStringLiteral("该文件已被打开或无法写入！请关闭后继续操作！"));
    EXPECT_EQ(exportBatch(*caller, files, folder.dir.path(), folderTarget, tools, progress),
              BatchExportEnd::Locked);
    EXPECT_EQ(folderTarget.lastIcon, Icon::Exclamation);
    // A read-only file (the system's administrator writes any file: not checked then).
    const QString readOnly = folder.dir.filePath(QStringLiteral("read-only.docx"));
    QFile::copy(target, readOnly);
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    if (!canWriteFile(readOnly)) {
        ScriptedAsker locked;
        locked.expect(QStringLiteral("文件已存在！是否替换？"), Answer::Yes)
            .expect(QStringLiteral("该文件已被打开或无法写入！请关闭后继续操作！"));
        EXPECT_EQ(exportBatch(*caller, files, readOnly, locked, tools, progress),
                  BatchExportEnd::Locked);
        EXPECT_TRUE(locked.done());
    }

    // No file could be read: nothing is written, and the message says which and why.
    const QString none = folder.dir.filePath(QStringLiteral("none.docx"));
    ScriptedAsker nothing;
    nothing.expect(QStringLiteral("批处理导出：没有能导出的试桩文件，文档没有写。\n\n"
                                  "以下文件没有导出：\n") +
                   folder.empty + QStringLiteral("：当前文件为空！"));
    EXPECT_EQ(exportBatch(*caller, {folder.empty}, none, nothing, tools, progress),
              BatchExportEnd::NothingComposed);
    EXPECT_FALSE(QFile::exists(none));
}

// A self-balanced or horizontal file among the files is named in the closing message; alone, it
// leaves nothing to compose and no document is written.
TEST(BatchExportSequence, FilesOfFamiliesItDoesNotComposeAreNamedAndAloneWriteNothing) {
    BatchExportFolder folder;
    const QString selfBalanced = folder.dir.filePath(QStringLiteral("Z-03.zph"));
    const QString horizontal = folder.dir.filePath(QStringLiteral("H-04.vwy"));
    QFile::copy(QStringLiteral(VRT_FIXTURES "/files/selfbalanced-311.zph"), selfBalanced);
    QFile::copy(QStringLiteral(VRT_FIXTURES "/files/horizontal-rows.vwy"), horizontal);
    const QString selfBalancedLine =
        selfBalanced +
        QStringLiteral("：批处理导出只组成竖向试验的文件，不含自平衡试验文件（.zph）");
    std::unique_ptr<Session> caller = batchExportCaller();
    ASSERT_TRUE(caller);
    DrawingRecorder recorder;
    ExportProgress progress([](const QString&) {});

    const QString target = folder.dir.filePath(QStringLiteral("batch.docx"));
    ScriptedAsker asker;
    asker.expect(QStringLiteral("批处理导出结束：\n") + QDir::toNativeSeparators(target) +
                 QStringLiteral("\n\n以下文件没有导出：\n") + selfBalancedLine + u'\n' +
                 horizontal +
                 QStringLiteral("：批处理导出只组成竖向试验的文件，不含水平试验文件（.vwy）"));
    BatchExportOutcome outcome;
    EXPECT_EQ(exportBatch(*caller, {selfBalanced, folder.a, horizontal}, target, asker,
                          recorder.tools(), progress, &outcome),
              BatchExportEnd::Written);
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(asker.lastIcon, Icon::Exclamation);
    EXPECT_EQ(outcome.composed, 1);

    const QString none = folder.dir.filePath(QStringLiteral("none.docx"));
    ScriptedAsker alone;
    alone.expect(
        QStringLiteral("批处理导出：没有能导出的试桩文件，文档没有写。\n\n以下文件没有导出：\n") +
        selfBalancedLine);
    EXPECT_EQ(exportBatch(*caller, {selfBalanced}, none, alone, recorder.tools(), progress),
              BatchExportEnd::NothingComposed);
    EXPECT_TRUE(alone.done());
    EXPECT_FALSE(QFile::exists(none));
    const auto failure =
        writeBatchDocument(*caller, {selfBalanced}, none, recorder.tools(), nullptr, &outcome);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, QStringLiteral("没有能导出的试桩文件，%1 没有写。").arg(none));
    EXPECT_EQ(outcome.skipped, QStringList{selfBalancedLine});
    EXPECT_FALSE(QFile::exists(none));
}

// The closing box names the files left out because their records do not look like their kind's,
// and the notice of a file composed all the same.
TEST(BatchExportSequence, TheClosingBoxNamesDoubtedFilesAndNotices) {
    BatchExportFolder folder;
    const QString renamed = folder.dir.filePath(QStringLiteral("g2.vrt"));
    QFile::copy(QStringLiteral(VRT_FIXTURES "/files/horizontal-pairs.vwy"), renamed);
    const QString cut = folder.dir.filePath(QStringLiteral("cut.vrt"));
    {
        QFile in(folder.a), out(cut);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        const QByteArray bytes = in.readAll();
        out.write(bytes.left(bytes.size() - 11));
    }
    std::unique_ptr<Session> caller = batchExportCaller();
    ASSERT_TRUE(caller);
    DrawingRecorder recorder;
    ExportProgress progress([](const QString&) {});
    const ReadOutcome doubted = openRecordFile(renamed, *caller, OpenEntry::ByName);
    const ReadOutcome cutOpen = openRecordFile(cut, *caller, OpenEntry::ByName);

    const QString target = folder.dir.filePath(QStringLiteral("batch.docx"));
    ScriptedAsker asker;
    asker.expect(QStringLiteral("批处理导出结束：\n") + QDir::toNativeSeparators(target) +
                 QStringLiteral("\n\n以下文件没有导出：\n") + renamed + QStringLiteral("：") +
                 doubted.doubts.unlikeItsKindNotice() +
                 QStringLiteral("\n\n以下文件已导出，读入时有提示：\n") + cut +
                 QStringLiteral("：") + cutOpen.notice());
    EXPECT_EQ(exportBatch(*caller, {renamed, cut}, target, asker, recorder.tools(), progress),
              BatchExportEnd::Written);
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(asker.lastIcon, Icon::Exclamation);
}

TEST(BatchExportSequence, TheDocConversionShowsItRunsAndTheEndSaysWhereTheDocumentWent) {
    // An office program that takes two seconds to make its ".doc" (of the .docx's bytes).
    BatchExportFolder folder;
    const QString office = folder.dir.filePath(QStringLiteral("soffice"));
    {
        QFile script(office);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "prev=\n"
                     "for a in \"$@\"; do [ \"$prev\" = --outdir ] && out=$a; prev=$a; done\n"
                     "sleep 2\n"
                     "mkdir -p \"$out\"\n"
                     "cp \"$prev\" \"$out/$(basename \"$prev\" .docx).doc\"\n");
    }
    QFile::setPermissions(office, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    std::unique_ptr<Session> caller = batchExportCaller();
    ASSERT_TRUE(caller);
    DrawingRecorder recorder;
    WordExportTools tools = recorder.tools();
    tools.office = {OfficeProgram::Kind::LibreOffice, office};
    const QString target = folder.dir.filePath(QStringLiteral("batch.doc"));
    QStringList shown;
    ExportProgress progress([&](const QString& t) { shown << t; });
    ScriptedAsker asker;
    asker.expect(QStringLiteral("批处理导出结束：\n") + QDir::toNativeSeparators(target));
    EXPECT_EQ(exportBatch(*caller, {folder.a}, target, asker, tools, progress),
              BatchExportEnd::Written);
    EXPECT_TRUE(QFile::exists(target));
    // While the conversion runs its seconds are shown, once each, after the document was
    // written (88 %) and before it was converted (94 %).
    const qsizetype written = shown.indexOf(QStringLiteral("批处理导出 88%"));
    const qsizetype first =
        shown.indexOf(QStringLiteral("批处理导出 88% 正在转换为 .doc 文档……已用 0 秒"));
    const qsizetype second =
        shown.indexOf(QStringLiteral("批处理导出 88% 正在转换为 .doc 文档……已用 1 秒"));
    const qsizetype converted = shown.indexOf(QStringLiteral("批处理导出 94%"));
    EXPECT_TRUE(written >= 0 && written < first && first < second && second < converted)
        << shown.join(u'\n').toStdString();
    EXPECT_EQ(shown.filter(QStringLiteral("已用 1 秒")).size(), 1);
    EXPECT_EQ(shown.mid(shown.size() - 2),
              (QStringList{QStringLiteral("批处理导出 100%"),
                           QStringLiteral("批处理导出完成：") + QDir::toNativeSeparators(target)}));
}

TEST(BatchExportSequence, FailuresNameThePathAndTheDocFallbackIsAnnounced) {
    BatchExportFolder folder;
    std::unique_ptr<Session> caller = batchExportCaller();
    ASSERT_TRUE(caller);
    DrawingRecorder recorder;
    const WordExportTools tools = recorder.tools(); // no office program: ".doc" cannot be made
    ExportProgress progress([](const QString&) {});

    // A folder that is not there: the failure names the path.
    const QString missing = folder.dir.filePath(QStringLiteral("no/such/batch.docx"));
    BatchExportOutcome outcome;
    const auto failure = writeBatchDocument(*caller, {folder.a}, missing, tools, nullptr, &outcome);
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->contains(QDir::toNativeSeparators(missing))) << failure->toStdString();
    EXPECT_FALSE(QDir(outcome.workFolder).exists()); // the working folder goes with the export
    ScriptedAsker failed;
    failed.expect(QStringLiteral("批处理导出：另存失败，文档还没写到文件里。\n\n") +
                  QDir::toNativeSeparators(missing) + QStringLiteral("\n\n") + *failure);
    EXPECT_EQ(exportBatch(*caller, {folder.a}, missing, failed, tools, progress),
              BatchExportEnd::Failed);

    // ".doc" without the office program: the ".docx" beside it, announced with its name.
    const QString doc = folder.dir.filePath(QStringLiteral("batch.doc"));
    const QString docx = folder.dir.filePath(QStringLiteral("batch.docx"));
    ASSERT_FALSE(writeBatchDocument(*caller, {folder.a}, doc, tools, nullptr, &outcome));
    EXPECT_EQ(outcome.written, docx);
    EXPECT_TRUE(
        outcome.fallback.endsWith(QStringLiteral("已改存为：") + QDir::toNativeSeparators(docx)))
        << outcome.fallback.toStdString();
    EXPECT_FALSE(QFile::exists(doc));
    QString parseError;
    EXPECT_EQ(docxPlacedPictures(readDocxEntries(docx), &parseError).size(), 3u);
    EXPECT_TRUE(parseError.isEmpty());

    // ...never over a document that is there: both older files stay whole.
    for (const QString& old : {doc, docx}) {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old " + old.toUtf8());
    }
    EXPECT_TRUE(writeBatchDocument(*caller, {folder.a}, doc, tools, nullptr, nullptr));
    for (const QString& old : {doc, docx}) {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "old " + old.toUtf8());
    }
}

TEST(BatchExportSequence, PicturesLeftOutAreNamedTwentyAtMost) {
    // Eight files of three charts each, none of which can be encoded: 24 pictures left out.
    QTemporaryDir dir;
    QStringList files;
    for (int i = 1; i <= 8; ++i) {
        files << dir.filePath(QStringLiteral("P%1.vrt").arg(i));
        QFile::copy(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), files.back());
    }
    std::unique_ptr<Session> caller = batchExportCaller();
    ASSERT_TRUE(caller);
    WordExportTools tools;
    tools.encoder = [](const DisplayList&) { return EncodedPicture{}; };
    const QString target = dir.filePath(QStringLiteral("batch.docx"));
    QString report = QStringLiteral("批处理导出完成，但有 24 张图没插进去，文档里会缺图：\n\n");
    for (int i = 1; i <= 7; ++i)
        for (const char* suffix : {"qs", "slgQ", "slgt"})
            if (i < 7 || QLatin1String(suffix) == QLatin1String("qs") ||
                QLatin1String(suffix) == QLatin1String("slgQ"))
                report +=
                    QStringLiteral("  插图失败：P%1%2.wmf\n").arg(i).arg(QLatin1String(suffix));
    report += QStringLiteral("  ……（其余 4 条略）\n");
    ScriptedAsker asker;
    asker.expect(QStringLiteral("批处理导出结束：\n") + QDir::toNativeSeparators(target))
        .expect(report);
    QStringList shown;
    ExportProgress progress([&](const QString& t) { shown << t; });
    BatchExportOutcome outcome;
    // Written, but without those pictures: no plain success, on the status band neither.
    EXPECT_EQ(exportBatch(*caller, files, target, asker, tools, progress, &outcome),
              BatchExportEnd::WrittenWithoutPictures);
    EXPECT_TRUE(asker.done());
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), QStringLiteral("批处理导出完成，但有 24 张图没有放入文档：") +
                                QDir::toNativeSeparators(target));
    EXPECT_EQ(outcome.failures.size(), 24);
    EXPECT_EQ(outcome.failures.back(), QStringLiteral("插图失败：P8slgt.wmf"));
    EXPECT_EQ(outcome.pictures, 0);
}

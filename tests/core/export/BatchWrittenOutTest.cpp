// A batch document is written out file by file as it is composed: the process holds no more
// memory after many long files than after a few, and the document is the one that writing it
// all at the end makes.
#include "core/base/ClockText.h"
#include "core/export/BatchExport.h"
#include "core/files/SaveFile.h"
#include "core/model/Recompute.h"
#include "core/platform/ReportDocument.h"

#include "support/DocxEntries.h"
#include "support/HeapInUse.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::testsupport;

namespace {

// A long test: 40 levels of 25 readings, some thousand rows in the record and load-settlement
// tables.
std::unique_ptr<Session> longBatchFileTest() {
    auto s = std::make_unique<Session>();
    validateSettings(s->options.SettingsTable);
    s->test.StandardCode = 5;
    int row = 0;
    for (int level = 0; level < 40; ++level) {
        const float load = level < 25 ? 200.0f * (level + 1) : 200.0f * (50 - level);
        s->test.RecordTable[row].Time.setAscii(LevelStartMark);
        s->test.RecordTable[row++].Values[0] = load;
        for (int j = 0; j < 25; ++j, ++row) {
            RecordRow& r = s->test.RecordTable[row];
            r.Time.setText(MinutesToTime(row * 7));
            r.RawTime = r.Time;
            r.Values[0] = r.Raw[0] = load;
            for (int g = 2; g <= 5; ++g) r.Values[g] = 0.01f * row + 0.003f * g;
        }
    }
    s->test.ReadingCount = s->test.RawRowCount = row;
    recompute(*s);
    return s;
}

// The record, load-settlement and summary tables and the three curve pages of every file.
Session writtenOutCaller() {
    Session s;
    validateSettings(s.options.SettingsTable);
    SettingsRecords& settings = s.options.SettingsTable;
    for (Setting on :
         {Setting::PrintRecordTable, Setting::PrintLoadSettlementTable, Setting::PrintSummaryTable,
          Setting::PrintQsCurve, Setting::PrintSlgtCurve, Setting::PrintSlgqCurve})
        settings.setText(on, u"1");
    for (Setting off :
         {Setting::PrintAnchorPileTable, Setting::PrintStCurveForSlgt, Setting::PrintRawDataTable,
          Setting::PrintReducedCurves, Setting::PrintUpliftCurves, Setting::PrintEquipmentTable,
          Setting::BatchSummaryWithCurves})
        settings.setText(off, u"0");
    settings.setText(Setting::BatchResultsSummary, u"1");
    return s;
}

EncodedPicture writtenOutPicture(const DisplayList&) {
    static int n = 0;
    return {QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray::number(++n), QStringLiteral("png")};
}

} // namespace

TEST(BatchWrittenOut, MemoryDoesNotGrowWithTheFiles) {
    QTemporaryDir dir;
    const std::unique_ptr<Session> test = longBatchFileTest();
    QStringList files;
    for (int i = 1; i <= 6; ++i) {
        files << dir.filePath(QStringLiteral("L-%1.vrt").arg(i));
        ASSERT_FALSE(saveTestAs(*test, files.back()));
    }
    // The heap in use as each file is done (the progress moves once per file).
    std::vector<std::size_t> heap;
    ExportProgress progress([&](const QString&) { heap.push_back(heapInUse()); });
    progress.setLabel(BatchExportLabel);
    progress.begin();
    WordExportTools tools;
    tools.encoder = writtenOutPicture;
    BatchExportOutcome outcome;
    const Session caller = writtenOutCaller();
    ASSERT_FALSE(writeBatchDocument(caller, files, dir.filePath(QStringLiteral("batch.docx")),
                                    tools, &progress, &outcome));
    ASSERT_EQ(outcome.composed, 6);
    // begin, 2 %, then one step per file.
    ASSERT_GE(heap.size(), 8u);
    const std::size_t afterSecond = heap[3], afterSixth = heap[7];
    // The figure is the heap's: the test holds a long session and its saved copies' names.
    EXPECT_GT(afterSecond, 1024u * 1024u) << "no heap counted";
    // Each of these files laid out and held takes some 20 MB; written out, nothing of a file
    // stays but a few entries.
    EXPECT_LT(afterSixth, afterSecond + 2 * 1024 * 1024)
        << "after the 2nd file " << afterSecond << " bytes, after the 6th " << afterSixth;
}

TEST(BatchWrittenOut, TheDocumentIsTheOneWrittenAtTheEnd) {
    QTemporaryDir dir;
    const std::unique_ptr<Session> test = longBatchFileTest();
    QStringList files;
    for (int i = 1; i <= 3; ++i) {
        files << dir.filePath(QStringLiteral("L-%1.vrt").arg(i));
        ASSERT_FALSE(saveTestAs(*test, files.back()));
    }
    const Session caller = writtenOutCaller();
    const QString path = dir.filePath(QStringLiteral("batch.docx"));

    // Written out after every file, the tables and pictures of the files done are let go.
    DocxWriter streamed(writtenOutPicture);
    ReportDocument doc;
    doc.setSink(&streamed);
    std::optional<DocumentPageSetup> setup;
    std::vector<std::size_t> heldCells;
    composeBatchDocument(doc, caller, files, {}, [&](int, int, BatchFileComposed*) {
        if (!setup) setup = documentPageSetupOf(doc);
        ASSERT_FALSE(streamed.writeSettled(path, *setup, dir.path()));
        std::size_t cells = 0;
        for (const FlowTable& t : streamed.tables()) cells += t.table.text.size();
        heldCells.push_back(cells);
        EXPECT_TRUE(streamed.pictures().empty() || streamed.pictures().front().bytes.isEmpty());
    });
    doc.setSink(nullptr);
    ASSERT_TRUE(setup);
    ASSERT_FALSE(streamed.save(path, *setup, dir.path()));
    // Only the last table of a file (its last chart page, still open for charts) is held.
    ASSERT_EQ(heldCells.size(), 3u);
    EXPECT_LT(heldCells[2], 1000u);

    DocxWriter whole(writtenOutPicture);
    ReportDocument again;
    again.setSink(&whole);
    composeBatchDocument(again, caller, files);
    again.setSink(nullptr);
    const std::map<QString, QByteArray> parts = readDocxEntries(path);
    ASSERT_TRUE(parts.count(QStringLiteral("word/document.xml")));
    const QByteArray expected = whole.documentXml(*setup);
    const QByteArray& written = parts.at(QStringLiteral("word/document.xml"));
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
    // The pictures are there under the names the document gives them.
    EXPECT_EQ(parts.count(QStringLiteral("word/media/image9.png")), 1u);
}

TEST(BatchWrittenOut, AWorkFolderThatCannotBeWrittenFailsAndStillLetsTheFilesGo) {
    QTemporaryDir dir;
    const std::unique_ptr<Session> test = longBatchFileTest();
    QStringList files;
    for (int i = 1; i <= 2; ++i) {
        files << dir.filePath(QStringLiteral("L-%1.vrt").arg(i));
        ASSERT_FALSE(saveTestAs(*test, files.back()));
    }
    const Session caller = writtenOutCaller();
    const QString path = dir.filePath(QStringLiteral("batch.docx"));
    const QString missing = dir.filePath(QStringLiteral("no-such-folder"));
    DocxWriter writer(writtenOutPicture);
    ReportDocument doc;
    doc.setSink(&writer);
    std::vector<std::size_t> heldCells;
    composeBatchDocument(doc, caller, files, {}, [&](int, int, BatchFileComposed*) {
        const std::optional<QString> failure =
            writer.writeSettled(path, documentPageSetupOf(doc), missing);
        ASSERT_TRUE(failure);
        EXPECT_TRUE(failure->contains(path)) << failure->toStdString();
        std::size_t cells = 0;
        for (const FlowTable& t : writer.tables()) cells += t.table.text.size();
        heldCells.push_back(cells);
    });
    doc.setSink(nullptr);
    ASSERT_EQ(heldCells.size(), 2u);
    EXPECT_LT(heldCells[1], 1000u);
    // The document is not made, and saving says so again.
    EXPECT_TRUE(writer.save(path, documentPageSetupOf(doc), missing));
    EXPECT_FALSE(QFileInfo::exists(path));
}

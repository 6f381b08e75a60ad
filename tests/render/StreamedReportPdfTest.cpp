// The report written as PDF page by page as it is composed is the file the preview's held pages
// make: the same bytes but for the moment of writing, for tests of several families with every
// section on; and nothing composed writes no file. Every stream of the file inflates whole.
#include "core/report/PrintReport.h"
#include "core/report/ReportComposition.h"
#include "render/ReportPainter.h"
#include "support/GuiTestApp.h"
#include "support/OpenedFixture.h"
#include "support/PdfText.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace vrt;

// Checks two ways of writing a report as PDF against each other: composeReport fills a document
// that writeReportPdf then writes, while writeComposedReportPdf composes from the session and
// writes in one call. Page counts, notes, page texts and undated bytes have to agree between them.
// The other tests want a message and no file when the sections are off, and walk the raw bytes of
// a written file stream by stream. The application has to exist before anything is composed, and
// the files live in a temporary folder.
TEST(StreamedReportPdf, IsTheFileOfTheHeldPages) {
    guiTestApp();
    installReportPictureSizer();
    QTemporaryDir dir;
    for (const char* name : {"long-test.vrt", "anchor-cycles.vrt",
                             "horizontal-single-cycle-pairs.vwy", "selfbalanced-311.zph"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<Session> s = openFixture(name);
        ASSERT_TRUE(s);
        SettingsRecords& settings = s->options.SettingsTable;
        // The sections are switched on before either way runs, because both read the same session;
        // a section left off would be compared by neither.
        for (Setting on :
             {Setting::PrintRecordTable, Setting::PrintSummaryTable, Setting::PrintQsCurve,
              Setting::PrintSlgtCurve, Setting::PrintSlgqCurve, Setting::PrintAnchorPileTable,
              Setting::PrintLoadSettlementTable, Setting::PrintRawDataTable,
              Setting::PrintEquipmentTable, Setting::PrintHorizontalSingleCycleCurves})
            settings.setText(on, u"1");
        ReportDocument doc;
        const ComposedReport held = composeReport(doc, *s);
        const QString heldPdf = dir.filePath(QStringLiteral("held.pdf"));
        const QString streamedPdf = dir.filePath(QStringLiteral("streamed.pdf"));
        ASSERT_EQ(writeReportPdf(doc, heldPdf), QString());
        ComposedPdfOutcome outcome;
        // This composes the same session a second time, so a composition that left visible changes
        // in the session would show up as a difference here.
        ASSERT_EQ(writeComposedReportPdf(*s, streamedPdf, &outcome), QString());
        EXPECT_EQ(outcome.pages, doc.pageCount());
        EXPECT_EQ(outcome.report.notes, held.notes);
        EXPECT_EQ(outcome.report.firstPassPages, held.firstPassPages);
        const QStringList pages = pdftext::pdfPages(streamedPdf);
        // Without this count, two files that could not be read would compare as equal empty lists.
        EXPECT_EQ(pages.size(), doc.pageCount());
        EXPECT_EQ(pages, pdftext::pdfPages(heldPdf));
        const QByteArray bytes = pdftext::undatedBytes(streamedPdf);
        EXPECT_GT(bytes.size(), 1000);
        // Compared inside EXPECT_TRUE, so a difference does not print two whole files.
        EXPECT_TRUE(bytes == pdftext::undatedBytes(heldPdf));
    }
}

TEST(StreamedReportPdf, NothingComposedWritesNoFile) {
    guiTestApp();
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    for (Setting off :
         {Setting::PrintRecordTable, Setting::PrintSummaryTable, Setting::PrintQsCurve,
          Setting::PrintSlgtCurve, Setting::PrintSlgqCurve, Setting::PrintAnchorPileTable,
          Setting::PrintLoadSettlementTable, Setting::PrintRawDataTable,
          Setting::PrintReducedCurves, Setting::PrintEquipmentTable, Setting::PrintUpliftCurves,
          Setting::PrintHorizontalSingleCycleCurves})
        settings.setText(off, u"0");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("none.pdf"));
    ComposedPdfOutcome outcome;
    EXPECT_EQ(writeComposedReportPdf(*s, pdf, &outcome), NothingToPrintText);
    EXPECT_EQ(outcome.pages, 0);
    // The folder is new, so a file at this path could only come from the call above.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(StreamedReportPdf, EveryStreamInflatesWhole) {
    guiTestApp();
    std::unique_ptr<Session> s = openFixture("long-test.vrt");
    ASSERT_TRUE(s);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fast.pdf"));
    ASSERT_EQ(writeComposedReportPdf(*s, pdf), QString());
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Each stream's bytes are as long as its dictionary says and inflate whole (zlib checks
    // their sum), the pages into content and the fonts into programs of their stated length.
    int streams = 0;
    // The blank after Length keeps the search from stopping at a Length1 key; stepping on by one
    // byte finds the next dictionary.
    for (qsizetype at = bytes.indexOf("<< /Length "); at >= 0;
         at = bytes.indexOf("<< /Length ", at + 1)) {
        const qsizetype open = bytes.indexOf(">>\nstream\n", at);
        ASSERT_GT(open, at);
        // The opening mark is 11 bytes long, so the number starts at 11 and ends before the next
        // blank: "<< /Length 742 " gives 742.
        const qsizetype length =
            bytes.mid(at + 11, bytes.indexOf(' ', at + 11) - at - 11).toLongLong();
        // The mark between dictionary and data is 10 bytes long, as is the closing one checked
        // next; a stated length off by one byte misses it.
        const QByteArray stored = bytes.mid(open + 10, length);
        EXPECT_TRUE(bytes.mid(open + 10 + length, 10) == "\nendstream");
        // Room for 32 MiB. uncompress reads the capacity from size and puts the inflated length
        // there; a larger stream would give Z_BUF_ERROR.
        QByteArray inflated(32 << 20, '\0');
        uLongf size = uLongf(inflated.size());
        EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                             reinterpret_cast<const Bytef*>(stored.constData()),
                             uLong(stored.size())),
                  Z_OK);
        const QByteArray dictionary = bytes.mid(at, open - at);
        const qsizetype declared = dictionary.indexOf("/Length1 ");
        // Streams without this key have no stated inflated length to compare.
        if (declared >= 0) {
            EXPECT_EQ(qsizetype(size),
                      dictionary.mid(declared + 9).split(' ').front().toLongLong());
        }
        ++streams;
    }
    // Keeps the test from passing when the search finds no streams.
    EXPECT_GT(streams, 5);
}

// The preview of a long report holds only the pages in sight: after scrolling back and forth it
// shows the pages the whole composition makes, its PDF is vrtdump's file, and the peak memory of
// a preview scrolled through and written as PDF stays flat with the test's length (measured in
// child processes; VRT_PREVIEW_MEMORY_READINGS sets the two lengths, the long run's are 1,000
// and 3,300 readings).
#include "UiTestSupport.h"

#include "BatchCaller.h"
#include "FullTest.h"
#include "core/files/SaveFile.h"
#include "core/report/ReportComposition.h"
#include "render/ReportPainter.h"
#include "support/ChildPeak.h"
#include "support/HeapInUse.h"
#include "support/OpenedFixture.h"
#include "support/PdfText.h"
#include "ui/report/PrintPreviewWindow.h"

#include <QComboBox>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::uitests;

namespace {

// The system's PDF writer on a machine without printers.
class PrinterlessSystem : public SystemReportPrinter {
public:
    PrinterlessSystem() : SystemReportPrinter(nullptr) {}
    bool available() override { return false; }
};

void everySectionOn(SettingsRecords& settings) {
    for (Setting on :
         {Setting::PrintRecordTable, Setting::PrintSummaryTable, Setting::PrintQsCurve,
          Setting::PrintSlgtCurve, Setting::PrintSlgqCurve, Setting::PrintAnchorPileTable,
          Setting::PrintLoadSettlementTable, Setting::PrintRawDataTable,
          Setting::PrintEquipmentTable, Setting::PrintReducedCurves})
        settings.setText(on, u"1");
}

// A page as its texts and where they stand.
QStringList itemLines(const std::vector<ReportItem>& items) {
    QStringList lines;
    for (const ReportItem& item : items)
        lines << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(int(item.kind))
                     .arg(item.box.left())
                     .arg(item.box.top())
                     .arg(item.box.width())
                     .arg(item.text);
    return lines;
}

// The full test cut to about `readings` readings, with every section of the report on.
std::unique_ptr<Session> fullTestOf(int readings) {
    std::unique_ptr<Session> s = computedFullTest(std::max(1, readings / 33));
    s->options.SettingsTable = everySectionCaller().options.SettingsTable;
    return s;
}

} // namespace

TEST(PreviewPages, ShowsTheComposedPagesAfterScrollingBackAndForth) {
    ensureApp();
    std::unique_ptr<Session> s = openFixture("long-test.vrt");
    ASSERT_TRUE(s);
    everySectionOn(s->options.SettingsTable);
    ReportDocument held;
    composeReport(held, *s);
    const int pages = held.pageCount();
    ASSERT_GE(pages, 20);
    ScriptedAsker asker;
    PrintPreviewWindow preview(*s, asker);
    preview.resize(900, 700);
    preview.show();
    ASSERT_EQ(preview.pageCount(), pages);
    for (int i = 0; i < pages; ++i)
        EXPECT_EQ(preview.document().runningNumberOf(i), held.runningNumberOf(i));
    const auto inSight = [&](int page) {
        SCOPED_TRACE(page);
        QApplication::processEvents();
        preview.grab(); // paints what is in sight
        EXPECT_EQ(preview.currentPage(), page);
        EXPECT_EQ(preview.pageBox()->currentIndex(), page - 1);
        const ReportPages& kept = preview.pages();
        EXPECT_TRUE(kept.holds(page - 1)) << kept.heldCount() << " held";
        EXPECT_EQ(itemLines(const_cast<ReportPages&>(kept).items(page - 1)),
                  itemLines(held.pages()[std::size_t(page - 1)].items));
        // The whole page in sight, the next one perhaps in part, and a few spare.
        EXPECT_LE(kept.heldCount(), 2 + ReportPages::SparePages);
    };
    inSight(1);
    preview.click(QStringLiteral("最后一页"));
    inSight(pages);
    const int composed = preview.pages().compositions();
    preview.click(QStringLiteral("首页"));
    inSight(1);
    EXPECT_GT(preview.pages().compositions(), composed); // composed again: it was let go
    preview.click(QStringLiteral("下一页"));
    inSight(2);
    preview.pageBox()->setCurrentIndex(pages / 2 - 1);
    inSight(pages / 2);
    preview.click(QStringLiteral("上一页"));
    inSight(pages / 2 - 1);
    preview.click(QStringLiteral("100"));
    preview.click(QStringLiteral("最后一页"));
    inSight(pages);
    preview.click(QStringLiteral("两页"));
    preview.click(QStringLiteral("首页"));
    inSight(1);
}

TEST(PreviewPages, ThePdfOfTheWindowIsVrtdumpsFile) {
    ensureApp();
    const char* name = "long-test.vrt";
    std::unique_ptr<Session> s = openFixture(name);
    ASSERT_TRUE(s);
    everySectionOn(s->options.SettingsTable);
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("vrtfxcl2.dat"));
    ASSERT_TRUE(writeSettingsFile(s->options.SettingsTable, settings).ok);
    const QString dumped = dir.filePath(QStringLiteral("dumped.pdf"));
    QProcess dump;
    dump.start(QStringLiteral(VRT_DUMP_TOOL),
               {QStringLiteral("--settings"), settings, QStringLiteral("--report"),
                QStringLiteral("pdf"), dumped,
                QStringLiteral(VRT_FIXTURES "/files/") + QString::fromLatin1(name)});
    ASSERT_TRUE(dump.waitForFinished(120000));
    ASSERT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();

    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    ScriptedAsker asker;
    asker.expect(NoPrinterText, Answer::Yes).expectFile(QStringLiteral("输出PDF文件"), printed);
    PrinterlessSystem printer;
    PrintPreviewWindow preview(*s, asker);
    preview.setPrinter(&printer);
    preview.show();
    preview.click(QStringLiteral("最后一页")); // the pages held do not change the file
    preview.click(QStringLiteral("打印"));
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(preview.printResult().message.text, printedToFileText(printed));
    const QStringList pages = pdftext::pdfPages(printed);
    EXPECT_EQ(pages.size(), preview.pageCount());
    EXPECT_EQ(pages, pdftext::pdfPages(dumped));
    const QByteArray bytes = pdftext::undatedBytes(printed);
    EXPECT_GT(bytes.size(), 1000);
    EXPECT_TRUE(bytes == pdftext::undatedBytes(dumped));
}

TEST(PreviewPages, APrinterGetsThePagesAskedForAsComposed) {
    ensureApp();
    std::unique_ptr<Session> s = openFixture("long-test.vrt");
    ASSERT_TRUE(s);
    everySectionOn(s->options.SettingsTable);
    QTemporaryDir dir;
    const QString own = dir.filePath(QStringLiteral("own.pdf"));
    ASSERT_EQ(writeComposedReportPdf(*s, own), QString());
    const QStringList ownPages = pdftext::pdfPages(own);
    ASSERT_GE(ownPages.size(), 6);
    const ReportPages report([&](ReportDocument& d) { return composeReport(d, *s); });
    // Qt's PDF engine stands in for the system's printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(printed);
    printReportPages(printer, report, 3, 5);
    const QStringList printedPages = pdftext::pdfPages(printed);
    ASSERT_EQ(printedPages.size(), 3);
    const auto bare = [](QString text) {
        return text.remove(QRegularExpression(QStringLiteral("\\s")));
    };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bare(printedPages[i]), bare(ownPages[i + 2])) << i;
}

namespace {

// The peak memory (MiB) of a child that previews the full test of `readings` readings, goes
// through its pages and writes its PDF from the preview; negative when it failed. It is the
// child's peak resident memory, or in the sanitizer build the most heap it held, which the child
// writes beside its PDF: there the resident memory is mostly the runtime's own (some 290 MiB at
// either length), and a preview that held every page stayed within the bound below.
double previewPeakMiB(int readings, const QString& pdf) {
    const double resident =
        childPeakMiB({QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toStdString(),
                      "--gtest_filter=PreviewPages.ChildPreviewsAndPrints"},
                     {"VRT_PREVIEW_CHILD_READINGS=" + std::to_string(readings),
                      "VRT_PREVIEW_CHILD_PDF=" + pdf.toStdString()});
#if defined(__SANITIZE_ADDRESS__)
    QFile held(pdf + QStringLiteral(".heap"));
    return resident > 0 && held.open(QIODevice::ReadOnly) ? held.readAll().toDouble() : -1;
#else
    return resident;
#endif
}

} // namespace

// The child's part of the test below; without its variables it has nothing to do.
TEST(PreviewPages, ChildPreviewsAndPrints) {
    const int readings = qEnvironmentVariableIntValue("VRT_PREVIEW_CHILD_READINGS");
    const QString pdf = qEnvironmentVariable("VRT_PREVIEW_CHILD_PDF");
    if (readings <= 0 || pdf.isEmpty()) GTEST_SKIP() << "run by PeakMemoryStaysFlat";
#if defined(__SANITIZE_ADDRESS__)
    ASSERT_TRUE(vrt::testsupport::countHeapPeak());
    QFile::remove(pdf + QStringLiteral(".heap"));
#endif
    ensureApp();
    std::unique_ptr<Session> s = fullTestOf(readings);
    ScriptedAsker asker;
    asker.expect(NoPrinterText, Answer::Yes).expectFile(QStringLiteral("输出PDF文件"), pdf);
    PrinterlessSystem printer;
    PrintPreviewWindow preview(*s, asker);
    preview.setPrinter(&printer);
    preview.resize(900, 700);
    preview.show();
    QApplication::processEvents();
    preview.grab();
    for (const char* tool : {"最后一页", "首页", "两页", "最后一页", "最小"}) {
        preview.click(QString::fromUtf8(tool));
        QApplication::processEvents();
        preview.grab();
    }
    preview.click(QStringLiteral("打印"));
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(preview.printResult().message.text, printedToFileText(pdf));
#if defined(__SANITIZE_ADDRESS__)
    QFile heap(pdf + QStringLiteral(".heap"));
    ASSERT_TRUE(heap.open(QIODevice::WriteOnly));
    heap.write(QByteArray::number(vrt::testsupport::heapPeakMiB()));
#endif
}

TEST(PreviewPages, PeakMemoryStaysFlatWithTheReadingCount) {
    int shorter = 100, longer = 330;
    const QStringList counts =
        qEnvironmentVariable("VRT_PREVIEW_MEMORY_READINGS").split(u',', Qt::SkipEmptyParts);
    if (counts.size() == 2) shorter = counts[0].toInt(), longer = counts[1].toInt();
    QTemporaryDir dir;
    const QString shortPdf = dir.filePath(QStringLiteral("short.pdf"));
    const QString longPdf = dir.filePath(QStringLiteral("long.pdf"));
    // A first child may make the searchable faces' copies in the cache folder: the figures are
    // taken after it.
    ASSERT_GT(previewPeakMiB(shorter, shortPdf), 0);
    const double shortPeak = previewPeakMiB(shorter, shortPdf);
    const double longPeak = previewPeakMiB(longer, longPdf);
    ASSERT_GT(shortPeak, 0);
    ASSERT_GT(longPeak, 0);
    const int shortPages = int(pdftext::pdfPages(shortPdf).size());
    const int longPages = int(pdftext::pdfPages(longPdf).size());
    EXPECT_GT(longPages, 2 * shortPages);
    // Held pages grew by some 190 MiB from 1,000 to 3,300 readings (96 to 401 pages). What grows
    // now is the PDF itself, which the writer holds until the file is written, and the texts it
    // has shaped: about 10 MiB for the three hundred pages more. The heap the sanitizer build
    // counts: 20 and 26 MiB at 1,000 and 3,300 readings, 32 and 71 MiB with every page held.
    EXPECT_LT(longPeak, shortPeak * 1.15 + 6)
        << shorter << " readings: " << shortPeak << " MiB, " << shortPages << " pages; " << longer
        << " readings: " << longPeak << " MiB, " << longPages << " pages";
#if defined(__SANITIZE_ADDRESS__)
    const char* kind = "heap held";
#else
    const char* kind = "resident";
#endif
    std::printf("preview and PDF peak (%s): %d readings %.1f MiB (%d pages), %d readings %.1f MiB "
                "(%d pages)\n",
                kind, shorter, shortPeak, shortPages, longer, longPeak, longPages);
}

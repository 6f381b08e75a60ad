// The full report of a pile test with its curve pages, written as PDF and read back: each curve
// page carries its title, identification, chart and signature labels after the table sections.
#include "core/report/CurvePageHeading.h"
#include "core/report/ReportComposition.h"
#include "render/ReportPainter.h"
#include "support/PdfText.h"

#include "support/OpenedFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Qt keeps references to argc and argv for as long as the application object lives, so they are
// static. The object is created once and left alive, because a process can hold only one and later
// tests may use it.
void curvePdfApp() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

} // namespace

TEST(CurvePagesPdf, PileReportEndsWithItsThreeCurvePages) {
    curvePdfApp();
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    // These values go in before composeReport gets the session, so the layout checked below does
    // not rest on what the fixture holds for these records.
    for (int record : {5, 7, 8, 9, 11, 16, 58, 68}) settings.setText(record, Field::B, u"0");
    for (int record : {0, 1, 2, 3, 4, 6}) settings.setText(record, Field::B, u"1");
    settings.setText(10, Field::B, u"0");
    settings.setText(49, Field::C, u"0");
    settings.setText(45, Field::C, u"3"); // "第 N 页" at the bottom right, from 1
    settings.setText(46, Field::C, u"0");
    settings.setText(47, Field::C, u"1");
    settings.setText(50, Field::C, u"1111111");
    ReportDocument doc;
    const ComposedReport report = composeReport(doc, *s);
    // With more than three pages, first is at least 1: no page index below is negative, and the
    // closing loop has a page to check.
    ASSERT_GT(doc.pageCount(), 3);

    // The last three pages: one chart each, between the heading and the signature row, and
    // a page number.
    const int first = doc.pageCount() - 3;
    for (int p = first; p < doc.pageCount(); ++p) {
        int charts = 0, labels = 0;
        for (const ReportItem& item : doc.pages()[static_cast<std::size_t>(p)].items) {
            // Each comparison adds 0 or 1. Both ends must match, as in "第 7 页", so other text that
            // merely starts the same way is not counted.
            labels += item.text.startsWith(u"第 ") && item.text.endsWith(u" 页");
            if (item.kind == ReportItem::Kind::Chart) {
                ++charts;
                EXPECT_GT(item.box.top(), 3000);
                EXPECT_LT(item.box.bottom(), 15000);
            }
        }
        EXPECT_EQ(charts, 1) << p;
        EXPECT_EQ(labels, 1) << p;
    }

    QTemporaryDir temp;
    const QString keep = qEnvironmentVariable("VRT_REPORT_PDF_DIR");
    const QString dir = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(dir);
    const QString pdf = QDir(dir).filePath(QStringLiteral("curve-pages.pdf"));
    // An empty result counts as success; any other text stops the test and is printed.
    ASSERT_EQ(writeReportPdf(doc, pdf), QString());
    const QStringList pages = pdftext::pdfPages(pdf);
    // Equal counts let the indices taken from doc serve for pages too.
    ASSERT_EQ(pages.size(), doc.pageCount());
    const QString title = curveHeadingItems(*s).title;
    // The order is that of the pages: in a report of 8, pages 5, 6 and 7 by index.
    const QString charts[] = {QStringLiteral("Q-s"), QStringLiteral("s-lgQ"),
                              QStringLiteral("s-lgt")};
    for (int i = 0; i < 3; ++i) {
        const QString& text = pages[first + i];
        EXPECT_TRUE(text.contains(title)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("试桩编号:"))) << i;
        EXPECT_TRUE(text.contains(QStringLiteral("桩 径(mm):"))) << i;
        EXPECT_TRUE(text.contains(charts[i])) << i;
        // The pattern accepts white space between the two characters, so a label spread out to
        // fill its column still matches.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("试\\s*验:")))) << i;
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("校\\s*核:")))) << i;
    }
    // This also catches an empty title, which every page would contain and the check above would
    // pass.
    for (int p = 0; p < first; ++p) EXPECT_FALSE(pages[p].contains(title)) << p;
}

// A report of a real data file written as PDF offscreen, then read back with poppler's tools:
// its page count, its Chinese text and non-blank pages. Set VRT_REPORT_PDF_DIR to keep the PDF
// and its PNG pages for a look.
#include "render/ReportPainter.h"

#include "support/OpenedFixture.h"
#include "support/SampleReport.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

void reportPdfApp() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

QString runPoppler(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<failed: %1>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(ReportPdf, SampleReportOfTheSlowTestReadsBackPageByPage) {
    reportPdfApp();
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    ReportDocument doc;
    composeSampleReport(doc, *s);
    ASSERT_GE(doc.pageCount(), 2);

    QTemporaryDir temp;
    const QString keep = qEnvironmentVariable("VRT_REPORT_PDF_DIR");
    const QString dir = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(dir);
    const QString pdf = QDir(dir).filePath(QStringLiteral("report.pdf"));
    ASSERT_EQ(writeReportPdf(doc, pdf), QString());

    const QString info = runPoppler(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(doc.pageCount()))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();

    const QString text = runPoppler(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("数据记录表"))) << text.left(400).toStdString();
    // pdftotext squeezes blanks, and the CJK font maps 页 to its radical form.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("试\\s+验:"))));
    EXPECT_TRUE(text.contains(QRegularExpression(
        QStringLiteral("第\\s*1\\s*[页⻚]\\s*共\\s*%1\\s*[页⻚]").arg(doc.pageCount()))));
    EXPECT_TRUE(text.contains(QStringLiteral("静载试验报告")));
    EXPECT_TRUE(text.contains(QStringLiteral("Q-s")));

    // The title is set in 18 points: its words stand about that tall on the page.
    const QString boxes = runPoppler(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpressionMatch title =
        QRegularExpression(
            QStringLiteral(
                "yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">[^<]*数据记录表"))
            .match(boxes);
    ASSERT_TRUE(title.hasMatch()) << boxes.left(600).toStdString();
    EXPECT_NEAR(title.captured(2).toDouble() - title.captured(1).toDouble(), 18 * 1.2, 6);

    ASSERT_NE(runPoppler(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), pdf,
                          QDir(dir).filePath(QStringLiteral("page"))}),
              QStringLiteral("<failed: pdftoppm>"));
    const QStringList pngs =
        QDir(dir).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pngs.size(), doc.pageCount());
    for (const QString& name : pngs) {
        const QImage page(QDir(dir).filePath(name));
        ASSERT_FALSE(page.isNull()) << name.toStdString();
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
        EXPECT_GT(dark, 200) << name.toStdString(); // ruling, text or the chart on every page
    }
}

TEST(ReportPdf, AnUnwritablePathIsReportedAndNothingIsLeft) {
    reportPdfApp();
    ReportDocument doc;
    doc.startDoc();
    doc.paragraph(QStringLiteral("报告"));
    QTemporaryDir temp;
    const QString path = QDir(temp.path()).filePath(QStringLiteral("missing/report.pdf"));
    EXPECT_NE(writeReportPdf(doc, path), QString());
    EXPECT_FALSE(QFile::exists(path));
}

// Characters no face has a glyph for (the code page's user-defined ones, as a project name may
// hold them) stand side by side with their neighbours, each taking the advance it is drawn with,
// and a tab leaves a gap to the next half-inch stop, as the Word and RTF documents show them.
TEST(ReportPdf, MissingGlyphsAndTabsTakeTheirPlaceOnTheLine) {
    reportPdfApp();
    const QString userDefined = QStringLiteral("工程名称: \uE000\uE233\tAB\uE234\uE4C5工程");
    const QString tab = QStringLiteral("AB\tCD工程");
    ReportDocument doc;
    doc.startDoc();
    doc.paragraph(userDefined);
    doc.paragraph(tab);
    QTemporaryDir temp;
    const QString pdf = QDir(temp.path()).filePath(QStringLiteral("glyphs.pdf"));
    ASSERT_EQ(writeReportPdf(doc, pdf), QString());

    struct Box {
        QString text;
        double left, right, bottom;
    };
    std::vector<Box> boxes;
    const QString html = runPoppler(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([-0-9.]+)\" yMin=\"[-0-9.]+\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">"
        "([^<]*)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        boxes.push_back(
            {m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    ASSERT_FALSE(boxes.empty()) << html.toStdString();
    // The words of each line, left to right: none begins before the one on its left ends.
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
        return std::fabs(a.bottom - b.bottom) > 3 ? a.bottom < b.bottom : a.left < b.left;
    });
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        if (std::fabs(boxes[i].bottom - boxes[i - 1].bottom) > 3) continue;
        EXPECT_GE(boxes[i].left, boxes[i - 1].right - 0.1)
            << boxes[i - 1].text.toStdString() << " and " << boxes[i].text.toStdString();
    }
    // The tab's gap: "CD" goes on at the stop half an inch from where its line begins.
    const auto find = [&](const QString& text) {
        return std::find_if(boxes.begin(), boxes.end(),
                            [&](const Box& b) { return b.text.startsWith(text); });
    };
    const auto ab = std::find_if(boxes.begin(), boxes.end(), [&](const Box& b) {
        return b.text == u"AB" && find(QStringLiteral("CD")) != boxes.end() &&
               std::fabs(b.bottom - find(QStringLiteral("CD"))->bottom) < 3;
    });
    ASSERT_NE(ab, boxes.end()) << html.toStdString();
    const auto cd = find(QStringLiteral("CD"));
    EXPECT_NEAR(cd->left - ab->left, 36, 0.5);
}

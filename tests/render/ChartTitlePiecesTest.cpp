// Titles written in pieces (a letter, its subscript "0", what follows) read back from every output
// the charts go to: each piece starts where the one before it ends, and a subscript stands
// smaller and lower than its letter, in the chart's enhanced and Windows metafiles and its PDF,
// at full size and drawn for a reduced place, and in the written report as PDF, DOCX and RTF.
#include "core/charts/NamedCurves.h"
#include "core/export/WordExport.h"
#include "core/platform/ChartCanvas.h"
#include "core/report/ReducedCurves.h"
#include "core/reportcharts/ReportCharts.h"
#include "render/ChartPainter.h"
#include "render/EnhancedMetafile.h"
#include "render/Metafile.h"
#include "render/ReportPainter.h"
#include "render/WordPictures.h"
#include "support/DocxEntries.h"
#include "support/GuiTestApp.h"
#include "support/OpenedFixture.h"
#include "support/PlacedTexts.h"
#include "support/SingleCycleFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace chart_title_pieces_tests {

namespace {

using namespace vrt::testsupport;

enum class Place { Screen, Report, Reduced };

const QStringList GradientTitle{u"H-△Y"_s, u"0"_s, u"/△H 曲线"_s};
const QStringList GradientAxis{u"△Y"_s, u"0"_s, u"/△H(mm/kN)"_s};
const QStringList LogTitle{u"lgH-lgY"_s, u"0"_s, u"曲线"_s};
const QStringList LogAxis{u"lgY"_s, u"0"_s, u"(mm)"_s};
const QStringList LoadTitle{u"H-Y"_s, u"0"_s, u" 曲线"_s};
const QStringList TimeTitle{u"Y"_s, u"0"_s, u" -lgt 曲线"_s};
const QStringList Y0Axis{u"Y"_s, u"0"_s, u"(mm)"_s};

// Every place `pieces` stand in `texts` (at least one) follows on without a gap or an overlap
// wider than `tolerance`, each subscript no larger than its letter and reaching lower.
void expectJoined(const std::vector<PlacedText>& texts, const QStringList& pieces, double tolerance,
                  const std::string& where) {
    const std::vector<std::vector<PlacedText>> titles = findTitles(texts, pieces);
    EXPECT_FALSE(titles.empty()) << where << ": " << pieces.join(u'|').toStdString();
    for (const std::vector<PlacedText>& title : titles)
        for (qsizetype k = 1; k < pieces.size(); ++k) {
            const PlacedText &before = title[std::size_t(k - 1)], &piece = title[std::size_t(k)];
            const std::string what = where + ": \"" + piece.text.toStdString() + "\" after \"" +
                                     before.text.toStdString() + '"';
            // A reader that leaves out the blanks a piece opens with reads it from after them:
            // a blank is narrower than half the height of its text.
            const qsizetype blanks = pieces[k].size() - pieces[k].trimmed().size() -
                                     (piece.text.size() - piece.text.trimmed().size());
            const double dropped = blanks > 0 ? 0.5 * double(blanks) * piece.height : 0;
            EXPECT_GE(piece.left - before.right, -tolerance) << what;
            EXPECT_LE(piece.left - before.right, tolerance + dropped) << what;
            if (pieces[k] != u"0") continue;
            EXPECT_LE(piece.height, before.height) << what;
            EXPECT_GT(piece.bottom(), before.bottom()) << what;
        }
}

// The single-cycle set chosen by hand: its charts and the Y0 titles of the load and time charts.
void chooseSingleCycleSet(Session& s) {
    for (int record : {2, 3, 4, 58, 76, 77})
        s.options.SettingsTable.setText(record, Field::B, u"1");
    s.options.PrintOverride[1] = true;
}

// The single-cycle test in vertical records, opened again with the single-cycle charts on.
std::unique_ptr<Session> singleCycleTest(const QTemporaryDir& dir) {
    const QString path = singleCycleFile(dir);
    if (path.isEmpty()) return {};
    Session previous;
    validateSettings(previous.options.SettingsTable);
    std::unique_ptr<Session> s = openRecordFile(path, previous, OpenEntry::ByName).session;
    if (!s) return {};
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 1, 5, 6, 8, 9, 16, 11}) settings.setText(record, Field::B, u"0");
    for (int record : {2, 3, 76, 77}) settings.setText(record, Field::B, u"1");
    return s;
}

// The metafiles embedded in an RTF document, hexadecimal in their picture groups.
std::vector<QByteArray> rtfMetafiles(const QByteArray& rtf) {
    std::vector<QByteArray> pictures;
    for (qsizetype at = rtf.indexOf("\\emfblip"); at >= 0; at = rtf.indexOf("\\emfblip", at + 1)) {
        const qsizetype from = rtf.indexOf('\n', at), to = rtf.indexOf('}', at);
        if (from < 0 || to < from) break;
        pictures.push_back(QByteArray::fromHex(rtf.mid(from, to - from)));
    }
    return pictures;
}

} // namespace

TEST(ChartTitlePieces, FollowOneAnotherInEveryPictureOfTheChart) {
    guiTestApp();
    const struct {
        const char* fixture;
        const char* chart;
        Place place;
        std::vector<QStringList> titles;
    } cases[] = {
        {"horizontal-rows.vwy", "h-dy0-dh", Place::Report, {GradientTitle, GradientAxis}},
        {"horizontal-rows.vwy", "lgh-lgy", Place::Report, {LogTitle, LogAxis}},
        {"horizontal-rows.vwy", "lgh-lgy", Place::Reduced, {LogTitle, LogAxis}},
        {"slow-test.vrt", "uplift-qs", Place::Report, {LoadTitle, Y0Axis}},
        {"slow-test.vrt", "delta-lgt", Place::Report, {TimeTitle, Y0Axis}},
        {"slow-test.vrt", "uplift-qs", Place::Reduced, {LoadTitle, Y0Axis}},
        {"slow-test.vrt", "uplift-qs", Place::Screen, {LoadTitle, Y0Axis}},
        {"slow-test.vrt", "delta-lgt", Place::Screen, {TimeTitle, Y0Axis}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        const std::string name =
            std::string(c.chart) + (c.place == Place::Screen   ? " on the screen"
                                    : c.place == Place::Report ? " in the report"
                                                               : " reduced");
        SCOPED_TRACE(name);
        std::unique_ptr<Session> s = openFixture(c.fixture);
        ASSERT_TRUE(s);
        chooseSingleCycleSet(*s);
        ChartCanvas canvas;
        const QString chart = QString::fromLatin1(c.chart);
        if (c.place == Place::Screen)
            ASSERT_TRUE(drawNamedCurve(*s, chart, canvas));
        else if (c.place == Place::Report)
            ASSERT_TRUE(drawReportChart(*s, chart, canvas));
        else
            ASSERT_TRUE(drawReportChartFor(
                *s, chart, {ChartSurfaceWidth * 0.33, ChartSurfaceHeight * 0.38}, canvas));
        const DisplayList& picture = canvas.displayList();
        const QString pdf = dir.filePath(u"chart.pdf"_s);
        QFile::remove(pdf);
        ASSERT_TRUE(saveChartPdf(picture, pdf));
        const std::vector<std::vector<PlacedText>> pages = pdfPageTexts(pdf);
        ASSERT_EQ(pages.size(), 1u);
        for (const QStringList& title : c.titles) {
            // Metafiles in twips, the PDF in poppler's pixels of a quarter point.
            expectJoined(emfTexts(chartEnhancedMetafile(picture)), title, 1, name + ", EMF");
            expectJoined(wmfTexts(chartMetafile(picture)), title, 1, name + ", WMF");
            // The screen's subscripts are of their letter's size, which poppler reads as one run.
            if (c.place != Place::Screen) expectJoined(pages[0], title, 2, name + ", PDF");
        }
    }
}

TEST(ChartTitlePieces, FollowOneAnotherInTheWrittenReports) {
    guiTestApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::unique_ptr<Session> s = singleCycleTest(dir);
    ASSERT_TRUE(s);
    const std::vector<QStringList> titles{GradientTitle, GradientAxis, LogTitle, LogAxis,
                                          LoadTitle,     TimeTitle,    Y0Axis};
    // Every title on some picture or page of the document, joined wherever it stands.
    const auto expectAll = [&](const std::vector<std::vector<PlacedText>>& pictures,
                               double tolerance, const std::string& where) {
        for (const QStringList& title : titles) {
            SCOPED_TRACE(title.join(u'|').toStdString());
            bool seen = false;
            for (const std::vector<PlacedText>& picture : pictures) {
                if (findTitles(picture, title).empty()) continue;
                seen = true;
                expectJoined(picture, title, tolerance, where);
            }
            EXPECT_TRUE(seen) << where;
        }
    };

    const QString docx = dir.filePath(u"report.docx"_s), rtf = dir.filePath(u"report.rtf"_s);
    for (const QString& path : {docx, rtf}) {
        WordReportOutcome outcome;
        ASSERT_FALSE(writeWordReport(*s, path, programWordExportTools(), nullptr, &outcome));
        ASSERT_EQ(outcome.written, path);
    }
    std::vector<std::vector<PlacedText>> pictures;
    for (const auto& [name, bytes] : readDocxEntries(docx))
        if (name.startsWith(u"word/media/") && name.endsWith(u".emf"))
            pictures.push_back(emfTexts(bytes));
    expectAll(pictures, 1, "DOCX");
    QFile rtfFile(rtf);
    ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly));
    pictures.clear();
    for (const QByteArray& emf : rtfMetafiles(rtfFile.readAll())) pictures.push_back(emfTexts(emf));
    expectAll(pictures, 1, "RTF");

    const QString pdf = dir.filePath(u"report.pdf"_s);
    ASSERT_TRUE(writeComposedReportPdf(*s, pdf).isEmpty());
    expectAll(pdfPageTexts(pdf), 2, "PDF");
}

} // namespace chart_title_pieces_tests

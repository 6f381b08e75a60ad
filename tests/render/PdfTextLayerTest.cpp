// The text of the PDFs the program writes, read back with poppler, holds exactly the characters
// drawn: ideographs that share a glyph with a radical, digits after a Latin letter, bold titles,
// chart texts, and the heading and page number of the report of every kind of test.
#include "core/model/Recompute.h"
#include "core/report/PrintInfoState.h"
#include "core/report/ReportComposition.h"
#include "core/report/SettingsCatalogue.h"
#include "core/standards/StandardFacts.h"
#include "render/ChartPainter.h"
#include "render/ReportPainter.h"
#include "support/GuiTestApp.h"
#include "support/OpenedFixture.h"
#include "support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

// Characters a reader gives for a glyph a CJK face shares between an ideograph and a radical,
// stroke or compatibility form; none of them is ever drawn by a report.
QString variantForms(const QString& text) {
    QString found;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x2E80 && u <= 0x2FDF) || (u >= 0x31C0 && u <= 0x31EF) ||
            (u >= 0xF900 && u <= 0xFAFF))
            found.append(c);
    }
    return found;
}

// The text of the PDF without line breaks: a text item's words stay in a row.
QString readBack(const QString& pdf) {
    return pdftext::pdfText(pdf, {.layout = false}).replace(u'\n', u' ');
}

} // namespace

TEST(PdfTextLayer, ReportTextsReadBackAsDrawn) {
    guiTestApp();
    const QStringList texts{u"参考工程 日期 大厦 桩长 承压板面积 第一循环 第 1 页"_s,
                            u"试桩编号: S-1"_s,
                            u"ZH-17"_s,
                            u"桩 径(mm): 800"_s,
                            u"桩 长(m): 32"_s,
                            u"Q(kN) 1200 s(mm)"_s};
    ReportDocument doc;
    doc.startDoc();
    double top = 1500;
    for (bool bold : {false, true}) {
        doc.setBold(bold);
        for (const QString& text : texts) {
            doc.textBox(text, 1440, top, 9000, 400);
            top += 500;
        }
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"texts.pdf"_s);
    ASSERT_TRUE(writeReportPdf(doc, pdf).isEmpty());
    const QString text = readBack(pdf);
    for (const QString& drawn : texts) EXPECT_EQ(text.count(drawn), 2) << drawn.toStdString();
    EXPECT_EQ(variantForms(text), QString());
}

TEST(PdfTextLayer, ChartTextsReadBackAsDrawn) {
    guiTestApp();
    ChartCanvas chart;
    chart.setWindow(0, 1000, 1000, -1000);
    chart.setFont(u"Tahoma"_s, 30);
    const QStringList texts{u"荷载(kN)"_s, u"工程一 长 日 大 面 页"_s, u"循环荷载遍数-位移曲线"_s,
                            u"ZH-17"_s};
    double y = 900;
    for (const QString& text : texts) {
        chart.text(500, y, text);
        y -= 100;
    }
    chart.line(0, 0, 1000, 1000);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"chart.pdf"_s);
    ASSERT_TRUE(saveChartPdf(chart.displayList(), pdf));
    const QString text = readBack(pdf);
    for (const QString& drawn : texts) EXPECT_TRUE(text.contains(drawn)) << drawn.toStdString();
    EXPECT_EQ(variantForms(text), QString());
}

TEST(PdfTextLayer, ReportOfEveryKindOfTestReadsBackItsHeadingAndPageNumber) {
    guiTestApp();
    struct Case {
        const char* name;
        const char* file;
        int code = 0; // 0: as the file has it
        int testType = 0;
        bool oilPressureRecords = false;
        QString diameter; // as the heading prints the pile's diameter
    };
    const Case cases[] = {
        {"pile", "slow-test.vrt", 0, 0, false, u"桩 径(mm): 800"_s},
        {"plate", "slow-test.vrt", 2, TestType::Plate, false, u"桩 径(mm): 800"_s},
        {"rock", "slow-test.vrt", 3, TestType::Plate, false, u"桩 径(mm): 800"_s},
        {"uplift", "slow-test.vrt", 13, TestType::Uplift, false, u"桩 径(mm): 800"_s},
        {"anchor", "slow-test.vrt", 24, TestType::AnchorSingleCycle, false, u"锚孔直径: 800"_s},
        {"oil-pressure", "slow-test.vrt", 0, 0, true, u"桩 径(mm): 800"_s},
        {"vhn", "integer-loads.vhn", 0, 0, false, u"桩 径(mm): 800"_s},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Session> s = openFixtureAs(c.file, c.code, c.testType);
        ASSERT_TRUE(s);
        SettingsRecords& settings = s->options.SettingsTable;
        // The oil-pressure kind prints its record table in the oil-pressure layout first; every
        // page is numbered "第 n 页".
        settings.setText(Setting::PrintRecordTable, c.oilPressureRecords ? u"1" : u"0");
        settings.setText(Setting::OilPressureFormat, c.oilPressureRecords ? u"1" : u"0");
        settings.setText(Setting::PageNumberFormat, u"3");
        settings.setText(Setting::FirstPageNumber, u"1");
        settings.setText(Setting::NumberedPages, u"0");
        ReportDocument doc;
        composeReport(doc, *s);
        const QString pdf = dir.filePath(QString::fromUtf8(c.name) + u".pdf"_s);
        ASSERT_TRUE(writeReportPdf(doc, pdf).isEmpty());
        const QString text = readBack(pdf);
        EXPECT_TRUE(text.contains(u"某某大厦桩基检测工程"_s)) << text.left(300).toStdString();
        EXPECT_TRUE(text.contains(u"S-12"_s)) << text.left(300).toStdString();
        EXPECT_TRUE(text.contains(c.diameter)) << text.left(300).toStdString();
        // A line of one-character words evenly spaced reads back without its blanks (pdftotext
        // takes it for a letter-spaced word), so the page number is matched without them.
        const QString unspaced = QString(text).remove(u' ');
        EXPECT_TRUE(unspaced.contains(u"第1页"_s));
        EXPECT_EQ(unspaced.contains(u"油压(MPa)"_s), c.oilPressureRecords);
        EXPECT_EQ(variantForms(text), QString());
    }
}

// Header and footer texts as long as the settings take them read back whole on every page,
// every piece of them between the side margins: at the base margins and at the sides' limit,
// centred and at the left.
TEST(PdfTextLayer, RunningTextsOfTheirFullLengthPrintWholeBetweenTheMargins) {
    guiTestApp();
    const auto fullLength = [](const QString& start, const QString& pool) {
        QString text = start;
        for (int i = 0; text.size() < 60; ++i) text += pool[i % pool.size()];
        return text;
    };
    const QString header = fullLength(u"检测"_s, u"甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉"_s);
    const QString footer = fullLength(u"页脚"_s, u"东南西北春夏秋冬梅兰竹菊琴棋书画风雅颂"_s);
    ASSERT_EQ(header.size(), 60);
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    settings.setText(Setting::PrintPageHeader, u"1"_s);
    settings.setText(Setting::PageHeaderText, header);
    settings.setText(Setting::PrintPageFooter, u"1"_s);
    settings.setText(Setting::PageFooterText, footer);
    const int sides[][2] = {{0, 0},
                            {45, 45},
                            {MaxLeftRightIncrease / 2, MaxLeftRightIncrease / 2},
                            {MaxLeftRightIncrease, 0}};
    const QRegularExpression page(u"<page width=\"([0-9.]+)\""_s);
    const QRegularExpression word(
        u"<word xMin=\"([0-9.-]+)\" yMin=\"[0-9.-]+\" xMax=\"([0-9.-]+)\" yMax=\"[0-9.-]+\">"
        "([^<]*)</word>"_s);
    QTemporaryDir dir;
    for (bool centred : {false, true})
        for (const auto& side : sides) {
            SCOPED_TRACE(testing::Message()
                         << "centred " << centred << " sides " << side[0] << '/' << side[1]);
            settings.setText(Setting::PageHeaderCentred, centred ? u"1"_s : u"0"_s);
            settings.setText(Setting::PageFooterCentred, centred ? u"1"_s : u"0"_s);
            settings.setText(Setting::LeftMargin, QString::number(side[0]));
            settings.setText(Setting::RightMargin, QString::number(side[1]));
            ReportDocument doc;
            composeReport(doc, *s);
            const QString pdf = dir.filePath(u"running.pdf"_s);
            ASSERT_TRUE(writeReportPdf(doc, pdf).isEmpty());
            QProcess process;
            process.start(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
            ASSERT_TRUE(process.waitForFinished(60000));
            const QString boxes = QString::fromUtf8(process.readAllStandardOutput());
            const double left = doc.marginLeft() / 20 - 0.5;
            const double right = (doc.pageWidth() - doc.marginRight()) / 20 + 0.5;
            QStringList pages = boxes.split(page);
            pages.removeFirst(); // what stands before the first page
            ASSERT_EQ(pages.size(), doc.pageCount());
            for (int p = 0; p < pages.size(); ++p) {
                SCOPED_TRACE(p + 1);
                QString headerRead, footerRead;
                for (auto it = word.globalMatch(pages[p]); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    const QString text = m.captured(3);
                    QString* into = header.contains(text)   ? &headerRead
                                    : footer.contains(text) ? &footerRead
                                                            : nullptr;
                    if (!into) continue;
                    *into += text;
                    EXPECT_GE(m.captured(1).toDouble(), left) << text.toStdString();
                    EXPECT_LE(m.captured(2).toDouble(), right) << text.toStdString();
                }
                EXPECT_EQ(headerRead.toStdString(), header.toStdString());
                EXPECT_EQ(footerRead.toStdString(), footer.toStdString());
            }
        }
}

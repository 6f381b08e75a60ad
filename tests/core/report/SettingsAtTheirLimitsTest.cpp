// Every page of the printed report (the preview and the PDF) under the print settings at their
// limits: each margin at its largest increase, header and footer texts of their full length,
// pages per curve, reduced curves and the summary with its reduced curves (78 A), over tests of
// several families. Everything stays on the paper, no text is written over another, over a chart
// or over the running lines, and no page holds signatures alone or charts under no heading.
#include "core/model/Settings.h"
#include "core/report/PrintInfoState.h"
#include "core/report/ReportComposition.h"
#include "support/LimitTexts.h"
#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

using limittexts::FullText;
using limittexts::FullThreeParts;

struct Margins {
    const char* name;
    std::array<int, 4> increases; // top, bottom, left, right
};

const Margins MarginRows[] = {
    {"none", {0, 0, 0, 0}},
    {"top", {MaxTopBottomIncrease, 0, 0, 0}},
    {"bottom", {0, MaxTopBottomIncrease, 0, 0}},
    {"left", {0, 0, MaxLeftRightIncrease, 0}},
    {"right", {0, 0, 0, MaxLeftRightIncrease}},
    {"bottom-left", {0, MaxTopBottomIncrease, MaxLeftRightIncrease, 0}},
    {"top-right", {MaxTopBottomIncrease, 0, 0, MaxLeftRightIncrease}},
};

enum class CurvePart { Pages, Reduced, SummaryWithReduced };

struct Texts {
    const char* name;
    QString header, footer;
};

void applyLimits(SettingsRecords& settings, const Margins& m, const Texts& t, CurvePart part) {
    // Every table and every curve of the family.
    for (int record : {0, 1, 2, 3, 4, 5, 6, 8, 16}) settings.setText(record, Field::B, u"1");
    settings.setText(Setting::PrintReducedCurves, part == CurvePart::Pages ? u"0" : u"1");
    settings.setText(Setting::SummaryWithReducedCurves,
                     part == CurvePart::SummaryWithReduced ? u"1" : u"0");
    for (int i = 0; i < 4; ++i)
        settings.setText(41 + i, Field::B, QString::number(m.increases[std::size_t(i)]));
    settings.setText(Setting::PrintPageHeader, t.header.isEmpty() ? u"0" : u"1");
    settings.setText(Setting::PrintPageFooter, t.footer.isEmpty() ? u"0" : u"1");
    settings.setText(Setting::PageHeaderText, t.header);
    settings.setText(Setting::PageFooterText, t.footer);
    settings.setText(Setting::NumberedPages, u"0");
    settings.setText(Setting::PageNumberFormat, u"3");
    settings.setText(Setting::SignatureLines, u"1111111");
}

bool signatureText(const QString& text) {
    return text == u"试   验:" || text == u"校   核:" || text == u"审   核:" || text == u"批   准:";
}

// A little overlap is the touching of neighbours, not a text over another.
bool overlaps(const QRectF& a, const QRectF& b) {
    const QRectF common = a.normalized().intersected(b.normalized());
    return common.width() > 20 && common.height() > 20;
}

// The box a text item's characters take: as wide as its characters and as high as its size,
// in the middle of its line (a line's box is higher than a table row's pitch).
QRectF inkOf(const ReportItem& item) {
    const double width = reportTextWidth(item.text.trimmed(), item.fontSize);
    const double height = item.fontSize * 20;
    double left = item.box.left();
    if (item.align == ReportAlign::Centre) left = item.box.center().x() - width / 2;
    if (item.align == ReportAlign::Right) left = item.box.right() - width;
    return QRectF(left, item.box.center().y() - height / 2, width, height);
}

// A line's ends, a box's corners, on the paper.
bool onPaper(const ReportItem& item, const QRectF& paper) {
    const QRectF box = item.box.normalized();
    const QRectF within = paper.adjusted(-0.5, -0.5, 0.5, 0.5);
    return within.contains(box.topLeft()) && within.contains(box.bottomRight());
}

QString describe(const QRectF& r) {
    return u" [%1 %2 %3 %4]"_s.arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

// What is wrong with the pages of `doc`, one line a fault.
QStringList pageFaults(const ReportDocument& doc) {
    QStringList faults;
    const QRectF paper(0, 0, doc.pageWidth(), doc.pageHeight());
    for (int p = 0; p < doc.pageCount(); ++p) {
        const ReportPage& page = doc.pages()[std::size_t(p)];
        if (page.blank) continue;
        const QString at = u"page %1: "_s.arg(p + 1);
        std::vector<std::pair<QRectF, QString>> texts, running;
        std::vector<QRectF> charts;
        int signatures = 0, others = 0, headings = 0;
        for (const ReportItem& item : page.items) {
            if (!onPaper(item, paper))
                faults << at + u"off the paper: "_s + item.text + describe(item.box) +
                              u" kind %1"_s.arg(int(item.kind));
            if (item.kind == ReportItem::Kind::Chart) charts.push_back(item.box);
            if (item.kind == ReportItem::Kind::Text && !item.text.trimmed().isEmpty()) {
                texts.emplace_back(inkOf(item), item.text);
                if (signatureText(item.text.trimmed()))
                    ++signatures;
                else if (!item.text.startsWith(u"第 "))
                    ++headings;
            }
            if (item.kind != ReportItem::Kind::Text || !signatureText(item.text.trimmed()))
                if (item.kind != ReportItem::Kind::Image &&
                    !(item.kind == ReportItem::Kind::Text && item.text.startsWith(u"第 ")))
                    ++others;
        }
        for (const bool footer : {false, true})
            for (const auto& line : doc.runningLines(footer, page.runningNumber))
                if (!line.text.trimmed().isEmpty()) {
                    if (!paper.contains(line.box))
                        faults << at + u"running line off the paper: "_s + line.text;
                    running.emplace_back(line.box, line.text);
                }
        if (signatures > 0 && others == 0) faults << at + u"signatures alone"_s;
        if (!charts.empty() && headings == 0) faults << at + u"charts under no heading"_s;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t k = i + 1; k < texts.size(); ++k)
                if (overlaps(texts[i].first, texts[k].first))
                    faults << at + texts[i].second + u" over "_s + texts[k].second +
                                  describe(texts[i].first) + describe(texts[k].first);
            for (const auto& line : running)
                if (overlaps(texts[i].first, line.first))
                    faults << at + texts[i].second + u" over the running line "_s + line.second;
            for (const QRectF& chart : charts)
                if (overlaps(texts[i].first, chart))
                    faults << at + texts[i].second + u" over a chart"_s + describe(texts[i].first) +
                                  describe(chart);
        }
        for (const auto& line : running)
            for (const QRectF& chart : charts)
                if (overlaps(line.first, chart))
                    faults << at + u"a chart over the running line "_s + line.second;
    }
    return faults;
}

} // namespace

TEST(SettingsAtTheirLimits, EveryPageKeepsItsContentApartAndOnThePaper) {
    const char* fixtures[] = {"../../../samples/slow-maintained-load.vrt", "anchor-cycles.vrt",
                              "selfbalanced-311.zph", "horizontal-rows.vwy"};
    const Texts textRows[] = {
        {"no texts", {}, {}},
        {"full texts", FullText, FullText},
        {"three-part footer", FullText, FullThreeParts},
    };
    for (const char* fixture : fixtures) {
        std::unique_ptr<Session> s = openFixture(fixture);
        ASSERT_TRUE(s);
        for (const CurvePart part :
             {CurvePart::Pages, CurvePart::Reduced, CurvePart::SummaryWithReduced})
            for (const Texts& t : textRows)
                for (const Margins& m : MarginRows) {
                    SCOPED_TRACE(u"%1, %2, %3, curve part %4"_s
                                     .arg(QString::fromUtf8(fixture), QString::fromUtf8(t.name),
                                          QString::fromUtf8(m.name))
                                     .arg(int(part))
                                     .toStdString());
                    applyLimits(s->options.SettingsTable, m, t, part);
                    ReportDocument doc;
                    composeReport(doc, *s);
                    EXPECT_GT(doc.pageCount(), 0);
                    const QStringList faults = pageFaults(doc);
                    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
                }
    }
}

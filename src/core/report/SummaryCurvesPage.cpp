// The summary-and-curves page and the reduced-curve part of the report.
#include "core/report/SummaryCurvesPage.h"

#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/model/Header.h"
#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"
#include "core/report/PageSetup.h"
#include "core/report/ReportComposition.h"
#include "core/report/ReportPlan.h"
#include "core/report/SettingsCatalogue.h"
#include "core/report/TableBlocks.h"

#include <QDir>
#include <algorithm>
#include <optional>

namespace vrt {

namespace {

// The heading table's bottom and the frame's top where the page starts at the top margin.
constexpr double FrameTop = 3000;
constexpr double FrameBottom = 14400;
constexpr double FrameLeft = 1455, FrameRight = 10455;

QString item(const SessionParts& s, HeaderItem which) {
    return headerText(s.test.RecordTable, which).trimmed();
}

// A size item with its unit added when it is written without one.
QString withUnit(const QString& value, const QString& unit) {
    if (value.isEmpty() || value.endsWith(unit)) return value;
    return value + u' ' + unit;
}

double lowestChartBottom(const std::vector<ReducedChart>& layout, double shift) {
    double bottom = 0;
    for (const ReducedChart& c : layout)
        bottom = std::max(bottom, c.top + shift + ChartSurfaceHeight * c.percentHeight / 100);
    return bottom;
}

void leftCell(ReportDocument& doc, int row, int col, const QString& text) {
    doc.tableSet(TableSetting::CellText, row, col, text);
    doc.tableSet(TableSetting::Align, row, col, QString::number(ReportAlign::Left));
}

// The heading table: project and number, the two size items and the date.
void printHeadingTable(ReportDocument& doc, const SettingsRecords& settings,
                       const SummaryPageHeading& h) {
    // A margin increase that holds no number narrows nothing.
    const double ml = settings.number(Setting::LeftMargin, 0),
                 mr = settings.number(Setting::RightMargin, 0);
    const double room = (doc.pageWidth() - doc.marginLeft() - doc.marginRight()) / 3;
    const double width = std::clamp(3000 - 6.5 * ml - 6.5 * mr, 1.0, room);
    // The charts stand at fixed places below the table: its rows keep their heights, and a text
    // too long for its cell is fitted to it.
    doc.startTable();
    doc.tableSet(TableSetting::FitText, QStringLiteral("1"));
    doc.tableSet(TableSetting::Cols, QStringLiteral("3"));
    doc.tableSet(TableSetting::Rows, QStringLiteral("2"));
    doc.tableSet(TableSetting::ColWidth, QString::number(width));
    doc.tableSet(TableSetting::RowHeight, QStringLiteral("500"));
    doc.setBold(false);
    doc.setFontSize(10);
    leftCell(doc, 1, 1, h.project);
    doc.tableSet(TableSetting::ColSpan, 1, 1, QStringLiteral("2"));
    leftCell(doc, 1, 3, h.number);
    leftCell(doc, 2, 1, h.first);
    leftCell(doc, 2, 2, h.second);
    leftCell(doc, 2, 3, h.date);
    if (h.project.size() > 30) doc.tableSet(TableSetting::RowHeight, 1, 0, QStringLiteral("580"));
    doc.endTable();
}

// The row of the signature labels: 15000, or 15200 in format two, at base margins; like the
// frame's foot it moves up with a wider bottom margin, so that the page keeps its labels at
// every margin the print settings accept (they went onto a page of their own).
double signatureLineRow(const ReportDocument& doc, const SettingsRecords& settings) {
    return signatureRowOnPage(
        doc, settingNumber(settings, Setting::OilPressureFormat) == 0 ? 15000 : 15200);
}

// How far the flow may reach on the page before the signature line must move on: the label row,
// or the row of the empty boxes without labels.
double signatureLineLimit(const ReportDocument& doc, const SettingsRecords& settings) {
    if (!signatureLine(settings, 5)) return signatureRowOnPage(doc, 14200);
    // The labels stand over the footer and the page number where those reach up to their row:
    // the flow ends above them there, or the labels went onto a page of their own.
    const double row = signatureLineRow(doc, settings);
    return doc.clearOfFooter(row, ReportDocument::lineHeight(14)).value_or(row);
}

// The height a flow printer takes, composed on a page of its own in a document of the same
// margins; none when it runs over a page.
std::optional<double> flowHeight(const ReportDocument& doc, const FlowPrinter& printer) {
    ReportDocument scratch;
    scratch.keepCalls(false); // only its height is read
    scratch.keepItems(false);
    scratch.setMargins(doc.marginLeft(), doc.marginTop(), doc.marginRight(), doc.marginBottom());
    scratch.startDoc();
    printer(scratch);
    const ReportDocument::Position end = scratch.position();
    if (end.page > 0) return std::nullopt;
    return std::max(0.0, end.y - scratch.marginTop());
}

void printSignatureLine(ReportDocument& doc, const SettingsRecords& settings,
                        const QString& folder) {
    doc.setBold(false);
    doc.setFontSize(14);
    doc.setAlignment(ReportAlign::Centre);
    const bool on = signatureLine(settings, 5);
    // A level table that ran below the line would be overprinted: the line goes on the next page.
    const ReportDocument::Position flow = doc.position();
    if (flow.page >= 0 && flow.y > signatureLineLimit(doc, settings)) doc.newPage();
    const double y =
        on ? signatureLabelRow(doc, signatureLineRow(doc, settings), 14, contentEndOfPage(doc))
           : signatureLineRow(doc, settings);
    // The places of the base margins, moved between wider ones as on every other page (the
    // labels stood in the widened margin).
    const auto at = [&](double x) { return placeAcrossMargins(doc, settings, x); };
    if (on) {
        printSignaturePeople(
            doc, settings, y, folder, [&](Setting picture) { return settingOn(settings, picture); },
            at);
    } else {
        doc.textBox(QString(), 2000, signatureRowOnPage(doc, 14200), 2000, 1000);
        doc.textBox(QString(), 7000, signatureRowOnPage(doc, 14200), 2000, 1000);
    }
    doc.textBox(QString(), 7000, signatureRowOnPage(doc, 15000), 2000, 1000);
}

// The page starts on a page of its own: a new page unless the flow stands at the top of an
// empty one.
void startOwnPage(ReportDocument& doc) {
    const ReportDocument::Position p = doc.position();
    const bool fresh = p.page < 0 || (p.y <= doc.marginTop() &&
                                      doc.pages()[static_cast<std::size_t>(p.page)].blank);
    if (!fresh) doc.newPage();
}

} // namespace

SummaryPageHeading summaryPageHeading(const SessionParts& s) {
    SummaryPageHeading h;
    const bool pile = s.test.LoadInKn;
    h.project = QStringLiteral("工程名称:") + ProjectName(s).trimmed();
    h.number = (pile ? QStringLiteral("试桩编号: ") : QStringLiteral("试点编号: ")) +
               item(s, HeaderItem::PileOrTestNumber);
    h.date = QStringLiteral("检测日期: ") + item(s, HeaderItem::TestDate) +
             item(s, HeaderItem::TestDateContinued);
    const QString first = item(s, HeaderItem::DiameterOrMaxLoad),
                  second = item(s, HeaderItem::LengthOrPlateArea);
    if (pile) {
        h.first = QStringLiteral("桩径: ") + withUnit(first, QStringLiteral("mm"));
        h.second = QStringLiteral("桩长: ") + withUnit(second, QStringLiteral("m"));
    } else {
        h.first = QStringLiteral("最大试验荷载(kPa): ") + first;
        const std::optional<double> area = toNumber(QStringView(second));
        h.second = QStringLiteral("压板面积(") + QChar(0x33A1) + QStringLiteral("):") +
                   (area ? formatNumber(*area, u"#0.00") : second);
    }
    return h;
}

SummaryCurvesPage PrintSummaryAndCurvesPage(ReportDocument& doc, const SessionParts& s,
                                            const FlowPrinter& levelTable,
                                            const QString& pictureFolder) {
    const SettingsRecords& settings = s.options.SettingsTable;
    SummaryCurvesPage page;
    doc.setFontSize(13);
    doc.paragraph(QString());
    const int pageIndex = doc.position().page;
    doc.setFontSize(18);
    doc.setBold(true);
    doc.setAlignment(ReportAlign::Centre);
    doc.paragraph(item(s, HeaderItem::TestName) + QStringLiteral("数据汇总表"));

    // The charts stand where the heading table ends: its layout assumes the frame's top at 3000.
    double shift = 0;
    // The charts keep between the frame's sides, or between the margins without a frame.
    double frameLeft = doc.marginLeft(), frameRight = doc.pageWidth() - doc.marginRight();
    if (settingOn(settings, Setting::NoHeadingTableOnCurvePages)) {
        doc.setTableBorder(0);
    } else {
        doc.setTableBorder(7);
        doc.setFontSize(10.5);
        doc.paragraph(QString());
        printHeadingTable(doc, settings, summaryPageHeading(s));
        const double frameTop = doc.position().y;
        // The frame's sides keep their places, within the margins the increases moved.
        frameLeft = std::max(FrameLeft, frameLeft);
        frameRight = std::min(FrameRight, frameRight);
        shift = std::max(0.0, frameTop - FrameTop);

        // The level table resumes the flow below the charts. The table, its maxima line and
        // the signature line belong together: a table that would run past the signature line
        // starts higher, as far up as the charts allow, and one that does not fit under the
        // charts at all starts the next page, rather than leaving its last lines, maxima line
        // or signature line on a page of their own.
        const double chartsBottom =
            std::max(frameTop, lowestChartBottom(summaryCurvesLayout(s), shift));
        double resume = std::max(8000 + shift, chartsBottom - 1000) + 1000;
        bool tableMoved = false;
        if (levelTable) {
            const std::optional<double> height = flowHeight(doc, levelTable);
            const double limit = signatureLineLimit(doc, settings);
            if (height && resume + *height > limit) {
                resume = std::max(chartsBottom, limit - *height);
                tableMoved = resume + *height > limit;
            }
        }
        doc.textBox(QString(), 7000, resume - 1000, 2000, 1000);
        if (tableMoved) doc.newPage();
        if (levelTable) levelTable(doc);

        // The frame closes below the level table, or at the foot of the page it runs over; around
        // the charts alone when the table moved on.
        const ReportDocument::Position end = doc.position();
        const double frameBottom = signatureRowOnPage(doc, FrameBottom);
        const double bottom = tableMoved              ? frameBottom
                              : end.page == pageIndex ? std::max(frameBottom, end.y)
                                                      : doc.pageHeight() - doc.marginBottom();
        if (end.page != pageIndex) doc.setPosition({pageIndex, end.y});
        doc.line(frameLeft, frameTop, frameLeft, bottom);
        doc.line(frameRight, frameTop, frameRight, bottom);
        doc.line(frameLeft - 5, bottom, frameRight - 5, bottom);
        if (end.page != pageIndex) doc.setPosition(end);
    }
    printSignatureLine(doc, settings, pictureFolder);
    page.charts =
        PrintSummaryCurves(doc, s, {pageIndex, shift, 0, frameLeft, frameRight - frameLeft});
    return page;
}

void composeReducedCurvePart(ReportDocument& doc, const SessionParts& s, PageNumbering& numbering,
                             const ReducedCurvePrinters& printers, QStringList* notes) {
    const SettingsRecords& settings = s.options.SettingsTable;
    const ReducedPageKind kind = reducedPageKind(s);
    const bool together = kind == ReducedPageKind::SummaryAndCurves;
    startOwnPage(doc);
    const auto compose = [&](ReportDocument& d) {
        if (together) {
            const SummaryCurvesPage page = PrintSummaryAndCurvesPage(d, s, printers.levelTable);
            if (notes) *notes << page.charts.notes;
            return;
        }
        const int start = d.position().page;
        CurveFrame frame;
        if (printers.heading) frame = printers.heading(d);
        // The frame's page: a level table of very many levels sends it to the next one.
        const int page = frame.page >= 0     ? frame.page
                         : start >= 0        ? start
                         : d.pageCount() > 0 ? 0
                                             : -1;
        const std::vector<ReducedChart> layout =
            kind == ReducedPageKind::SingleCycle ? singleCycleCurvesLayout(s)
            : kind == ReducedPageKind::Cyclic    ? cyclicCurvesLayout(s)
                                                 : smallCurvesLayout(s);
        const PlacedCharts charts = placeReducedCharts(
            d, s, layout,
            {page, 0, frame.page >= 0 ? frame.top : 0, frame.left,
             frame.page >= 0 ? frame.width : 0, frame.page >= 0 ? frame.top + frame.height : 0});
        if (notes) *notes << charts.notes;
    };
    // Every page it took is numbered: a level table of very many levels runs onto more.
    const int first = doc.position().page;
    compose(doc);
    if (pageNumbered(settings, NumberedPages::CurvePages))
        labelComposedPages(doc, settings, first, numbering);
}

} // namespace vrt

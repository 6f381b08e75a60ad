// Header, footer, margins and page-number labels of the report pages.
#include "core/report/PageSetup.h"

#include "core/family/Family.h"
#include "core/report/PrintInfoState.h"
#include "core/report/ReportPlan.h"
#include "core/report/SettingsCatalogue.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

QString untilNul(const QString& text) {
    return text.section(QChar(0), 0, 0).trimmed();
}

// Whole numbers without decimals ("1"), others in their shortest form.
QString plainNumber(double v) {
    return QString::number(v, 'g', 15);
}

// Where the page number's label stands at a bottom place, before the footer moves it.
constexpr double FootNumberTop = 15600;

// A page-number format, position or range code that is no number counts as code 0, not as the
// catalogue's default.
int pageNumberCode(const SettingsRecords& settings, Setting setting) {
    return settings.isNumber(setting) ? static_cast<int>(settings.number(setting)) : 0;
}

} // namespace

bool pageNumbered(const SettingsRecords& settings, NumberedPages pages) {
    const int range = pageNumberCode(settings, Setting::NumberedPages);
    switch (pages) {
    case NumberedPages::TablePages:
    case NumberedPages::EquipmentPage:
        return range == 0 || range == 3;
    case NumberedPages::SummaryPages:
        return range == 0 || range == 1;
    case NumberedPages::CurvePages:
        return range == 0 || range == 1 || range == 2;
    }
    return false;
}

NumberedPages sectionNumbering(const StoredTest& test, ReportSection section) {
    switch (section) {
    case ReportSection::SummaryTable:
        return NumberedPages::SummaryPages;
    case ReportSection::EquipmentPage:
        return NumberedPages::EquipmentPage;
    case ReportSection::AnchorPileTable:
        return familyOf(test).report.anchorPileNumberedAsSummary ? NumberedPages::SummaryPages
                                                                 : NumberedPages::TablePages;
    default:
        return NumberedPages::TablePages;
    }
}

void SetHeaderFooter(ReportDocument& doc, const SettingsRecords& settings) {
    doc.setHeaderFooterSize(11);
    const bool header = settingOn(settings, Setting::PrintPageHeader);
    const bool footer = settingOn(settings, Setting::PrintPageFooter);
    if (header) {
        const QString text = untilNul(settings.text(Setting::PageHeaderText));
        doc.setHeader(settingOn(settings, Setting::PageHeaderCentred)
                          ? QLatin1Char('|') + text + QLatin1Char('|')
                          : text + QStringLiteral("||"));
    }
    if (footer) {
        const QString text = untilNul(settings.text(Setting::PageFooterText));
        doc.setFooter(settingOn(settings, Setting::PageFooterCentred)
                          ? QLatin1Char('|') + text + QLatin1Char('|')
                          : text + QStringLiteral("||"));
    }
    doc.setHeaderFooterCode(header && footer ? 3 : header ? 2 : footer ? 1 : 0);
    // The page number's label at a bottom place stands at the foot of the numbered pages, which
    // the body keeps clear of as of the footer (a "%d" of the running texts takes no label).
    const int position = pageNumberCode(settings, Setting::PageNumberPosition);
    const bool labelled = pageNumberCode(settings, Setting::NumberedPages) != 4 &&
                          !runningTextNumbersPages(doc) && position >= 0 && position <= 2;
    doc.setFootLabel(FootNumberTop, labelled ? ReportDocument::lineHeight(12) : 0);
}

void SetMargins(ReportDocument& doc, const SettingsRecords& settings, double baseTop,
                double baseBottom, double baseLeft, double baseRight) {
    double top = doc.marginTop(), bottom = doc.marginBottom();
    double left = doc.marginLeft(), right = doc.marginRight();
    // An increase is taken as the print settings take it: from 0 up to what the opposite side
    // leaves, so that no settings file can push a page's content off the paper; one they would
    // not take leaves its margin unchanged, and counts as 0 for the opposite side.
    const Setting sides[4] = {Setting::TopMargin, Setting::BottomMargin, Setting::LeftMargin,
                              Setting::RightMargin};
    std::array<QString, 4> boxes;
    for (int i = 0; i < 4; ++i) boxes[std::size_t(i)] = settings.text(sides[i]).trimmed();
    const double bases[4] = {baseTop, baseBottom, baseLeft, baseRight};
    double* margins[4] = {&top, &bottom, &left, &right};
    for (int i = 0; i < 4; ++i) {
        if (!marginIncreaseAccepted(i, boxes)) {
            boxes[std::size_t(i)] = QStringLiteral("0");
            continue;
        }
        *margins[i] = bases[i] + MarginIncreaseTwips * settings.number(sides[i]);
    }
    doc.setMargins(left, top, right, bottom);
}

double acceptedMarginIncrease(const SettingsRecords& settings, int side) {
    const Setting sides[4] = {Setting::TopMargin, Setting::BottomMargin, Setting::LeftMargin,
                              Setting::RightMargin};
    if (side < 0 || side > 3) return 0;
    std::array<QString, 4> boxes;
    for (int i = 0; i < 4; ++i) boxes[std::size_t(i)] = settings.text(sides[i]).trimmed();
    // As SetMargins takes them, in its order: a box it would not take counts as 0 for the
    // opposite side.
    for (int i = 0; i < 4; ++i) {
        if (marginIncreaseAccepted(i, boxes)) continue;
        if (i == side) return 0;
        boxes[std::size_t(i)] = QStringLiteral("0");
    }
    return MarginIncreaseTwips * settings.number(sides[side]);
}

double placeAcrossMargins(const ReportDocument& doc, const SettingsRecords& settings, double x) {
    const double left = acceptedMarginIncrease(settings, 2);
    const double right = acceptedMarginIncrease(settings, 3);
    if (left + right <= 0) return x;
    const double width = doc.pageWidth() - doc.marginLeft() - doc.marginRight();
    const double baseLeft = doc.marginLeft() - left;
    return doc.marginLeft() + (x - baseLeft) * width / (width + left + right);
}

namespace {

// The label's wording; the total 48 C gives counts only where `fixedTotal`.
QString numberPattern(const SettingsRecords& settings, const PageNumbering& numbering,
                      bool fixedTotal) {
    const QString n =
        settings.isNumber(Setting::FirstPageNumber) ? QStringLiteral("%d") : QString();
    const double start = settings.number(Setting::FirstPageNumber, 1);
    const int format = pageNumberCode(settings, Setting::PageNumberFormat);
    switch (format) {
    case 0:
        return QLatin1Char('.') + n + QLatin1Char('.');
    case 1:
        return QLatin1Char('-') + n + QLatin1Char('-');
    case 2:
        return n;
    case 3:
        return QStringLiteral("第 ") + n + QStringLiteral(" 页");
    case 4: {
        double total = 0;
        if (fixedTotal && settings.number(Setting::TotalPages) > 1)
            total = settings.number(Setting::TotalPages);
        else {
            const int range = pageNumberCode(settings, Setting::NumberedPages);
            const int base = range == 0                       ? numbering.firstPassPages
                             : numbering.firstPassLabels >= 1 ? numbering.firstPassLabels
                                                              : numbering.firstPassPages;
            total = base - 1 + start;
        }
        return QStringLiteral("第 ") + n + QStringLiteral(" 页 共 ") + plainNumber(total) +
               QStringLiteral(" 页");
    }
    default:
        return QString();
    }
}

QString wordNumberPattern(const SettingsRecords& settings, const PageNumbering& numbering,
                          bool fixedTotal) {
    const bool counted = pageNumberCode(settings, Setting::PageNumberFormat) == 4 &&
                         (!fixedTotal || settings.number(Setting::TotalPages) <= 1) &&
                         pageNumberCode(settings, Setting::NumberedPages) == 0 &&
                         settings.isNumber(Setting::FirstPageNumber);
    // The total is the last page's number: the page count from 1, else the number the word
    // processor gives the last page (LibreOffice evaluates no formula field in a footer). With
    // a range that numbers only some pages it is the composition's.
    if (!counted) return numberPattern(settings, numbering, fixedTotal);
    return settings.number(Setting::FirstPageNumber) == 1 ? QStringLiteral("第 %d 页 共 %n 页")
                                                          : QStringLiteral("第 %d 页 共 %l 页");
}

} // namespace

QString pageNumberPattern(const SettingsRecords& settings, const PageNumbering& numbering) {
    return numberPattern(settings, numbering, true);
}

QString wordPageNumberPattern(const SettingsRecords& settings, const PageNumbering& numbering) {
    return wordNumberPattern(settings, numbering, true);
}

QString batchPageNumberPattern(const SettingsRecords& settings, const PageNumbering& numbering) {
    return wordNumberPattern(settings, numbering, false);
}

namespace {

QString pageNumberValue(const SettingsRecords& settings, int pageIndex) {
    if (!settings.isNumber(Setting::FirstPageNumber)) return QString();
    return plainNumber(pageIndex + settings.number(Setting::FirstPageNumber, 1));
}

} // namespace

QString pageNumberText(const SettingsRecords& settings, int pageIndex,
                       const PageNumbering& numbering) {
    QString text = pageNumberPattern(settings, numbering);
    return text.replace(QStringLiteral("%d"), pageNumberValue(settings, pageIndex));
}

std::optional<int> firstPageNumber(const SettingsRecords& settings) {
    if (!settings.isNumber(Setting::FirstPageNumber)) return std::nullopt;
    const double start = settings.number(Setting::FirstPageNumber, 1);
    if (std::abs(start) > 32767) return std::nullopt;
    return static_cast<int>(std::lround(start));
}

int pageNumberPosition(const SettingsRecords& settings) {
    return pageNumberCode(settings, Setting::PageNumberPosition);
}

bool runningTextNumbersPages(const ReportDocument& doc) {
    const QString number = QStringLiteral("%d");
    return (doc.printsHeader() && doc.header().contains(number)) ||
           (doc.printsFooter() && doc.footer().contains(number));
}

double signatureLabelRow(ReportDocument& doc, double row, double points, double contentEnd) {
    const double line = ReportDocument::lineHeight(points);
    if (contentEnd <= row)
        if (const std::optional<double> clear = doc.clearOfFooter(row, line, contentEnd))
            return *clear;
    // A page whose content ends a little below the row keeps its labels under the content: a
    // page of their own held nothing else (the summary-and-curves page at the margin limits).
    if (contentEnd > row && contentEnd + line <= doc.pageHeight() - doc.marginBottom())
        if (const std::optional<double> clear = doc.clearOfFooter(contentEnd, line, contentEnd))
            return *clear;
    doc.newPage();
    return doc.clearOfFooter(row, line).value_or(row);
}

double contentEndOfPage(const ReportDocument& doc) {
    const ReportDocument::Position at = doc.position();
    return at.page >= 0 ? at.y : 0;
}

void PrintPageNumber(ReportDocument& doc, const SettingsRecords& settings, int pageIndex,
                     const PageNumbering& numbering) {
    struct Place {
        double left, top;
        int align;
    };
    static constexpr Place places[] = {
        {8800, FootNumberTop, ReportAlign::Right},
        {1500, FootNumberTop, ReportAlign::Left},
        {4800, FootNumberTop, ReportAlign::Centre},
        {8800, 300, ReportAlign::Right},
        {1500, 300, ReportAlign::Left},
        {4800, 300, ReportAlign::Centre},
    };
    const int position = pageNumberCode(settings, Setting::PageNumberPosition);
    Place place =
        position >= 0 && position <= 5 ? places[position] : Place{0, 0, ReportAlign::Centre};
    // A label at the right ends at the right margin, as the word processor's right-aligned
    // footer does; its box reached to 1.8 mm from the paper's edge.
    constexpr double BoxWidth = 3000;
    if (place.align == ReportAlign::Right)
        place.left = std::min(place.left, doc.pageWidth() - doc.marginRight() - BoxWidth);
    // The number keeps a line of its own beside the running footer and header, which stand in
    // the margins too: at the foot it goes under the footer's line, at the head over the
    // header's, where the line it was given would cross theirs (a centred footer overprinted
    // "第 1 页").
    // A long running text takes several lines: the number keeps clear of them all.
    const double lh = ReportDocument::lineHeight(12);
    const QRectF header = doc.runningBand(false);
    const auto crosses = [&](double top, const QRectF& band) {
        return !band.isEmpty() && top < band.bottom() && band.top() < top + lh;
    };
    // Under the footer's lines, over them when the paper ends first; over the header's, under
    // them when the paper begins first.
    if (place.top > doc.pageHeight() / 2)
        place.top = doc.footLabelTop(place.top, lh);
    else if (place.top < doc.pageHeight() / 2 && crosses(place.top, header))
        place.top = header.top() >= lh ? header.top() - lh : header.bottom();
    if (runningTextNumbersPages(doc)) {
        // The engineer's header or footer holds the number: it stands there, once.
        doc.runningPageNumber(pageNumberValue(settings, pageIndex));
    } else {
        doc.setFontSize(12);
        doc.setAlignment(place.align);
        doc.textBox(pageNumberText(settings, pageIndex, numbering).trimmed(), place.left, place.top,
                    BoxWidth, 1000);
    }
    // What follows starts on a new page.
    doc.textBox(QString(), 2000, 15000, 7000, 1000);
}

void composeTwoPasses(ReportDocument& doc, PageNumbering& numbering,
                      const std::function<void(bool counting)>& compose) {
    const bool calls = doc.keepsCalls(), items = doc.keepsItems();
    doc.keepCalls(false);
    doc.keepItems(false);
    // The counting pass writes no page.
    ReportDocument::PageWriter writer = doc.takePageWriter();
    compose(true);
    doc.setPageWriter(std::move(writer));
    doc.keepCalls(calls);
    doc.keepItems(items);
    numbering.firstPassPages = doc.pageCount();
    numbering.firstPassLabels = numbering.index;
    numbering.index = 0;
    compose(false);
}

} // namespace vrt

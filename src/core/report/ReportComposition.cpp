// Section order, page breaks and page numbering of the report.
#include "core/report/ReportComposition.h"

#include "core/family/Family.h"
#include "core/model/SessionParts.h"
#include "core/report/AnchorPileReport.h"
#include "core/report/CurvePages.h"
#include "core/report/EquipmentPage.h"
#include "core/report/LoadSettlementReport.h"
#include "core/report/RecordTablePrinters.h"
#include "core/report/ReportPlan.h"
#include "core/report/ReportSession.h"
#include "core/report/SettingsCatalogue.h"
#include "core/report/SummaryTablePrint.h"

namespace vrt {

int composePagedSection(ReportDocument& doc, const SettingsRecords& settings, int rowCount,
                        int pageSize, const TablePagePrinter& printer, bool numbered,
                        PageNumbering& numbering) {
    if (rowCount <= 0 || pageSize <= 0) return 0;
    const int pages = (rowCount + pageSize - 1) / pageSize;
    for (int p = 0; p < pages; ++p) {
        // A table page never goes back to the pages before it.
        doc.finishEarlierPages();
        const int first = p * pageSize;
        printer(doc, first, std::min(pageSize, rowCount - first));
        if (numbered) {
            PrintPageNumber(doc, settings, numbering.index, numbering);
            ++numbering.index;
        }
    }
    return pages;
}

void composeTablePages(ReportDocument& doc, const SettingsRecords& settings, int rowCount,
                       const TablePagePrinter& printer, PageNumbering& numbering) {
    composePagedSection(doc, settings, rowCount, recordPageSize(settings), printer,
                        pageNumbered(settings, NumberedPages::TablePages), numbering);
}

void composeSummarySection(ReportDocument& doc, const SettingsRecords& settings,
                           const std::function<void(ReportDocument&)>& printer, bool numbered,
                           PageNumbering& numbering) {
    if (numbered) {
        const ReportDocument::Position kept = doc.position();
        PrintPageNumber(doc, settings, numbering.index, numbering);
        doc.setPosition(kept);
        ++numbering.index;
    }
    const int b = std::max(1, doc.currentPage());
    printer(doc);
    if (numbered) {
        const int c = doc.currentPage();
        if (c > b) {
            PrintPageNumber(doc, settings, numbering.index + c - b - 1, numbering);
            numbering.index += c - b;
        }
    }
}

void labelComposedPages(ReportDocument& doc, const SettingsRecords& settings, int first,
                        PageNumbering& numbering) {
    const ReportDocument::Position end = doc.position();
    for (int page = std::max(0, first); page < end.page; ++page) {
        doc.setPosition({page, doc.marginTop()});
        PrintPageNumber(doc, settings, numbering.index, numbering);
        ++numbering.index;
    }
    doc.setPosition(end);
    PrintPageNumber(doc, settings, numbering.index, numbering);
    ++numbering.index;
}

int recordPageSize(const SettingsRecords& settings) {
    return settingNumber(settings, Setting::OilPressureFormat) == 0 ? 25 : 32;
}

void BuildPreview(ReportDocument& doc, const SessionParts& s, const ReportMargins& base,
                  PageNumbering& numbering, QStringList* notes, QStringList* chartsLeftOut) {
    const SettingsRecords& settings = s.options.SettingsTable;
    const ReportPlan plan = planReport(s);
    doc.startDoc();
    // A "%d" of the header or footer shows the number the report gives a page, as the labels do.
    doc.numberPagesByLabels(true);
    doc.setFontName(QStringLiteral("宋体"));
    SetMargins(doc, settings, base.top, base.bottom, base.left, base.right);
    SetHeaderFooter(doc, settings);

    const FamilyReport& report = familyOf(s.test).report;
    // The printers of the sections the plan may choose; the plan chooses only sections the
    // family has, and the family composes each of them.
    struct Section {
        ReportSection section;
        // Composes the section, a new page first when asked; false when it composed nothing
        // (and then issued no page break either).
        std::function<bool(bool newPageFirst)> print;
        // Begins on a new page when a section before it was composed: the last table page
        // ends with its flow at the foot, and a label printed before the section's own first
        // page would land on that table page.
        bool ownPage = false;
    };
    // An ordinary section always composes.
    const auto always = [&](std::function<void()> compose) {
        return [&doc, compose](bool newPageFirst) {
            if (newPageFirst) doc.newPage();
            compose();
            return true;
        };
    };
    // The family's own table in a place it does not print as ordinary reading records.
    const auto ownOr = [&](bool ordinary, ReportSection section,
                           std::function<void()> compose) -> std::function<bool(bool)> {
        if (ordinary || !report.composeOwnTable) return always(std::move(compose));
        return [&, section](bool newPageFirst) {
            return report.composeOwnTable(doc, s, section, newPageFirst, numbering);
        };
    };
    const Section sections[] = {
        {ReportSection::RecordTable, ownOr(report.printsRecordTable, ReportSection::RecordTable,
                                           [&] { composeRecordSection(doc, s, 0, numbering); })},
        {ReportSection::LoadSettlementTable,
         ownOr(report.printsLoadSettlementTable, ReportSection::LoadSettlementTable,
               [&] { composeLoadSettlementSection(doc, s, numbering); }),
         true},
        {ReportSection::SummaryTable,
         ownOr(report.printsSummaryTable, ReportSection::SummaryTable,
               [&] {
                   const auto summary = [&](ReportDocument& d) {
                       const QStringList said = PrintSummaryTable(d, s);
                       if (notes) *notes << said;
                   };
                   composeSummarySection(
                       doc, settings, summary,
                       pageNumbered(settings,
                                    sectionNumbering(s.test, ReportSection::SummaryTable)),
                       numbering);
               }),
         true},
        {ReportSection::RawDataTable, always([&] { composeRecordSection(doc, s, 8, numbering); })},
        {ReportSection::AnchorPileTable,
         ownOr(report.printsAnchorPileTable, ReportSection::AnchorPileTable,
               [&] { composeAnchorPileSection(doc, s, numbering); })},
        {ReportSection::EquipmentPage, always([&] {
             PrintDeviceInfo(doc, s);
             if (pageNumbered(settings, NumberedPages::EquipmentPage)) {
                 PrintPageNumber(doc, settings, numbering.index, numbering);
                 ++numbering.index;
             }
         })},
    };
    bool composedBefore = false;
    // The plan lists the chosen sections in the order of the printers above.
    for (const Section& section : sections) {
        if (!plan.has(section.section)) continue;
        // A section never goes back to the pages before the one it begins on.
        doc.finishEarlierPages();
        if (section.print(section.ownPage && composedBefore)) composedBefore = true;
    }
    doc.finishEarlierPages();
    // The curve part follows whatever the table switches say; every note it makes is of a chart
    // the report lacks.
    QStringList curveNotes;
    composeCurvePart(doc, s, numbering, notes || chartsLeftOut ? &curveNotes : nullptr);
    if (notes) *notes << curveNotes;
    if (chartsLeftOut) *chartsLeftOut << curveNotes;
    doc.endDoc();
}

ComposedReport composeReport(ReportDocument& doc, const SessionParts& session,
                             const ReportMargins& base) {
    const ReportSession repaired(session);
    const SessionParts& s = repaired;
    PageNumbering numbering;
    ComposedReport result;
    composeTwoPasses(doc, numbering, [&](bool counting) {
        if (counting)
            BuildPreview(doc, s, base, numbering);
        else
            BuildPreview(doc, s, base, numbering, &result.notes, &result.chartsLeftOut);
    });
    result.firstPassPages = numbering.firstPassPages;
    return result;
}

} // namespace vrt

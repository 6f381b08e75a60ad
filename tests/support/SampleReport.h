// A report of an opened test composed through the report platform the way the table printers
// use it: each page a heading block, a ruled table of record rows (the record view's cells), the
// signature block and its page number; then a page with the Q-s chart picture. Tests and the
// bench use it to exercise the page painter with realistic pages.
#pragma once

#include "core/charts/CurveViews.h"
#include "core/platform/GridModel.h"
#include "core/report/ReportComposition.h"
#include "core/report/TableBlocks.h"
#include "core/tables/RecordTableView.h"
#include "core/tables/TableContext.h"

inline void composeSampleReport(vrt::ReportDocument& doc, vrt::Session& s) {
    using namespace vrt;
    SettingsRecords& settings = s.options.SettingsTable;
    settings.setText(45, Field::C, u"4");
    settings.setText(46, Field::C, u"2");
    settings.setText(47, Field::C, u"1");
    settings.setText(48, Field::C, u"1");
    settings.setText(49, Field::C, u"0");
    settings.setText(50, Field::C, u"1111111");
    settings.setText(63, Field::A, u"0");
    settings.setText(82, Field::A, u"0");
    settings.setText(83, Field::A, u"0");
    GridModel grid;
    buildPlainRecordTable(s, TableContext{}, grid);
    const int heads = grid.fixedRows();
    const int cols = std::min(grid.cols(), 9);
    PageNumbering numbering;
    composeTwoPasses(doc, numbering, [&](bool) {
        doc.startDoc();
        doc.setFontName(QStringLiteral("宋体"));
        SetMargins(doc, settings, 1440, 1000, 1200, 1000);
        doc.setHeader(QStringLiteral("|静载试验报告|"));
        doc.setFooter(QStringLiteral("||检测报告"));
        doc.setHeaderFooterCode(3);
        composePagedSection(
            doc, settings, grid.rows() - heads, recordPageSize(settings),
            [&](ReportDocument& d, int first, int count) {
                PrintTableHeading(d, s, true, false);
                d.startTable();
                d.tableSet(TableSetting::Cols, QString::number(cols));
                d.tableSet(TableSetting::Rows, QString::number(count + heads));
                d.tableSet(TableSetting::ColWidth, QStringLiteral("1050"));
                d.tableSet(TableSetting::RowHeight, QStringLiteral("400"));
                d.tableSet(TableSetting::Align, QStringLiteral("7"));
                for (int r = 0; r < count + heads; ++r) {
                    const int source = r < heads ? r : heads + first + r - heads;
                    for (int c = 0; c < cols; ++c)
                        d.tableSet(TableSetting::CellText, r + 1, c + 1, grid.text(source, c));
                }
                d.endTable();
                PrintSignatureBlock(d, settings, SignedTable::Record, RecordFormat::One, QString());
            },
            true, numbering);
        ChartContext context;
        ChartCanvas canvas;
        showCurve(s, QsCurve, context, canvas);
        doc.setFontSize(18);
        doc.setBold(true);
        doc.setAlignment(ReportAlign::Centre);
        doc.paragraph(QStringLiteral("Q-s 曲线"));
        doc.setBold(false);
        doc.drawChart(canvas.displayList(), 2100, 3000, 100, 100);
        PrintPageNumber(doc, settings, numbering.index++, numbering);
        doc.endDoc();
    });
}

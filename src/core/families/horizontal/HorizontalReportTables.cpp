// Rows and pages of the printed data, record and summary tables of a horizontal test.
#include "core/families/horizontal/HorizontalReportTables.h"

#include "core/families/horizontal/HorizontalFiles.h"
#include "core/model/DataKinds.h"
#include "core/model/HorizontalSummary.h"
#include "core/model/SessionParts.h"
#include "core/platform/GridModel.h"
#include "core/platform/ReportDocument.h"
#include "core/report/ReportComposition.h"
#include "core/report/ReportTableWidths.h"
#include "core/report/SettingsCatalogue.h"
#include "core/report/TableBlocks.h"
#include "core/tables/TableContext.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace horizontalreporttables {

constexpr int GridHeadingRows = 2;
constexpr double RowHeight = 400;
// The lowest a preview row is fitted to: below it the lines would no longer be legible, and the
// signature block then takes a page of its own.
constexpr double LowestFittedRow = 240;
const QString Dash = QStringLiteral("--");

// The body of a screen view, from its first column on: the report prints the cells the engineer
// sees, so the two never disagree.
HorizontalReportRows gridBody(const GridModel& grid, int firstColumn, int columns) {
    HorizontalReportRows rows;
    for (int r = GridHeadingRows; r < grid.rows(); ++r) {
        QStringList row;
        for (int c = firstColumn; c < firstColumn + columns; ++c) row << grid.text(r, c).trimmed();
        rows.push_back(row);
    }
    return rows;
}

HorizontalReportRows dataRows(const SessionParts& s) {
    GridModel grid;
    buildHorizontalRecordTable(s, TableContext{}, grid);
    return gridBody(grid, 1, s.test.RecordLayout == Layout::VrtOil ? 12 : 11);
}

HorizontalReportRows recordRows(const SessionParts& s) {
    GridModel grid;
    buildHorizontalCycleTable(s, TableContext{}, grid);
    HorizontalReportRows rows = gridBody(grid, 1, 11);
    // The horizontal displacements are the lower gauges' readings; without a lower gauge in use
    // the screen leaves them blank, the printed table marks them as not measured.
    for (QStringList& row : rows)
        for (int c : {7, 8})
            if (row[c].isEmpty()) row[c] = Dash;
    return rows;
}

// The load as the summary view shows it; the hold time and both displacements exactly as the
// level summary keeps them.
HorizontalReportRows summaryRows(const SessionParts& s) {
    GridModel grid;
    buildHorizontalLevelTable(s, TableContext{}, grid);
    const std::vector<HorizontalLevelRow>& levels = s.derived.LevelSummarySP;
    HorizontalReportRows rows;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int g = int(i) + GridHeadingRows;
        rows.push_back({g < grid.rows() ? grid.text(g, 1).trimmed() : QString(),
                        levels[i].Duration ? QString::number(*levels[i].Duration) : Dash,
                        levels[i].LowerLoading.trimmed(), levels[i].LowerUnloading.trimmed()});
    }
    return rows;
}

// A header text of the horizontal rows (project name 0, pile number 1, gauge spacing 5): up to
// its first NUL, without the blanks around it.
QString headerLine(const SessionParts& s, std::size_t row) {
    if (row >= s.test.RecordTableSP.size()) return QString();
    return s.test.RecordTableSP[row].Text2.text().section(QChar(0), 0, 0).trimmed();
}

QString num(double v) {
    return QString::number(v);
}

struct Heading {
    int row, col;
    const char16_t* text;
    int rowSpan = 1, colSpan = 1;
};

// What one of the three tables prints above its body.
struct TableForm {
    const char16_t* title;
    std::vector<double> widths;
    int headingRows;
    double headingHeight; // of each heading row
    std::vector<Heading> headings;
    SignedTable signedAs;
    int tableAlign;
};

TableForm dataForm(bool oil) {
    TableForm f{u"单桩水平静载试验数据表", {}, 3, RowHeight, {}, SignedTable::Record,
                ReportAlign::Left};
    const int o = oil ? 1 : 0;
    f.widths = {1000, 1000};
    if (oil) f.widths.push_back(900);
    f.widths.push_back(600);
    // The eight gauge columns alike: one of them wider than its neighbours told nothing.
    for (int k = 0; k < 8; ++k) f.widths.push_back(900);
    f.headings = {{2, 1, u"荷载(kN)", 2}};
    if (oil) f.headings.push_back({2, 2, u"油压", 2});
    f.headings.push_back({2, 2 + o, u"观测时间", 2});
    f.headings.push_back({2, 3 + o, u"循环数", 2});
    f.headings.push_back({2, 4 + o, u"加载水平位移(mm)", 1, 4});
    f.headings.push_back({2, 8 + o, u"卸载水平位移(mm)", 1, 4});
    static constexpr const char16_t* gauges[] = {u"上表1", u"上表2", u"下表1", u"下表2"};
    for (int k = 0; k < 8; ++k) f.headings.push_back({3, 4 + o + k, gauges[k % 4]});
    return f;
}

TableForm recordForm() {
    TableForm f{u"单桩水平静载试验记录表",
                {1000, 1000, 400, 900, 900, 900, 900, 900, 900, 1000, 900, 900},
                3,
                RowHeight,
                {{2, 1, u"荷载(kN)", 2},
                 {2, 2, u"观测时间", 2},
                 {2, 3, u"循环数", 2},
                 {2, 4, u"加载", 1, 2},
                 {3, 4, u"上表"},
                 {3, 5, u"下表"},
                 {2, 6, u"卸载", 1, 2},
                 {3, 6, u"上表"},
                 {3, 7, u"下表"},
                 {2, 8, u"水平位移(mm)", 1, 2},
                 {3, 8, u"加载"},
                 {3, 9, u"卸载"},
                 {2, 10, u"加载上下表读数差", 2},
                 {2, 11, u"转角", 2},
                 {2, 12, u"备注", 2}},
                SignedTable::Record,
                ReportAlign::Centre};
    return f;
}

TableForm summaryForm() {
    return {u"荷载-水平位移数据汇总表",
            {2000, 2000, 2600, 2600},
            2,
            600,
            {{2, 1, u"荷载(kN)"},
             {2, 2, u"维持时间(min)"},
             {2, 3, u"累计最大水平位移量"},
             {2, 4, u"累计最大残余水平位移量"}},
            SignedTable::CycleSummary,
            ReportAlign::Centre};
}

TableForm formOf(const SessionParts& s, HorizontalReportTable table) {
    switch (table) {
    case HorizontalReportTable::Data:
        return dataForm(s.test.RecordLayout == Layout::VrtOil);
    case HorizontalReportTable::Record:
        return recordForm();
    case HorizontalReportTable::Summary:
        break;
    }
    return summaryForm();
}

// Row 1: the summary names the test pile over the whole row; the data and record tables give
// the project, the pile and the gauge spacing, each after its label.
void headerRow(ReportDocument& doc, const SessionParts& s, HorizontalReportTable table, int cols) {
    const auto cell = [&](int col, const QString& text, int span, int align) {
        doc.tableSet(TableSetting::CellText, 1, col, text);
        doc.tableSet(TableSetting::ColSpan, 1, col, num(span));
        doc.tableSet(TableSetting::Align, 1, col, num(align));
    };
    if (table == HorizontalReportTable::Summary) {
        cell(1, QStringLiteral("试验桩号：") + headerLine(s, 1), cols, ReportAlign::Centre);
        return;
    }
    cell(1, QStringLiteral("工程名称：") + headerLine(s, 0), 7, ReportAlign::Left);
    cell(8, QStringLiteral("试桩编号：") + headerLine(s, 1), 2, ReportAlign::Left);
    cell(10, QStringLiteral("上下表距：") + headerLine(s, 5), cols - 9, ReportAlign::Left);
}

} // namespace horizontalreporttables

HorizontalReportRows horizontalReportRows(const SessionParts& s, HorizontalReportTable table) {
    using namespace horizontalreporttables;
    if (!s.isOpen()) return {};
    switch (table) {
    case HorizontalReportTable::Data:
        return dataRows(s);
    case HorizontalReportTable::Record:
        return recordRows(s);
    case HorizontalReportTable::Summary:
        break;
    }
    return summaryRows(s);
}

void printHorizontalTable(ReportDocument& doc, const SessionParts& s, HorizontalReportTable table,
                          int first, int count, const HorizontalReportRows& rows) {
    using namespace horizontalreporttables;
    const SettingsRecords& settings = s.options.SettingsTable;
    const TableForm form = formOf(s, table);
    const int cols = int(form.widths.size());
    first = std::max(0, first);
    count = std::max(0, count);

    doc.setFontSize(20);
    doc.setBold(true);
    doc.setAlignment(ReportAlign::Centre);
    doc.paragraph(QString::fromUtf16(form.title));
    doc.paragraph(QString());
    doc.setBold(false);
    doc.setTableBorder(7);
    doc.namedStyle(QStringLiteral("Title"), -1);
    doc.setFontSize(10.5);
    doc.setAlignment(form.tableAlign);

    const double blockTop = signatureBlockTop(doc, settings, form.signedAs, RecordFormat::One);
    double bodyHeight = RowHeight;
    if (count > 0) {
        // A page's rows stand between its heading and the signature row, whatever the margins
        // leave: rows of 400 under a 20-point title run past the signature row on A4.
        const double room = blockTop - doc.position().y - form.headingRows * form.headingHeight;
        bodyHeight = std::clamp(std::floor(room / count), LowestFittedRow, RowHeight);
    }

    doc.startTable();
    doc.tableSet(TableSetting::Cols, num(cols));
    doc.tableSet(TableSetting::Rows, num(count + form.headingRows));
    doc.tableSet(TableSetting::HeadingRows, num(form.headingRows));
    doc.tableSet(TableSetting::ColWidth, num(900));
    doc.tableSet(TableSetting::RowHeight, num(bodyHeight));
    const std::vector<double> widths = fittedColumnWidths(doc, form.widths);
    for (int c = 0; c < cols; ++c)
        doc.tableSet(TableSetting::ColWidth, 0, c + 1, num(widths[std::size_t(c)]));
    for (int r = 1; r <= form.headingRows; ++r)
        doc.tableSet(TableSetting::RowHeight, r, 0, num(form.headingHeight));
    doc.tableSet(TableSetting::Align, num(ReportAlign::Centre));
    // The tables are wider than A4 between the usual margins and are narrowed to fit: a text that
    // does not fit its cell then wraps and shrinks inside it rather than running over its ruling.
    doc.tableSet(TableSetting::FitText, QStringLiteral("1"));

    headerRow(doc, s, table, cols);
    for (const Heading& h : form.headings) {
        doc.tableSet(TableSetting::CellText, h.row, h.col, QString::fromUtf16(h.text));
        // A heading keeps its words ("循环数", "转角"), made smaller rather than broken.
        doc.tableSet(TableSetting::FitText, h.row, h.col, QStringLiteral("2"));
        if (h.rowSpan > 1) doc.tableSet(TableSetting::RowSpan, h.row, h.col, num(h.rowSpan));
        if (h.colSpan > 1) doc.tableSet(TableSetting::ColSpan, h.row, h.col, num(h.colSpan));
    }
    // Rows beyond those built stay empty: the table keeps the rows it was asked for.
    for (int k = 0; k < count; ++k) {
        const std::size_t n = std::size_t(first + k);
        if (n >= rows.size()) continue;
        const QStringList& row = rows[n];
        for (int c = 0; c < int(row.size()) && c < cols; ++c)
            doc.tableSet(TableSetting::CellText, form.headingRows + k + 1, c + 1, row[c]);
    }
    doc.endTable();
    doc.setFontSize(14);
    // The data page keeps its left alignment for the labels too.
    PrintSignatureBlock(doc, settings, form.signedAs, RecordFormat::One, signatureFolder(),
                        form.tableAlign);
}

bool composeHorizontalSection(ReportDocument& doc, const SessionParts& s,
                              HorizontalReportTable table, bool newPageFirst,
                              PageNumbering& numbering) {
    const HorizontalReportRows rows = horizontalReportRows(s, table);
    if (rows.empty()) return false;
    if (newPageFirst) doc.newPage();
    const SettingsRecords& settings = s.options.SettingsTable;
    composePagedSection(
        doc, settings, int(rows.size()), HorizontalPageRows,
        [&](ReportDocument& d, int first, int count) {
            printHorizontalTable(d, s, table, first, count, rows);
        },
        pageNumbered(settings, table == HorizontalReportTable::Summary ? NumberedPages::SummaryPages
                                                                       : NumberedPages::TablePages),
        numbering);
    return true;
}

void printHorizontalTablePages(ReportDocument& doc, const SessionParts& s,
                               HorizontalReportTable table) {
    const HorizontalReportRows rows = horizontalReportRows(s, table);
    const int count = int(rows.size());
    for (int first = 0; first == 0 || first < count; first += HorizontalPageRows) {
        if (first > 0) doc.newPage();
        printHorizontalTable(doc, s, table, first, std::min(HorizontalPageRows, count - first),
                             rows);
    }
}

} // namespace vrt

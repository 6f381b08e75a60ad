// The export grids and the sheets made from them.
#include "core/export/ExcelSheets.h"

#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/model/DataKinds.h"
#include "core/model/LoadText.h"
#include "core/model/SessionParts.h"
#include "core/platform/GridModel.h"
#include "core/tables/LoadSettlementTable.h"
#include "core/tables/RawDataLayout.h"
#include "core/tables/RawDataTable.h"
#include "core/tables/RecordTableColumns.h"
#include "core/tables/RecordTableView.h"
#include "core/tables/SummaryTable.h"
#include "core/tables/TableContext.h"

#include <QFileInfo>

#include <cmath>

namespace vrt {

namespace {

constexpr int HeadingRows = 2;

recordtable::RecordColumns recordColumnsOf(const SessionParts& s, const GridModel& grid) {
    recordtable::RecordColumns cols;
    cols.shift = s.test.RecordLayout == Layout::VrtOil ? 1 : 0;
    // The grid shows gauges 5# to 12# exactly when it is wide enough for them.
    cols.extraGauges = grid.cols() >= 16 + cols.shift ? 1 : 0;
    return cols;
}

void recordTitles(const SessionParts& s, const GridModel& grid, QStringList& titles) {
    const recordtable::RecordColumns cols = recordColumnsOf(s, grid);
    const int last = cols.twelveGauges() ? 12 : 4;
    for (int k = 1; k <= last; ++k)
        if (cols.gauge(k) < titles.size())
            titles[cols.gauge(k)] = QStringLiteral("位移 %1(mm)").arg(k);
}

void setTitles(QStringList& titles, int first, std::initializer_list<const char16_t*> texts) {
    int c = first;
    for (const char16_t* text : texts) {
        if (c < titles.size()) titles[c] = QString::fromUtf16(text);
        ++c;
    }
}

// The gauge columns titled as the record sheet titles them: in one title row the screen's
// "位移(mm)" over the gauge numbers would be alike over every gauge.
void rawTitles(const RawColumns& c, QStringList& titles) {
    const auto title = [&](int col, int gauge) {
        if (col >= 0 && col < titles.size()) titles[col] = QStringLiteral("位移 %1(mm)").arg(gauge);
    };
    for (int k = 0; k < 4; ++k) title(c.gauges + k, k + 1);
    for (int k = 0; c.extraGauges >= 0 && k < c.extraCount; ++k) title(c.extraGauges + k, k + 5);
}

// The loads with the decimals the record sheet gives them ("400", not the raw window's "400.0"),
// from the values the raw table shows.
void rawLoadsAsRecorded(const SessionParts& s, ExcelSheet& sheet) {
    LoadTextFormat format = loadTextFormat(s);
    format.perArea = false; // the raw table has already shown them per area
    for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
        if (sheet.rows[r].size() < 2) continue;
        QString& cell = sheet.rows[r][1];
        if (const std::optional<double> load = toNumber(cell))
            cell = loadText(static_cast<float>(*load), format);
    }
}

QStringList rowTexts(const GridModel& grid, int row) {
    QStringList texts;
    for (int c = 0; c < grid.cols(); ++c) texts << grid.text(row, c);
    return texts;
}

} // namespace

void buildExcelGrid(const SessionParts& s, ExcelTable table, int screenWidthPx, GridModel& grid) {
    TableContext context;
    context.ScreenWidthPx = screenWidthPx;
    switch (table) {
    case ExcelTable::Summary:
        summaryTableBasic(s, context, grid);
        // Each level's load as its plain number, as each load-settlement row's below: a table
        // that shows whole loads rounded an anchor test's 2000.5 kN to 2001 in the workbook.
        for (int v = 0; v <= s.derived.LevelCount() && v + 2 < grid.rows(); ++v) {
            const auto load = static_cast<float>(s.derived.LevelSummary[std::size_t(v)].Load);
            if (std::isfinite(load) && !grid.text(v + 2, 1).isEmpty())
                grid.setText(v + 2, 1, singleText(load));
        }
        break;
    case ExcelTable::LoadSettlement:
        buildLoadSettlementTable(s, context, grid);
        for (int k = 0; k + 2 < grid.rows() && RowTable::isRow(k); ++k) {
            const float load = s.test.RecordTable[k].Values[Value::LsLoad];
            if (std::isfinite(load) && !grid.text(k + 2, 1).isEmpty())
                grid.setText(k + 2, 1, singleText(load));
        }
        break;
    case ExcelTable::Record: {
        const bool oil = s.test.RecordLayout == Layout::VrtOil;
        if (oil)
            buildOilRecordTable(s, context, grid);
        else
            buildPlainRecordTable(s, context, grid);
        // The jack stroke is the last column on screen; the workbook has none.
        if (s.test.StrokeColumnOn && grid.cols() > 0) grid.setCols(grid.cols() - 1);
        break;
    }
    case ExcelTable::Raw:
        buildRawDataTable(s, grid);
        break;
    }
}

ExcelSheet excelSheetOf(const SessionParts& s, ExcelTable table, const GridModel& grid) {
    ExcelSheet sheet;
    sheet.name = excelSheetName(table);
    QStringList titles = rowTexts(grid, 0);
    switch (table) {
    case ExcelTable::Record:
        recordTitles(s, grid, titles);
        sheet.timeColumn = recordColumnsOf(s, grid).time();
        break;
    case ExcelTable::LoadSettlement:
        setTitles(titles, 4, {u"本次位移(mm)", u"本级位移(mm)"});
        break;
    case ExcelTable::Summary:
        setTitles(titles, 2,
                  {u"本级位移(mm)", u"累计位移(mm)", u"本级历时(min)", u"累计历时(min)"});
        break;
    case ExcelTable::Raw:
        sheet.timeColumn = rawDataColumns(s).time;
        rawTitles(rawDataColumns(s), titles);
        break;
    }
    // One line each, without the blanks some screen headings end in.
    for (QString& title : titles) title = title.remove(u'\r').remove(u'\n').trimmed();
    sheet.rows.push_back(titles);
    // Rows the grid keeps empty below its data (a table without rows keeps its frame's size)
    // are no part of the table.
    int last = grid.rows() - 1;
    while (last >= HeadingRows && rowTexts(grid, last).join(QString()).isEmpty()) --last;
    for (int r = HeadingRows; r <= last; ++r) sheet.rows.push_back(rowTexts(grid, r));
    if (table == ExcelTable::Raw) rawLoadsAsRecorded(s, sheet);
    sheet.lastFramedColumn = grid.cols() - 1;
    return sheet;
}

ExcelSheet buildExcelSheet(const SessionParts& s, ExcelTable table, int screenWidthPx) {
    if (const auto own = familyOf(s.test).records.ownExcelSheet) {
        ExcelSheet sheet;
        if (own(s, table, screenWidthPx, sheet)) return sheet;
    }
    GridModel grid;
    buildExcelGrid(s, table, screenWidthPx, grid);
    return excelSheetOf(s, table, grid);
}

QString excelSheetName(ExcelTable table) {
    switch (table) {
    case ExcelTable::Record:
        return QStringLiteral("数据记录表");
    case ExcelTable::LoadSettlement:
        return QStringLiteral("荷载沉降表");
    case ExcelTable::Summary:
        return QStringLiteral("汇总表");
    case ExcelTable::Raw:
        return QStringLiteral("原始数据表");
    }
    return {};
}

QString excelDefaultName(const QString& dataFilePath, ExcelTable table) {
    return QFileInfo(dataFilePath).completeBaseName() + u'_' + excelSheetName(table);
}

QString excelSheetName(const SessionParts& s, ExcelTable table) {
    const FamilyRecords& records = familyOf(s.test).records;
    if (records.ownExcelSheet) {
        switch (table) {
        case ExcelTable::Record:
            return QString::fromUtf16(records.recordCaption);
        case ExcelTable::LoadSettlement:
            return QString::fromUtf16(records.loadSettlementCaption);
        case ExcelTable::Summary:
            return QString::fromUtf16(records.summaryCaption);
        case ExcelTable::Raw:
            break;
        }
    }
    return excelSheetName(table);
}

QString excelDefaultName(const SessionParts& s, ExcelTable table) {
    return QFileInfo(s.CurrentFilePath).completeBaseName() + u'_' + excelSheetName(s, table);
}

} // namespace vrt

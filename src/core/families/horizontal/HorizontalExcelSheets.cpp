// The Excel sheets of a horizontal test's data, record and summary tables: the cells of its
// table views under one title row, each column titled on its own.
#include "core/families/horizontal/HorizontalFiles.h"

#include "core/export/ExcelSheets.h"
#include "core/families/horizontal/HorizontalFamily.h"
#include "core/family/FamilyRecords.h"
#include "core/model/DataKinds.h"
#include "core/model/SessionParts.h"
#include "core/platform/GridModel.h"
#include "core/tables/TableContext.h"

namespace vrt {

namespace horizontalexcelsheets {

constexpr int GridHeadingRows = 2;

void setTitles(QStringList& titles, int first, std::initializer_list<const char16_t*> texts) {
    int c = first;
    for (const char16_t* text : texts) {
        if (c < titles.size()) titles[c] = QString::fromUtf16(text);
        ++c;
    }
}

} // namespace horizontalexcelsheets

bool horizontalExcelSheet(const SessionParts& s, ExcelTable table, int screenWidthPx,
                          ExcelSheet& sheet) {
    using namespace horizontalexcelsheets;
    const FamilyRecords& records = horizontalRecords();
    int view = 0;
    switch (table) {
    case ExcelTable::Record:
        view = 1;
        sheet.name = QString::fromUtf16(records.recordCaption);
        break;
    case ExcelTable::LoadSettlement:
        view = 2;
        sheet.name = QString::fromUtf16(records.loadSettlementCaption);
        break;
    case ExcelTable::Summary:
        view = 3;
        sheet.name = QString::fromUtf16(records.summaryCaption);
        break;
    case ExcelTable::Raw:
        return false; // the raw readings are exported as ordinary records' are
    }
    GridModel grid;
    TableContext context;
    context.ScreenWidthPx = screenWidthPx;
    buildHorizontalTable(s, context, view, grid);

    // The first heading row of the table, the columns under a shared heading titled each on
    // its own: the one title row has no second row to tell them apart.
    QStringList titles;
    for (int c = 0; c < grid.cols(); ++c) titles << grid.text(0, c);
    const bool oil = s.test.RecordLayout == Layout::VrtOil;
    switch (table) {
    case ExcelTable::Record:
        setTitles(titles, oil ? 5 : 4,
                  {u"加载位移上表1(mm)", u"加载位移上表2(mm)", u"加载位移下表1(mm)",
                   u"加载位移下表2(mm)", u"卸载位移上表1(mm)", u"卸载位移上表2(mm)",
                   u"卸载位移下表1(mm)", u"卸载位移下表2(mm)"});
        sheet.timeColumn = oil ? 3 : 2;
        break;
    case ExcelTable::LoadSettlement:
        setTitles(titles, 4,
                  {u"加载上表读数(mm)", u"加载下表读数(mm)", u"卸载上表读数(mm)",
                   u"卸载下表读数(mm)", u"水平位移加载(mm)", u"水平位移卸载(mm)",
                   u"加载上下表读数差", u"转角"});
        sheet.timeColumn = 2;
        break;
    case ExcelTable::Summary:
        setTitles(
            titles, 1,
            {u"荷载(kN)", u"维持时间(min)", u"水平位移量累计最大", u"残余水平位移量累计最大"});
        break;
    case ExcelTable::Raw:
        break;
    }
    sheet.rows.push_back(titles);
    for (int r = GridHeadingRows; r < grid.rows(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.cols(); ++c) row << grid.text(r, c);
        sheet.rows.push_back(row);
    }
    sheet.lastFramedColumn = grid.cols() - 1;
    return true;
}

} // namespace vrt

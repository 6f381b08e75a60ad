// The inspection tool's listing of a horizontal test's rows shows each reading as the record
// table does.
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/tables/TableViews.h"

#include <QTextStream>
#include <gtest/gtest.h>

#include <array>

using namespace vrt;

namespace horizontal_listing_tests {

// The listed line of row `row` in the section that lists the rows as read.
QStringList listedRow(const Session& s, int row) {
    QString text;
    QTextStream out(&text);
    dumpHorizontalRecords(s, out);
    out.flush();
    const QStringList lines = text.split(u'\n');
    const qsizetype section = lines.indexOf(QStringLiteral("[horizontal records]"));
    EXPECT_GE(section, 0);
    return section < 0 ? QStringList() : lines.value(section + 1 + row).split(u'\t');
}

// Readings on the half of the last shown decimal go to the even neighbour in the record table
// (0.205 is 0.20); the listing used to round them up.
TEST(HorizontalListing, ListsTheReadingsAsTheRecordTableShowsThem) {
    const std::array<float, 8> readings{0.205f, 0.215f, 1.125f, -0.205f, 2.675f, 0.5f, 12.345f, 0};
    for (const int code : {1, 3}) { // two decimals, and a rock code of three
        Session s;
        s.CurrentFilePath = QStringLiteral("/data/H1.vwy");
        s.test.DataKind = DataKindCode::Horizontal;
        s.test.StandardCode = code;
        s.test.LoadStep = 40;
        RecordRowSP& row = s.test.RecordTableSP[0];
        row.Time.setText(QStringLiteral("09:00"));
        row.Load = 40;
        row.Cycle = 1;
        row.Gauges = readings;
        s.test.RowCountSP = 1;
        s.test.RecordTableSP[1].Load = RecordRowSP::EmptyLoad;
        recomputeHorizontal(s);

        GridModel grid;
        ToolStates tools;
        s.view.TableView = 1;
        showCurrentTable(s, {}, grid, tools);
        const QStringList listed = listedRow(s, 0);
        ASSERT_EQ(listed.size(), 13) << code;
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(listed[5 + k], grid.text(2, 4 + k)) << "code " << code << " gauge " << k;
        if (code == 1) {
            EXPECT_EQ(listed[5], QStringLiteral("0.20"));
        }
    }
}

} // namespace horizontal_listing_tests

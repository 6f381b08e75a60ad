// Every workbook the Excel export writes, of every family, read back by the Excel import: the
// readings come back as the test they came from holds them, column by column as their titles
// say, or the workbook is refused with why; none is read shifted.
#include "core/base/VbNumber.h"
#include "core/export/ExcelExport.h"
#include "core/export/ExcelSheets.h"
#include "core/files/ExcelImport.h"
#include "core/files/OpenFile.h"
#include "core/model/RecordRow.h"
#include "core/model/Session.h"
#include "core/tables/RecordTableColumns.h"
#include "support/FixtureFiles.h"
#include "support/ImportedWorkbook.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace vrt;

// Named apart from the helpers of the files built in the same unit.
namespace excel_round_trip {

std::unique_ptr<Session> opened(const char* file) {
    Session blank;
    validateSettings(blank.options.SettingsTable);
    ReadOutcome read = openRecordFile(Fixtures + file, blank, OpenEntry::ByName);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened) << read.message.toStdString();
    return std::move(read.session);
}

// Half a unit of the last decimal the cell shows, as far as a single carries it.
double shownPrecision(const QString& cell) {
    const qsizetype point = cell.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(cell.size() - point - 1);
    return 0.5 * std::pow(10.0, -decimals) + 1e-4;
}

int columnTitled(const ExcelSheet& sheet, const QString& title) {
    return int(sheet.rows.front().indexOf(title));
}

using testsupport::imported;

struct RoundTripCase {
    const char* file;
    ExcelTable table;
    const char* refusal; // nullptr: imported
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.file << " table " << int(c.table);
}

class ExcelRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Readings of the record table, value by value with the test the workbook came from: times,
// loads, oil pressures and each gauge's readings within what the cells show, and which gauges
// are in use; then the imported test's own record sheet, column by column as titled, shows what
// the workbook shows (averages included).
TEST_P(ExcelRoundTrip, ComesBackAsTheTestItCameFromOrIsRefused) {
    const RoundTripCase c = GetParam();
    const auto source = opened(c.file);
    ASSERT_TRUE(source);
    const Session& src = *source;
    ASSERT_EQ(excelExportRefusal(src, c.table), ExcelRefusal::None);
    const ExcelSheet sheet = buildExcelSheet(src, c.table, 1280);
    ASSERT_GE(sheet.rows.size(), 3u);

    auto result = imported(sheet);
    if (c.refusal) {
        ASSERT_TRUE(std::holds_alternative<QString>(result)) << "imported, not refused";
        EXPECT_EQ(std::get<QString>(result), QString::fromUtf8(c.refusal));
        return;
    }
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Session>>(result))
        << std::get<QString>(result).toStdString();
    const Session& got = *std::get<std::unique_ptr<Session>>(result);
    const int readings = int(sheet.rows.size()) - 1;
    ASSERT_EQ(got.test.ReadingCount, readings);

    // A gauge is in use where the workbook shows its readings; a column of "--" is a gauge out of
    // use.
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(got.test.ChannelEnabled[std::size_t(k)],
                  src.test.ChannelEnabled[std::size_t(k)] == 1 ? 1 : 0)
            << "gauge " << k + 1 << '#';
    EXPECT_EQ(got.test.LoadInKn, columnTitled(sheet, QStringLiteral("荷载(kPa)")) < 0);
    const bool oil = columnTitled(sheet, QStringLiteral("油压")) >= 0;
    EXPECT_EQ(got.test.RecordLayout, oil ? Layout::VrtOil : Layout::Vmk);

    if (c.table == ExcelTable::Record) {
        for (int r = 0; r < readings; ++r) {
            SCOPED_TRACE(testing::Message() << "reading " << r + 1);
            const RecordRow& want = src.test.RecordTable[r];
            const RecordRow& have = got.test.RecordTable[r];
            const QStringList& cells = sheet.rows[std::size_t(r) + 1];
            EXPECT_EQ(have.Time.text(), want.Time.text());
            EXPECT_NEAR(have.Values[Value::Load], want.Values[Value::Load],
                        shownPrecision(cells[1]));
            const bool levelStart = want.Time.is("--:--");
            if (oil && !levelStart) {
                if (want.Values[Value::OilPressure] == recordtable::NoOilPressure)
                    EXPECT_EQ(have.Values[Value::OilPressure], recordtable::NoOilPressure);
                else
                    EXPECT_NEAR(have.Values[Value::OilPressure], want.Values[Value::OilPressure],
                                shownPrecision(cells[2]));
            }
            for (int k = 1; k <= 12 && !levelStart; ++k) {
                if (src.test.ChannelEnabled[std::size_t(k - 1)] != 1) continue;
                const int col = columnTitled(sheet, QStringLiteral("位移 %1(mm)").arg(k));
                ASSERT_GE(col, 0) << k;
                const std::size_t v = std::size_t(Value::Gauge1 + k - 1);
                EXPECT_NEAR(have.Values[v], want.Values[v], shownPrecision(cells[col])) << k << '#';
            }
        }
    }

    // The imported test's record sheet against the workbook, each column by its title.
    const ExcelSheet again = buildExcelSheet(got, ExcelTable::Record, 1280);
    ASSERT_EQ(again.rows.size(), sheet.rows.size());
    if (c.table == ExcelTable::Record) {
        EXPECT_EQ(again.rows.front(), sheet.rows.front());
    }
    for (const QString& title : again.rows.front()) {
        const int from = columnTitled(sheet, title), to = columnTitled(again, title);
        ASSERT_GE(from, 0) << title.toStdString();
        for (std::size_t r = 1; r < sheet.rows.size(); ++r)
            EXPECT_EQ(again.rows[r][to], sheet.rows[r][from])
                << title.toStdString() << ", reading " << r;
    }
}

// The refusals name the table the sheet is of and what the import takes.
#define ONLY_RECORDS "，只能导入竖向试验的数据记录表或原始数据表"
#define HORIZONTAL "是水平试验工作表的列标题：水平试验的工作表不能导入" ONLY_RECORDS
constexpr const char* SummaryRefused =
    "第1行C列的“本级位移(mm)”是汇总表的列标题：汇总表不能导入" ONLY_RECORDS;
constexpr const char* LoadSettlementRefused =
    "第1行C列的“时间(min)”是荷载沉降表的列标题：荷载沉降表不能导入" ONLY_RECORDS;

INSTANTIATE_TEST_SUITE_P(
    EveryWorkbookOfTheExport, ExcelRoundTrip,
    testing::Values(
        // Vertical tests of every record layout: oil pressure, none, 267-byte files, kPa.
        RoundTripCase{"slow-test.vrt", ExcelTable::Record, nullptr},
        RoundTripCase{"slow-test.vrt", ExcelTable::Raw, nullptr},
        RoundTripCase{"slow-test.vrt", ExcelTable::Summary, SummaryRefused},
        RoundTripCase{"slow-test.vrt", ExcelTable::LoadSettlement, LoadSettlementRefused},
        RoundTripCase{"long-test.vrt", ExcelTable::Record, nullptr},
        RoundTripCase{"long-test.vrt", ExcelTable::Raw, nullptr},
        RoundTripCase{"half-loads.vrt", ExcelTable::Record, nullptr},
        RoundTripCase{"old-format.vmk", ExcelTable::Record, nullptr},
        RoundTripCase{"old-format.vmk", ExcelTable::Raw, nullptr},
        RoundTripCase{"integer-loads.vhn", ExcelTable::Record, nullptr},
        RoundTripCase{"integer-loads.vhn", ExcelTable::Raw, nullptr},
        RoundTripCase{"plate-rebound.vrt", ExcelTable::Record, nullptr},
        RoundTripCase{"plate-rebound.vrt", ExcelTable::Raw, nullptr},
        // An anchor test: gauge 4# out of use, gauges 5# to 12# in use.
        RoundTripCase{"anchor-cycles.vrt", ExcelTable::Record, nullptr},
        RoundTripCase{"anchor-cycles.vrt", ExcelTable::Raw, nullptr},
        RoundTripCase{"anchor-cycles.vrt", ExcelTable::Summary, SummaryRefused},
        RoundTripCase{"anchor-cycles.vrt", ExcelTable::LoadSettlement, LoadSettlementRefused},
        // Horizontal tests: their own tables are no vertical readings; their raw readings are.
        RoundTripCase{"horizontal-rows.vwy", ExcelTable::Record, "第1行C列的“观测时间”" HORIZONTAL},
        RoundTripCase{"horizontal-rows.vwy", ExcelTable::LoadSettlement,
                      "第1行C列的“观测时间”" HORIZONTAL},
        RoundTripCase{"horizontal-rows.vwy", ExcelTable::Summary,
                      "第1行C列的“维持时间(min)”" HORIZONTAL},
        RoundTripCase{"horizontal-instrument-next-level.vwy", ExcelTable::Record,
                      "第1行D列的“观测时间”" HORIZONTAL},
        RoundTripCase{"horizontal-instrument-next-level.vwy", ExcelTable::Raw, nullptr}));
#undef HORIZONTAL
#undef ONLY_RECORDS

// A self-balanced test has no Excel export: nothing is written that the import could misread.
TEST(ExcelRoundTripOfSelfBalanced, TheExportWritesNoWorkbook) {
    const auto s = opened("selfbalanced-oil.zph");
    ASSERT_TRUE(s);
    for (ExcelTable t :
         {ExcelTable::Record, ExcelTable::LoadSettlement, ExcelTable::Summary, ExcelTable::Raw})
        EXPECT_EQ(excelExportRefusal(*s, t), ExcelRefusal::NoExportForFamily) << int(t);
}

} // namespace excel_round_trip

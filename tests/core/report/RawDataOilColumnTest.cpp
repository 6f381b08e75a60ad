// The raw-data table in format one has the same columns in the preview, the Word export and the
// batch document (of the families it composes): the oil-pressure column of a test whose records
// carry one, in every family.
#include "core/export/BatchComposition.h"
#include "core/family/Family.h"
#include "core/model/Session.h"
#include "core/report/ExportComposition.h"
#include "core/report/RecordTablePrinters.h"
#include "core/report/ReportComposition.h"
#include "support/OpenedFixture.h"
#include "support/RecordedTables.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vrt;

namespace raw_data_oil_column_tests {

namespace {

// The raw-data table alone, in format one.
void rawDataAlone(SettingsRecords& settings) {
    for (int record : {0, 6, 1, 8, 5, 16, 9, 2, 3, 4, 7, 11, 58, 76, 77, 68})
        settings.setText(record, Field::B, u"0");
    settings.setText(8, Field::B, u"1");
    settings.setText(63, Field::A, u"0");
}

// The heading cells of the first table of a document, row by row, as one list.
QStringList headings(const ReportDocument& doc) {
    const std::vector<RecordedTable> tables = recordedTables(doc);
    if (tables.empty()) return {};
    QStringList out;
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 20; ++col) out << tables.front().cell(row, col).remove(u' ');
    return out;
}

QString fixturePath(const char* name) {
    return QStringLiteral(VRT_FIXTURES "/files/") + QString::fromLatin1(name);
}

} // namespace

TEST(RawDataOilColumn, ExportAndBatchTakeThePrintedColumns) {
    const struct {
        const char* fixture;
        bool oil;
    } cases[] = {
        {"slow-test.vrt", true},     {"anchor-cycles.vrt", true},
        {"plate-rebound.vrt", true}, {"selfbalanced-oil.zph", true},
        {"long-test.vrt", false},    {"selfbalanced-311.zph", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        std::unique_ptr<Session> s = openFixture(c.fixture);
        ASSERT_TRUE(s);
        rawDataAlone(s->options.SettingsTable);

        ReportDocument preview;
        composeReport(preview, *s);
        const QStringList printed = headings(preview);
        ASSERT_FALSE(printed.isEmpty());
        EXPECT_EQ(printed.indexOf(QRegularExpression(QStringLiteral("油压.*"))) >= 0, c.oil)
            << printed.join(u'|').toStdString();

        ReportDocument word;
        ExportPrinters printers;
        printers.printerFor = [&s](ExportStep step) { return recordExportPrinter(*s, step); };
        composeExportDocument(word, *s, {1440, 1440, 1440, 1440}, printers);
        EXPECT_EQ(headings(word), printed);

        // The batch leaves out the families it does not compose.
        if (familyOf(s->test).report.batchLeftOut) continue;
        ReportDocument batch;
        composeBatchDocument(batch, *s, {fixturePath(c.fixture)});
        EXPECT_EQ(headings(batch), printed);
    }
}

} // namespace raw_data_oil_column_tests

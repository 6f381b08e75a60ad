// A self-balanced reading without a mean on every table that shows the two group means: a reading
// whose downward gauges in use hold no number, in a test whose upward group has no gauge in use,
// read back from the record grid and its edit, the raw-data window, the printed record and
// raw-data pages, and the Word and RTF documents as written.
#include "core/export/WordExport.h"
#include "support/AgreeingAsker.h"
#include "core/families/selfbalanced/SelfBalancedColumns.h"
#include "core/family/Family.h"
#include "core/files/SaveFile.h"
#include "core/model/HeaderItems.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/report/ReportComposition.h"
#include "core/tables/AfterEdit.h"
#include "core/tables/RawDataTable.h"
#include "core/tables/TableContext.h"

#include "support/DataFileBytes.h"
#include "support/FakeWordTools.h"
#include "support/GridTexts.h"
#include "support/OpenedFixture.h"
#include "support/RecordedTables.h"
#include "support/WrittenTables.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>


namespace selfbalanced_no_mean_tests {

using namespace vrt;

namespace {

using namespace vrt::testsupport;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
// The record whose gauges 1# and 2# hold no number (index 2, the second reading of the first
// level, "09:00").
constexpr int Record = 2;
const QString Number = QString::number(Record + 1);
const QString Time = QStringLiteral("09:00");

// selfbalanced-311.zph with gauges 3# and 4# out of use and no number in gauges 1# and 2# of
// `Record`, readings and raw readings alike, saved as a file of its own and opened again.
std::unique_ptr<Session> testWithoutMeans(const QTemporaryDir& dir) {
    std::unique_ptr<Session> s = openFixture("selfbalanced-311.zph");
    if (!s) return s;
    RowTable& t = s->test.RecordTable;
    EXPECT_EQ(t[Record].Time.text(), Time);
    for (int k : {2, 3}) {
        s->test.ChannelEnabled[std::size_t(k)] = 0;
        setHeaderText(t, gaugeInUseItem(k), u"0");
    }
    for (int k : {0, 1}) {
        t[Record].Values[std::size_t(Value::Gauge1 + k)] = NaN;
        t[Record].Raw[std::size_t(Value::Gauge1 + k)] = NaN;
    }
    const QString path = dir.filePath(QStringLiteral("no-means.zph"));
    EXPECT_EQ(saveTestAs(*s, path), std::nullopt);
    ReadOutcome read = openDataFileByName(path);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened);
    if (!read.session) return nullptr;
    // The printed tables: the record table and the raw-data table alone, in format one.
    SettingsRecords& settings = read.session->options.SettingsTable;
    for (int record : {0, 6, 1, 8, 5, 16, 9, 2, 3, 4, 7, 11, 58, 76, 77, 68})
        settings.setText(record, Field::B, u"0");
    settings.setText(0, Field::B, u"1");
    settings.setText(8, Field::B, u"1");
    settings.setText(63, Field::A, u"0");
    return std::move(read.session);
}

// The downward and upward means of the row numbered `Number` in a table whose heading row names
// them "向下" and "向上"; each cell of the row at the index of its heading.
struct Means {
    QString downward, upward;
    bool found = false;
};

Means meansOf(const std::vector<QStringList>& rows) {
    Means m;
    int down = -1;
    for (const QStringList& row : rows) {
        if (const int c = int(row.indexOf(QStringLiteral("向下"))); c >= 0) down = c;
        if (down >= 0 && row.value(0) == Number && row.size() > down + 1) {
            m = {row[down], row[down + 1], true};
            return m;
        }
    }
    return m;
}

// The tables of a report document as rows from column 1.
std::vector<std::vector<QStringList>> rowsOf(const ReportDocument& doc) {
    std::vector<std::vector<QStringList>> tables;
    for (const RecordedTable& t : recordedTables(doc)) {
        int rows = 0, cols = 0;
        for (const RecordedTable::Setting& s : t.settings)
            if (s.code == TableSetting::CellText)
                rows = std::max(rows, s.row), cols = std::max(cols, s.col);
        std::vector<QStringList> out;
        for (int r = 1; r <= rows; ++r) {
            QStringList row;
            for (int c = 1; c <= cols; ++c) row << t.cell(r, c).trimmed();
            out.push_back(row);
        }
        tables.push_back(out);
    }
    return tables;
}

// The means of the row in the record table (the first table naming them) and in the raw-data
// table (the one headed "平均位移(mm)").
std::pair<Means, Means> recordAndRawMeans(const std::vector<std::vector<QStringList>>& tables) {
    std::pair<Means, Means> out;
    for (const std::vector<QStringList>& rows : tables) {
        const bool raw = std::any_of(rows.begin(), rows.end(), [](const QStringList& row) {
            return row.join(QString()).remove(u' ').contains(QStringLiteral("平均位移(mm)"));
        });
        Means& m = raw ? out.second : out.first;
        if (!m.found) m = meansOf(rows);
    }
    return out;
}

void expectMeans(const Means& m, const char* downward, const char* upward, const char* where) {
    SCOPED_TRACE(where);
    ASSERT_TRUE(m.found);
    EXPECT_EQ(m.downward, QString::fromUtf8(downward));
    EXPECT_EQ(m.upward, QString::fromUtf8(upward));
}

} // namespace

// "--" wherever a group's gauges in use hold no reading; only a group without a gauge in use
// leaves its printed cells empty, and the screen shows "--" for it as for every column out of
// use.
TEST(SelfBalancedNoMean, EveryTableShowsAMissingMeanByOneRule) {
    QTemporaryDir dir;
    std::unique_ptr<Session> s = testWithoutMeans(dir);
    ASSERT_TRUE(s);

    GridModel grid;
    familyOf(s->test).records.buildOwnTable(*s, TableContext{}, 1, grid);
    expectMeans(meansOf(gridTexts(grid)), "--", "--", "record grid");
    GridModel raw;
    buildRawDataTable(*s, raw);
    expectMeans(meansOf(gridTexts(raw)), "--", "--", "raw-data window");

    ReportDocument preview;
    composeReport(preview, *s);
    const auto [printed, printedRaw] = recordAndRawMeans(rowsOf(preview));
    expectMeans(printed, "--", "", "printed record table");
    expectMeans(printedRaw, "--", "--", "printed raw-data table");

    const QString docx = dir.filePath(QStringLiteral("report.docx"));
    const QString rtf = dir.filePath(QStringLiteral("report.rtf"));
    for (const QString& path : {docx, rtf})
        ASSERT_EQ(writeWordReport(*s, path, fakeWordTools(), nullptr, nullptr), std::nullopt);
    const auto [word, wordRaw] = recordAndRawMeans(docxTables(docx));
    expectMeans(word, "--", "", "Word record table");
    expectMeans(wordRaw, "--", "--", "Word raw-data table");
    const auto [rich, richRaw] = recordAndRawMeans(rtfTables(rtf));
    expectMeans(rich, "--", "", "RTF record table");
    expectMeans(richRaw, "--", "--", "RTF raw-data table");

    // A reading typed into the row takes the downward mean; the upward one stays as the table
    // shows it, not a mean of 0.
    const SelfBalancedColumns& c = selfBalancedColumns(s->test);
    const int g = Record + 2;
    grid.setEditedText(g, c.gauges[1], QStringLiteral("0.6"));
    grid.setCurrent(g, c.gauges[1]);
    afterCellEdit(*s, grid, g, c.gauges[1], agreeingAsker());
    EXPECT_EQ(grid.text(g, c.downward), QStringLiteral("0.60"));
    EXPECT_EQ(grid.text(g, c.upward), QStringLiteral("--"));
}

} // namespace selfbalanced_no_mean_tests

// A horizontal test saved after its rows grew fewer: the file holds no reading of the rows taken
// out behind its end, in every layout, and opens again with the rows the test had, without a word
// of rows left unread.
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/RecordRowSP.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"
#include "core/tables/DeleteLevel.h"
#include "core/tables/DeleteRow.h"
#include "core/tables/TableViews.h"
#include "support/DataFileBytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace vrt;

// Named apart from the other files built in the same unit.
namespace horizontal_saved_tail_tests {

using namespace vrt::testsupport;

namespace {

// The rows whose texts head the test whatever the number of readings.
constexpr std::array<int, 8> TextRows{0, 1, 2, 3, 4, 5, 20, 21};

struct Edit {
    const char* what;
    std::function<CommandResult(Session&, GridModel&)> run;
};

const Edit Edits[] = {
    {"delete the first level",
     [](Session& s, GridModel& grid) {
         ScriptedAsker asker;
         asker.expect(QStringLiteral("将要删除本级数据，确认要删除吗？"), Answer::Yes);
         return deleteLevelCommand(s, grid, asker);
     }},
    {"delete the first row",
     [](Session& s, GridModel& grid) {
         ScriptedAsker asker;
         return deleteRowCommand(s, grid, asker);
     }},
};

TEST(HorizontalSavedTail, NoReadingOfTheRowsTakenOutStaysBehindTheEnd) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* fixture : {"horizontal-rows.vwy", "horizontal-old-rows.vwy",
                                "horizontal-pairs.vwy", "horizontal-old-pairs.vwy"})
        for (const Edit& edit : Edits) {
            SCOPED_TRACE(std::string(fixture) + ": " + edit.what);
            ReadOutcome read = openDataFileByName(QStringLiteral(VRT_FIXTURES "/files/") + fixture);
            ASSERT_EQ(read.outcome, OpenOutcome::Opened);
            Session& s = *read.session;
            const int before = s.test.RowCountSP;
            GridModel grid;
            ToolStates tools;
            showRecordTable(s, {}, grid, tools);
            grid.setCurrent(2, 4);
            ASSERT_TRUE(edit.run(s, grid).changed());
            const int rows = s.test.RowCountSP;
            ASSERT_LT(rows, before);

            const QString saved = dir.filePath(QStringLiteral("saved.vwy"));
            ASSERT_EQ(saveTestAs(s, saved), std::nullopt);
            ReadOutcome again = openDataFileByName(saved);
            ASSERT_EQ(again.outcome, OpenOutcome::Opened);
            EXPECT_FALSE(again.notice().contains(u"未读入")) << again.notice().toStdString();
            const StoredTest& reopened = again.session->test;
            ASSERT_EQ(reopened.RowCountSP, rows);
            for (int r = 0; r < rows; ++r) {
                const RecordRowSP& a = s.test.RecordTableSP[std::size_t(r)];
                const RecordRowSP& b = reopened.RecordTableSP[std::size_t(r)];
                EXPECT_EQ(a.Load, b.Load) << r;
                EXPECT_EQ(a.Gauges, b.Gauges) << r;
            }
            for (const int r : TextRows)
                EXPECT_EQ(reopened.RecordTableSP[std::size_t(r)].Text2,
                          s.test.RecordTableSP[std::size_t(r)].Text2)
                    << r;

            // A file of rows: every row behind the readings is an empty row.
            const QByteArray bytes = dataFileBytes(saved);
            if (bytes.size() % RecordRowSP::DiskSize != 0 ||
                s.test.HorizontalFileLayout != HorizontalFileLayout::Rows)
                continue;
            for (int r = rows; r < before + 1; ++r) {
                const RecordRowSP row =
                    RecordRowSP::unpack(bytes.constData() + qsizetype(r) * RecordRowSP::DiskSize);
                EXPECT_TRUE(row.isEmpty()) << r;
                EXPECT_EQ(row.Gauges, (std::array<float, 8>{})) << r;
                EXPECT_EQ(row.Cycle, 0) << r;
                EXPECT_TRUE(r == rows || row.Time.text().isEmpty()) << r;
            }
        }
}

} // namespace

} // namespace horizontal_saved_tail_tests

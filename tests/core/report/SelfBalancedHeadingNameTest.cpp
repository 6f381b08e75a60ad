// The project name in the heading tables of a self-balanced test's printed record and summary
// pages: a name of a few words stands in its own cell beside its label, a long one takes a row
// of the table's width under the others and keeps to two lines, in the preview and the Word
// document alike, from a file of its own.
#include "core/export/WordExport.h"
#include "core/files/SaveFile.h"
#include "core/model/Header.h"
#include "core/model/Session.h"
#include "core/report/ReportComposition.h"

#include "support/DataFileBytes.h"
#include "support/FakeWordTools.h"
#include "support/OpenedFixture.h"
#include "support/RecordedTables.h"
#include "support/WrittenTables.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace selfbalanced_heading_name_tests {

using namespace vrt;

namespace {

using namespace vrt::testsupport;

// selfbalanced-311.zph under the project name `name`, saved as a file of its own and opened
// again, its report the record and summary tables with their pile headings.
std::unique_ptr<Session> namedTest(const QTemporaryDir& dir, const QString& name) {
    std::unique_ptr<Session> s = openFixture("selfbalanced-311.zph");
    if (!s) return s;
    EXPECT_TRUE(storeProjectName(*s, name));
    const QString path = dir.filePath(QStringLiteral("named.zph"));
    EXPECT_EQ(saveTestAs(*s, path), std::nullopt);
    ReadOutcome read = openDataFileByName(path);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened);
    if (!read.session) return nullptr;
    EXPECT_EQ(ProjectName(*read.session), name);
    SettingsRecords& settings = read.session->options.SettingsTable;
    for (int record : {0, 6, 1, 8, 5, 16, 9, 2, 3, 4, 7, 11, 58, 76, 77, 68})
        settings.setText(record, Field::B, u"0");
    settings.setText(0, Field::B, u"1");
    settings.setText(1, Field::B, u"1");
    settings.setText(96, Field::A, u"1");
    return std::move(read.session);
}

// The cell beside each "工程名称" label of the tables, as rows of texts.
QStringList namesBesideTheLabel(const std::vector<QStringList>& rows) {
    QStringList names;
    for (const QStringList& row : rows)
        for (qsizetype c = 0; c + 1 < row.size(); ++c)
            if (row[c] == QStringLiteral("工程名称")) names << row[c + 1];
    return names;
}

std::vector<QStringList> previewRows(const ReportDocument& doc) {
    std::vector<QStringList> rows;
    for (const RecordedTable& t : recordedTables(doc)) {
        int lastRow = 0, lastCol = 0;
        for (const RecordedTable::Setting& s : t.settings)
            if (s.code == TableSetting::CellText)
                lastRow = std::max(lastRow, s.row), lastCol = std::max(lastCol, s.col);
        for (int r = 1; r <= lastRow; ++r) {
            QStringList row;
            // The calls write a line break as "\\n".
            for (int c = 1; c <= lastCol; ++c)
                row << t.cell(r, c).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
            rows.push_back(row);
        }
    }
    return rows;
}

} // namespace

TEST(SelfBalancedHeadingName, ALongNameTakesTheWidthItNeeds) {
    const QString longName =
        QStringLiteral("某某市某某区新建综合交通枢纽及配套工程一期桩基础自平衡静载试验");
    const QString shortName = QStringLiteral("自平衡试桩工程");
    ASSERT_EQ(longName.size(), 31);
    for (const QString& name : {longName + QStringLiteral("检测项目"), shortName}) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir dir;
        std::unique_ptr<Session> s = namedTest(dir, name);
        ASSERT_TRUE(s);
        ReportDocument preview;
        composeReport(preview, *s);
        const QString docx = dir.filePath(QStringLiteral("report.docx"));
        ASSERT_EQ(writeWordReport(*s, docx, fakeWordTools(), nullptr, nullptr), std::nullopt);
        std::vector<QStringList> wordRows;
        for (const WrittenTable& t : docxTables(docx))
            wordRows.insert(wordRows.end(), t.begin(), t.end());

        // The record page's heading and the summary page's, each beside its label.
        const QStringList printed = namesBesideTheLabel(previewRows(preview));
        ASSERT_EQ(printed.size(), 2) << printed.join(u'|').toStdString();
        for (const QString& cell : printed) {
            EXPECT_EQ(QString(cell).remove(u'\n'), name);
            EXPECT_LE(cell.count(u'\n'), 1) << cell.toStdString(); // two lines at most
        }
        const QStringList written = namesBesideTheLabel(wordRows);
        ASSERT_EQ(written.size(), 2) << written.join(u'|').toStdString();
        for (const QString& cell : written) EXPECT_EQ(cell, name);
    }
}

} // namespace selfbalanced_heading_name_tests

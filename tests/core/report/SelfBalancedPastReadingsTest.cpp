// Self-balanced readings past any a gauge gives (1e30 mm), in each record layout of the family: the
// open names them, and every table the test shows and prints, read back from the screen's
// tables, the raw-data window, the printed pages in both formats with and without pile-top
// columns, and the Word and RTF documents as written, shows them as it shows a reading that is no
// number ("--", left out of each mean).
#include "core/export/WordExport.h"
#include "core/family/Family.h"
#include "core/files/SaveFile.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/report/ReportComposition.h"
#include "core/tables/RawDataTable.h"
#include "core/tables/TableContext.h"

#include "support/DataFileBytes.h"
#include "support/FakeWordTools.h"
#include "support/OpenedFixture.h"
#include "support/WrittenTables.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

namespace selfbalanced_past_readings_tests {

using namespace vrt;

namespace {

using namespace vrt::testsupport;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// The first reading after the first level start.
int firstReading(const Session& s) {
    int r = 0;
    while (s.test.RecordTable[r].Time.is(LevelStartMark)) ++r;
    return r;
}

// The fixture with `value` in a downward gauge and a pile-top gauge of its first reading, read
// and raw alike, saved at `path`.
void writeDamaged(const char* fixture, float value, const QString& path) {
    std::unique_ptr<Session> s = openFixture(fixture);
    ASSERT_TRUE(s);
    RecordRow& row = s->test.RecordTable[firstReading(*s)];
    for (int k : {0, 4}) {
        row.Values[std::size_t(Value::Gauge1 + k)] = value;
        row.Raw[std::size_t(Value::Gauge1 + k)] = value;
    }
    ASSERT_EQ(saveTestAs(*s, path), std::nullopt);
}

QStringList gridTexts(const GridModel& grid, const QString& name) {
    QStringList texts;
    for (int r = 0; r < grid.rows(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.cols(); ++c) row << grid.text(r, c);
        texts << name + u' ' + row.join(u'|');
    }
    return texts;
}

QStringList tableTexts(const std::vector<WrittenTable>& tables, const QString& name) {
    QStringList texts;
    for (const WrittenTable& t : tables)
        for (const QStringList& row : t) texts << name + u' ' + row.join(u'|');
    return texts;
}

// Every table of the test as the engineer reads it, the documents written into `dir`.
QStringList everyTable(Session& s, const QTemporaryDir& dir) {
    QStringList texts;
    for (int view = 1; view <= 3; ++view) {
        GridModel grid;
        familyOf(s.test).records.buildOwnTable(s, TableContext{}, view, grid);
        texts << gridTexts(grid, QStringLiteral("view %1").arg(view));
    }
    GridModel raw;
    buildRawDataTable(s, raw);
    texts << gridTexts(raw, QStringLiteral("raw-data window"));

    SettingsRecords& settings = s.options.SettingsTable;
    for (int record : {0, 1, 8}) settings.setText(record, Field::B, u"1");
    for (const char16_t* format : {u"0", u"1"})
        for (const char16_t* pileTop : {u"0", u"1"}) {
            settings.setText(63, Field::A, format);
            settings.setText(53, Field::C, pileTop);
            const QString form = QStringLiteral(" format %1 pile top %2 ")
                                     .arg(QString::fromUtf16(format), QString::fromUtf16(pileTop));
            ReportDocument preview;
            composeReport(preview, s);
            for (const QString& call : preview.calls())
                texts << QStringLiteral("preview") + form + call;
            const QString docx = dir.filePath(QStringLiteral("report.docx"));
            const QString rtf = dir.filePath(QStringLiteral("report.rtf"));
            for (const QString& path : {docx, rtf})
                EXPECT_EQ(writeWordReport(s, path, fakeWordTools(), nullptr, nullptr),
                          std::nullopt);
            texts << tableTexts(docxTables(docx), QStringLiteral("docx") + form);
            texts << tableTexts(rtfTables(rtf), QStringLiteral("rtf") + form);
        }
    return texts;
}

} // namespace

TEST(SelfBalancedPastReadings, EveryLayoutNamesThemAndEveryTableShowsThemAsNoNumber) {
    // 311-byte records without and with oil, 267-byte records, and code 61's own layout.
    for (const char* fixture : {"selfbalanced-311.zph", "selfbalanced-oil.zph",
                                "selfbalanced-old.zph", "selfbalanced-code61.zph"}) {
        SCOPED_TRACE(fixture);
        QTemporaryDir dir;
        const QString pastPath = dir.filePath(QStringLiteral("past.zph"));
        const QString nanPath = dir.filePath(QStringLiteral("nan.zph"));
        writeDamaged(fixture, 1e30f, pastPath);
        writeDamaged(fixture, NaN, nanPath);
        ReadOutcome past = openDataFileByName(pastPath);
        ReadOutcome nan = openDataFileByName(nanPath);
        ASSERT_TRUE(past.session && nan.session);
        const int record = firstReading(*past.session) + 1;
        EXPECT_TRUE(past.notice().contains(
            QStringLiteral("文件 %1 中有 2 个位移读数超出位移计可能的读数（第 %2 条记录的位移1；第 "
                           "%2 条记录的位移5）")
                .arg(pastPath)
                .arg(record)))
            << past.notice().toStdString();

        const QStringList shown = everyTable(*past.session, dir);
        const QStringList asNoNumber = everyTable(*nan.session, dir);
        static const QRegularExpression longDigits(QStringLiteral("\\d{12}"));
        EXPECT_TRUE(shown.filter(longDigits).isEmpty())
            << shown.filter(longDigits).join(u'\n').toStdString();
        ASSERT_EQ(shown.size(), asNoNumber.size());
        for (qsizetype i = 0; i < shown.size(); ++i)
            if (shown[i] != asNoNumber[i]) {
                ADD_FAILURE() << shown[i].toStdString() << "\n" << asNoNumber[i].toStdString();
                break;
            }
    }
}

} // namespace selfbalanced_past_readings_tests

// Reports composed from a settings file whose page-number fields are blank, NUL, no number,
// name no entry of their list, or give a first number or total that the outputs cannot state
// alike, or margin increases past what the pages hold: the print, the Word and RTF documents and
// the batch number and lay out their pages as the same settings with those fields as the print
// settings' load and store leave them.
#include "core/export/BatchExport.h"
#include "core/export/WordExport.h"
#include "core/model/Settings.h"
#include "core/report/ReportComposition.h"
#include "support/DocxEntries.h"
#include "support/FakeWordTools.h"
#include "support/NumberedReport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

// The word processor's parts of a document (its properties carry the time it was written).
std::map<QString, QByteArray> wordParts(const QString& path) {
    std::map<QString, QByteArray> parts = vrt::testsupport::readDocxEntries(path);
    std::erase_if(parts, [](const auto& part) { return !part.first.startsWith(u"word/"_s); });
    return parts;
}

struct Outputs {
    QStringList printed;
    std::map<QString, QByteArray> docx;
    QByteArray rtf;
    std::map<QString, QByteArray> batch;
};

Outputs composeEvery(const Session& s) {
    Outputs out;
    ReportDocument doc;
    composeReport(doc, s);
    out.printed = doc.calls();
    QTemporaryDir dir;
    const WordExportTools tools = vrt::testsupport::fakeWordTools();
    const QString docx = dir.filePath(u"report.docx"_s);
    EXPECT_FALSE(writeWordReport(s, docx, tools, nullptr, nullptr));
    out.docx = wordParts(docx);
    const QString rtf = dir.filePath(u"report.rtf"_s);
    EXPECT_FALSE(writeWordReport(s, rtf, tools, nullptr, nullptr));
    QFile file(rtf);
    if (file.open(QIODevice::ReadOnly)) out.rtf = file.readAll();
    const QString batch = dir.filePath(u"batch.docx"_s);
    EXPECT_FALSE(writeBatchDocument(s, {QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt")}, batch,
                                    tools, nullptr, nullptr));
    out.batch = wordParts(batch);
    return out;
}

} // namespace

TEST(DamagedPageSettings, EveryReportNumbersItsPagesAsTheRepairedSettingsSay) {
    const QString nuls(3, QChar(0));
    const struct {
        const char* what;
        Setting setting;
        QString damaged;
        const char16_t* repaired;
    } cases[] = {
        {"format blank", Setting::PageNumberFormat, u""_s, u"2"},
        {"format of NULs", Setting::PageNumberFormat, nuls, u"2"},
        {"format no number", Setting::PageNumberFormat, u"x"_s, u"2"},
        {"format past the list", Setting::PageNumberFormat, u"7"_s, u"2"},
        {"first number blank", Setting::FirstPageNumber, u""_s, u"1"},
        {"first number no number", Setting::FirstPageNumber, u"x"_s, u"1"},
        {"range no number", Setting::NumberedPages, u"x"_s, u"2"},
        {"range past the list", Setting::NumberedPages, u"9"_s, u"2"},
        {"position no number", Setting::PageNumberPosition, u"x"_s, u"2"},
        {"position past the list", Setting::PageNumberPosition, u"6"_s, u"2"},
        {"position below the list", Setting::PageNumberPosition, u"-1"_s, u"2"},
        {"format between entries", Setting::PageNumberFormat, u"2.5"_s, u"2"},
        // Numbers a Word document cannot start its count from, or no whole number of pages.
        {"first number past 16 bits", Setting::FirstPageNumber, u"40000"_s, u"1"},
        {"first number of 21 digits", Setting::FirstPageNumber, u"99999999999999999999"_s, u"1"},
        {"first number between whole ones", Setting::FirstPageNumber, u"2.5"_s, u"1"},
        {"first number below 0", Setting::FirstPageNumber, u"-5"_s, u"1"},
        {"total past 16 bits", Setting::TotalPages, u"32768"_s, u"1"},
        {"total of 21 digits", Setting::TotalPages, u"99999999999999999999"_s, u"1"},
        {"total between whole ones", Setting::TotalPages, u"2.5"_s, u"1"},
        // Margin increases past what the pages hold are read as the settings dialog stores
        // them: at 200 a side a curve page's chart was a sliver, at 999 it was gone.
        {"left increase past the sides' sum", Setting::LeftMargin, u"200"_s, u"0"},
        {"top increase past its limit", Setting::TopMargin, u"999"_s, u"0"},
        {"right increase below 0", Setting::RightMargin, u"-5"_s, u"0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every page numbered, "第 N 页" from 4, so that each repair changes what is printed.
        std::unique_ptr<Session> damaged = tableAndQsReport(u"检测单位"_s, u"0"_s, u"4"_s);
        std::unique_ptr<Session> repaired = tableAndQsReport(u"检测单位"_s, u"0"_s, u"4"_s);
        ASSERT_TRUE(damaged && repaired);
        // A total shows in "第 N 页 共 M 页" alone.
        if (c.setting == Setting::TotalPages)
            for (Session* s : {damaged.get(), repaired.get()})
                s->options.SettingsTable.setText(Setting::PageNumberFormat, u"4"_s);
        damaged->options.SettingsTable.setText(c.setting, c.damaged);
        repaired->options.SettingsTable.setText(c.setting, QString::fromUtf16(c.repaired));
        const QString stored = damaged->options.SettingsTable.text(c.setting);
        const Outputs got = composeEvery(*damaged);
        const Outputs want = composeEvery(*repaired);
        EXPECT_EQ(got.printed, want.printed);
        EXPECT_EQ(got.docx, want.docx);
        EXPECT_EQ(got.rtf, want.rtf);
        EXPECT_EQ(got.batch, want.batch);
        // The repaired settings number pages: a label holds a number.
        static const QRegularExpression label(
            u"^textBox \\d+ \\d+ \\d+ 1000 \"[^\"]*\\d[^\"]*\"$"_s);
        EXPECT_FALSE(want.printed.filter(label).isEmpty());
        // The session's own settings are not changed by a report.
        EXPECT_EQ(damaged->options.SettingsTable.text(c.setting), stored);
    }
}

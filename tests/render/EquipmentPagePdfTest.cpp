// The equipment information page of a real data file's report, written as PDF and read back as
// text: title, the heading and equipment tables and the signature labels on their own page.
#include "core/report/ReportComposition.h"
#include "render/ReportPainter.h"

#include "support/OpenedFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

void equipmentPdfApp() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

QString equipmentPdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(EquipmentPagePdf, EquipmentPageReadsBackFromThePdf) {
    equipmentPdfApp();
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 1, 2, 3, 4, 5, 6, 8, 9}) settings.setText(record, Field::B, u"0");
    settings.setText(16, Field::B, u"1");
    settings.setText(50, Field::C, u"1111111");
    const RowTable before = s->test.RecordTable;
    ReportDocument doc;
    const ComposedReport report = composeReport(doc, *s);
    EXPECT_TRUE(report.omitted.isEmpty()) << report.omitted.join(u' ').toStdString();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(s->test.RecordTable, before);

    QTemporaryDir temp;
    const QString keep = qEnvironmentVariable("VRT_REPORT_PDF_DIR");
    const QString dir = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(dir);
    const QString pdf = QDir(dir).filePath(QStringLiteral("equipment.pdf"));
    ASSERT_EQ(writeReportPdf(doc, pdf), QString());
    const QString text = equipmentPdfText(pdf);
    ASSERT_FALSE(text.isEmpty());
    const QString name = headerText(s->test.RecordTable, 13, Field::A);
    const QString expected[] = {
        name + QStringLiteral("设备信息表"), QStringLiteral("工程名称:"),
        QStringLiteral("检测日期:"),         QStringLiteral("仪器信息"),
        QStringLiteral("位移信息"),          QStringLiteral("千斤顶信息"),
        QStringLiteral("传感器信息"),        QStringLiteral("千斤顶并联台数:"),
        QStringLiteral("传感器类型:"),       QStringLiteral("试   验:"),
        QStringLiteral("校   核:")};
    for (const QString& e : expected) {
        QString pattern = QRegularExpression::escape(e);
        pattern.replace(QStringLiteral("\\ \\ \\ "), QStringLiteral("\\s+"));
        pattern.replace(QStringLiteral("   "), QStringLiteral("\\s+"));
        EXPECT_TRUE(text.contains(QRegularExpression(pattern))) << e.toStdString() << "\n"
                                                                << text.toStdString();
    }
}

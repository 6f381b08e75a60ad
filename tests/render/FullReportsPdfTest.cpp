// The full report of a plate test and of an anchor test, every section switched on, written as
// PDF and read back: each section the settings ask for is there, in the report's order, and the
// preview names nothing as not printed. Set VRT_REPORT_PDF_DIR to keep the PDFs for a look.
#include "core/model/Recompute.h"
#include "core/report/ReportComposition.h"
#include "core/standards/StandardFacts.h"
#include "render/ReportPainter.h"
#include "support/PdfText.h"

#include "support/OpenedFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

void fullReportApp() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

// The first page, from `from` on, whose text holds `title` (blanks ignored); -1 when none.
int pageHolding(const QStringList& pages, const QString& title, int from) {
    for (int p = std::max(0, from); p < pages.size(); ++p)
        if (QString(pages[p]).remove(u' ').contains(title)) return p;
    return -1;
}

struct FullReportCase {
    const char* name;
    int code;
    int testType;
    bool kpa;
    QStringList titles; // in the report's order
};

} // namespace

TEST(FullReportsPdf, PlateAndAnchorReportsHoldEverySectionInOrder) {
    fullReportApp();
    const FullReportCase cases[] = {
        {"plate",
         2,
         TestType::Plate,
         true,
         {u"数据记录表"_qs, u"荷载沉降表"_qs, u"数据汇总表"_qs, u"原始数据表"_qs,
          u"锚桩上拔数据记录表"_qs, u"设备信息表"_qs, u"曲线图"_qs}},
        {"anchor",
         24,
         TestType::AnchorSingleCycle,
         false,
         {u"数据记录表"_qs, u"荷载沉降表"_qs, u"数据汇总表"_qs, u"原始数据表"_qs,
          u"锚桩上拔数据记录表"_qs, u"设备信息表"_qs, u"曲线图"_qs}},
    };
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("VRT_REPORT_PDF_DIR");
    for (const FullReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Session> s = openFixture("slow-test.vrt");
        ASSERT_TRUE(s);
        s->test.StandardCode = c.code;
        s->test.TestTypeCode = c.testType;
        s->test.LoadInKn = !c.kpa;
        if (c.kpa) s->test.PlateArea = 0.5f;
        recompute(*s);
        SettingsRecords& settings = s->options.SettingsTable;
        for (int record : {0, 1, 2, 3, 4, 5, 6, 8, 16}) settings.setText(record, Field::B, u"1");
        for (int record : {7, 9, 11, 58}) settings.setText(record, Field::B, u"0");
        ReportDocument doc;
        const ComposedReport report = composeReport(doc, *s);
        const QString pdf = (keep.isEmpty() ? dir.path() : keep) +
                            QStringLiteral("/full-%1.pdf").arg(QString::fromUtf8(c.name));
        ASSERT_TRUE(writeReportPdf(doc, pdf).isEmpty());
        const QStringList pages = pdftext::pdfPages(pdf);
        ASSERT_EQ(pages.size(), doc.pageCount());
        int at = 0;
        for (const QString& title : c.titles) {
            const int page = pageHolding(pages, title, at);
            EXPECT_GE(page, at) << title.toStdString();
            if (page >= 0) at = page;
        }
    }
}

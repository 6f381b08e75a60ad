// The export document: which printers run in which order, where pages break, the table count the
// word processor counts on, and the curve pages whose chart draws nothing.
#include "core/report/ExportComposition.h"

#include "support/OpenedFixture.h"

#include <gtest/gtest.h>
#include <optional>

using namespace vrt;

namespace {

// Every printer writes its step as a paragraph; chart placers draw a line on the canvas, except
// the one of `blank`, which draws nothing.
ExportPrinters recordingExportPrinters(std::optional<ExportStep> blank = std::nullopt) {
    // Builds printers that leave a readable trace instead of real content. The paragraph holds the
    // step name and those request fields that are set, so a case can check the request as well as
    // the order: "RecordTable rows 60 titled" means 60 rows and a title.
    ExportPrinters printers;
    // Both lambdas capture `blank` by value, because they are called after this function has
    // returned.
    printers.printerFor = [blank](ExportStep) -> ExportStepPrinter {
        return [blank](ReportDocument& doc, ChartCanvas& canvas, const ExportRequest& r) {
            QString text = exportStepName(r.step);
            if (r.rows) text += QStringLiteral(" rows %1").arg(r.rows);
            if (r.titled) text += QStringLiteral(" titled");
            if (r.layout) text += QStringLiteral(" layout %1").arg(r.layout);
            if (r.pictureFiles) text += QStringLiteral(" files");
            doc.paragraph(text);
            // Steps without a chart file name are not charts and draw nothing. An empty `blank`
            // compares unequal to every step, so by default each chart draws its line.
            if (!exportChartFileName(r.step).isEmpty() && r.step != blank)
                canvas.line(0, 0, 100, 100);
        };
    };
    return printers;
}

// The steps and page breaks in order.
QStringList exportSequence(const ReportDocument& doc) {
    // Reduces the recorded calls to page breaks and step names; other calls, startDoc and endDoc
    // among them, are skipped.
    QStringList steps;
    for (const QString& call : doc.calls()) {
        if (call == QStringLiteral("newPage")) steps << call;
        // The prefix up to and including the opening quote is 11 characters, and the closing quote
        // makes 12. For `paragraph "QsCurve"`, 19 characters long, this takes 7 from position 11:
        // QsCurve.
        if (call.startsWith(QStringLiteral("paragraph \"")))
            steps << call.mid(11, call.size() - 12);
    }
    return steps;
}

// One composition and what it must give. `on` lists the switches set to "1" and `nonNumeric` those
// set to "x"; the rest of the switches cleared by exportSession stay "0". The cases are filled by
// position, so the order of the members matters.
struct ExportCase {
    const char* what;
    int kind = DataKindCode::Ordinary;
    int layout = Layout::Vrt;
    int standard = 0;
    std::vector<std::pair<int, Field>> on;
    std::vector<std::pair<int, Field>> nonNumeric;
    QStringList sequence;
    int tables = 0;
};

// Prepares a session in which nothing but the case decides what is exported. It returns null if
// the fixture can't be opened, which callers must check before use.
std::unique_ptr<Session> exportSession(const ExportCase& c) {
    // The fixture is opened once, on the first call. Each case works on a duplicate, so the
    // settings of one case don't reach the next.
    static const std::unique_ptr<Session> opened = openFixture("slow-test.vrt");
    if (!opened) return nullptr;
    auto s = std::make_unique<Session>(opened->duplicate());
    s->test.DataKind = c.kind;
    s->test.RecordLayout = c.layout;
    s->test.StandardCode = c.standard;
    // Fixed counts that come back in the expected sequences: 60 for the record tables, 12 for the
    // load-settlement table and 70 for the raw data. The 2 of the summary isn't set here; it is
    // the level count derived from the fixture.
    s->test.ReadingCount = 60;
    s->test.LsRowCount = 12;
    s->test.RawRowCount = 70;
    s->view.ThreeGaugeMode = false;
    // The curve variants as the cases switch them: the engineer's own choice in the print
    // settings, which the report then follows whatever the test.
    s->options.PrintOverride = {true, true};
    SettingsRecords& settings = s->options.SettingsTable;
    // Clears the section and curve switches that the fixture's settings may hold. This must come
    // before the case's own switches are applied, or they would be lost.
    for (int record : {0, 6, 1, 8, 5, 16, 9, 2, 3, 4, 7, 11, 58, 76, 77, 68})
        settings.setText(record, Field::B, u"0");
    // Three switches outside column B: 63A selects format two of the tables, 78A the level table
    // beside the reduced curves, and 53C the pile-top columns of self-balanced records.
    settings.setText(63, Field::A, u"0");
    settings.setText(78, Field::A, u"0");
    settings.setText(53, Field::C, u"0");
    for (const auto& [record, field] : c.on) settings.setText(record, field, u"1");
    // Applied last, so a switch listed in both places ends up as "x".
    for (const auto& [record, field] : c.nonNumeric) settings.setText(record, field, u"x");
    return s;
}

constexpr Field ExA = Field::A, ExB = Field::B, ExC = Field::C;

} // namespace

// The break rule in short: a section opens a new page if something was printed before it, so the
// first section has none in front. A curve's heading and the curve itself stay on one page, with
// the break before the heading.
TEST(ExportComposition, SectionsAndPageBreaksFollowTheSettingsAndTheTestKind) {
    const int SB = DataKindCode::SelfBalanced, HZ = DataKindCode::Horizontal;
    // Some choices to know when reading the cases. Switch 68 turns CurvePageHeader into
    // CurvePageHeaderTable. Switches 3 and 7 together give s-t in place of s-lgt for an ordinary
    // test, but s-lgt and the converted curve for a self-balanced one. With reduced curves (9),
    // the layout number equals the count of curves selected: 2, 3 and 4 give layout 3. Curve
    // headings don't add to the table count, not even CurvePageHeaderTable.
    const ExportCase cases[] = {
        {"nothing switched on", 0, Layout::Vrt, 0, {}, {}, {}, 0},
        {"every table of an oil-pressure record, then Q-s",
         0,
         Layout::VrtOil,
         0,
         {{0, ExB}, {6, ExB}, {1, ExB}, {8, ExB}, {5, ExB}, {16, ExB}, {2, ExB}},
         {},
         {"RecordTableOil rows 60 titled", "newPage", "LoadSettlementTable rows 12", "newPage",
          "SummaryTable rows 2", "newPage", "RawDataTable rows 70", "newPage",
          "AnchorPileTable rows 60", "newPage", "DeviceInfo", "newPage", "CurvePageHeader",
          "QsCurve"},
         6},
        {"format two: record and raw tables of format two",
         0,
         Layout::VrtOil,
         0,
         {{0, ExB}, {8, ExB}, {63, ExA}},
         {},
         {"RecordTable2 rows 60 titled", "newPage", "RawDataTable2 rows 70"},
         2},
        {"a lone later section opens no page",
         0,
         Layout::Vrt,
         0,
         {{6, ExB}, {1, ExB}},
         {},
         {"LoadSettlementTable rows 12", "newPage", "SummaryTable rows 2"},
         2},
        {"single cycle: load-curve variant, no s-lgQ, the last pages always break",
         0,
         Layout::Vrt,
         0,
         {{2, ExB}, {4, ExB}, {58, ExB}, {76, ExB}, {77, ExB}, {68, ExB}},
         {},
         {"CurvePageHeaderTable", "LoadCurveAlt", "newPage", "CurvePageHeaderTable", "HdYdHCurve",
          "newPage", "CurvePageHeaderTable", "LgHLgYCurve"},
         0},
        {"uplift curves after a table",
         0,
         Layout::Vrt,
         0,
         {{16, ExB}, {2, ExB}, {3, ExB}, {4, ExB}, {11, ExB}},
         {},
         {"DeviceInfo", "newPage", "CurvePageHeader", "LoadCurveAlt", "newPage", "CurvePageHeader",
          "DeltaLgUCurve", "newPage", "CurvePageHeader", "DeltaLgtCurve"},
         1},
        {"s-t in place of s-lgt",
         0,
         Layout::Vrt,
         0,
         {{3, ExB}, {7, ExB}},
         {},
         {"CurvePageHeader", "StCurve"},
         0},
        {"self-balanced, format two with pile-top columns, converted data and curve",
         SB,
         Layout::Vrt,
         0,
         {{0, ExB}, {5, ExB}, {1, ExB}, {3, ExB}, {7, ExB}, {63, ExA}, {53, ExC}},
         {},
         {"ZphDataTopRows rows 60 titled", "newPage", "ZphSummaryTable rows 2", "newPage",
          "ZphConvertedTable rows 60", "newPage", "CurvePageHeader", "SlgtCurve", "newPage",
          "CurvePageHeader", "QsCurvePlain"},
         3},
        {"self-balanced code 61 stays in format one",
         SB,
         Layout::Vrt,
         61,
         {{0, ExB}, {63, ExA}},
         {},
         {"ZphType61Data2 rows 60 titled"},
         1},
        {"self-balanced format one with pile-top columns",
         SB,
         Layout::Vrt,
         0,
         {{0, ExB}, {53, ExC}},
         {},
         {"ZphRecordAltTop2 rows 60 titled"},
         1},
        {"horizontal record and summary tables, H0-t-x0 and H0-dY0/dH0",
         HZ,
         Layout::VrtOil,
         0,
         {{0, ExB}, {6, ExB}, {1, ExB}, {2, ExB}, {4, ExB}},
         {},
         {"HorzDataOil rows 60 titled", "newPage", "HorzRecord rows 60 titled", "newPage",
          "HorzSummary rows 2 titled", "newPage", "CurvePageHeader", "HtY0", "newPage",
          "CurvePageHeader", "HdY0dH"},
         3},
        {"gauge codes: delta s-lgt then alpha-P",
         0,
         Layout::Vrt,
         124,
         {{68, ExB}},
         {},
         {"CurvePageHeaderTable", "DeltaSlgt", "CurvePageHeaderTable", "AlphaP"},
         0},
        {"code 271: delta s-lgt alone",
         0,
         Layout::Vrt,
         271,
         {},
         {},
         {"CurvePageHeader", "DeltaSlgt"},
         0},
        {"reduced curves, two curves with the level table",
         0,
         Layout::Vrt,
         0,
         {{9, ExB}, {2, ExB}, {3, ExB}, {78, ExA}},
         {},
         {"ChartPageHeader layout 2", "SmallCurvesWithLevels files"},
         0},
        {"reduced curves, three curves after a table",
         0,
         Layout::Vrt,
         0,
         {{1, ExB}, {9, ExB}, {2, ExB}, {3, ExB}, {4, ExB}, {68, ExB}},
         {},
         {"SummaryTable rows 2", "newPage", "CurvePageHeaderTableExport layout 3",
          "SmallCurves files"},
         1},
        {"reduced curves, none selected: no heading and no charts",
         0,
         Layout::Vrt,
         0,
         {{9, ExB}},
         {},
         {},
         0},
        // A single-cycle test keeps ordinary records (a horizontal file takes its cyclic page).
        {"reduced curves of a horizontal single-cycle test",
         0,
         Layout::Vrt,
         0,
         {{9, ExB}, {58, ExB}, {2, ExB}, {78, ExA}},
         {},
         {"CurvePageHeaderExport layout 1", "SmallCurvesHorz files"},
         0},
        {"reduced curves of a horizontal multi-cycle test",
         HZ,
         Layout::Vrt,
         0,
         {{9, ExB}, {2, ExB}, {4, ExB}},
         {},
         {"CurvePageHeaderExport layout 2", "SmallCurvesCyclic files"},
         0},
        // The summary beside the reduced curves is a page of tests of levels: a horizontal test
        // keeps its cyclic page whatever that switch holds, as the printed report does.
        {"reduced curves of a horizontal multi-cycle test, the summary switch on",
         HZ,
         Layout::Vrt,
         0,
         {{9, ExB}, {2, ExB}, {4, ExB}, {78, ExA}},
         {},
         {"CurvePageHeaderExport layout 2", "SmallCurvesCyclic files"},
         0},
        {"a switch that holds no number takes its default (off), as in the preview",
         0,
         Layout::Vrt,
         0,
         {},
         {{0, ExB}, {63, ExA}, {68, ExB}},
         {},
         0},
    };
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Session> s = exportSession(c);
        ASSERT_TRUE(s);
        // "SummaryTable rows 2" rests on this. If the fixture derived another level count, the
        // test stops here instead of failing in the sequences.
        ASSERT_EQ(s->derived.LevelCount(), 2);
        ReportDocument doc;
        const ExportedReport report = composeExportDocument(doc, *s, {}, recordingExportPrinters());
        // Joined into one string, so that a failure shows both sequences as readable text.
        EXPECT_EQ(exportSequence(doc).join(u" | ").toStdString(),
                  c.sequence.join(u" | ").toStdString());
        EXPECT_EQ(report.tableCount, c.tables);
        // Holds for the empty cases too: a document without sections is still started and ended.
        EXPECT_EQ(doc.calls().front(), QStringLiteral("startDoc"));
        EXPECT_EQ(doc.calls().back(), QStringLiteral("endDoc"));
    }
}

TEST(ExportComposition, ChartsThatDrawNothingAreNamedAndMissingPrintersLeaveNoPage) {
    ExportCase c;
    c.on = {{0, ExB}, {6, ExB}, {1, ExB}, {2, ExB}, {3, ExB}};
    // Code 205 adds the delta s-lgt and alpha-P pages although no switch in `on` asks for them.
    // Here they are on separate pages, unlike the case with code 124 above, which prints them
    // without a break between.
    c.standard = 205;
    std::unique_ptr<Session> s = exportSession(c);
    ASSERT_TRUE(s);
    // Kept for the last two checks, after three compositions of the same session.
    const Session before = s->duplicate();

    ExportPrinters printers = recordingExportPrinters();
    // The wrapper below needs its own copy of the recording printers. Calling through `printers`
    // would reach the wrapper itself and recurse without end.
    const ExportPrinters all = printers;
    printers.printerFor = [all](ExportStep step) -> ExportStepPrinter {
        // An empty printer means the step is left out. This takes one table and one curve, to show
        // that neither leaves a heading or a blank page behind.
        if (step == ExportStep::LoadSettlementTable || step == ExportStep::SlgtCurve) return {};
        return all.printerFor(step);
    };
    ReportDocument doc;
    ExportedReport report = composeExportDocument(doc, *s, {}, printers);
    EXPECT_EQ(exportSequence(doc),
              (QStringList{"RecordTable rows 60 titled", "newPage", "SummaryTable rows 2",
                           "newPage", "CurvePageHeader", "QsCurve", "newPage", "CurvePageHeader",
                           "DeltaSlgt", "newPage", "CurvePageHeader", "AlphaP"}));
    // Record table and summary make 2. The load-settlement table has no printer, so it isn't
    // counted although its switch is on.
    EXPECT_EQ(report.tableCount, 2); // the heading of the Q-s page is table 3
    // The s-lgt page is left out whole, its heading with it; every other chart drew.
    EXPECT_TRUE(report.notes.isEmpty()) << report.notes.join(u'\n').toStdString();

    // A chart that draws nothing is named as the preview names it; the document is composed
    // all the same.
    ReportDocument again;
    // Here the s-lgt printer exists but puts nothing on the canvas, which is a different case from
    // a missing printer: the page stays and a note reports it.
    report = composeExportDocument(again, *s, {}, recordingExportPrinters(ExportStep::SlgtCurve));
    ASSERT_EQ(report.notes.size(), 1);
    // Just the start and the end of the note are fixed; the text between them is not compared.
    EXPECT_TRUE(report.notes[0].startsWith(QStringLiteral("曲线：")));
    EXPECT_TRUE(report.notes[0].endsWith(QStringLiteral("未能绘制")));
    // Three tables (record, load-settlement, summary) and four curves (Q-s, s-lgt, delta s-lgt,
    // alpha-P) on a page each. The blank s-lgt page is among the seven.
    EXPECT_EQ(again.pageCount(), 7);

    // Without any printer: nothing composed, no page.
    ReportDocument none;
    // printerFor itself is unset here, unlike the wrapper above, which returns an empty printer
    // for two steps. Composing has to cope with both.
    report = composeExportDocument(none, *s, {}, ExportPrinters{});
    EXPECT_EQ(none.pageCount(), 0);
    EXPECT_EQ(report.tableCount, 0);

    // Composing must not touch the session: header items and settings are the same as before the
    // first export.
    EXPECT_TRUE(s->test.RecordTable == before.test.RecordTable);
    EXPECT_TRUE(s->options.SettingsTable == before.options.SettingsTable);
}

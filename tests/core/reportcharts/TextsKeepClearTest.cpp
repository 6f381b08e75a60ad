// No chart writes a text over another text or over an axis line: every report chart and every
// screen chart of every fixture file (and of a creep test), its texts taken as the boxes the
// painters give them (as high as their font, their characters as wide as the painters' faces set
// them, stretched as a curve page stretches the picture for the report's charts).
#include "core/charts/ChartContext.h"
#include "core/charts/CurveViews.h"
#include "core/charts/NamedCurves.h"
#include "core/export/WordExport.h"
#include "core/model/Recompute.h"
#include "core/platform/ChartCanvas.h"
#include "core/platform/ReportDocument.h"
#include "core/report/ExportComposition.h"
#include "core/report/PrintInfoState.h"
#include "core/report/ReportComposition.h"
#include "core/reportcharts/ReportCharts.h"
#include "core/standards/StandardFacts.h"

#include "support/AnchorCreepSessions.h"
#include "support/OpenedFixture.h"
#include "support/SegmentThroughBox.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

// A text's width in units of its font size as the painters' faces (DejaVu Sans for "Tahoma",
// Noto CJK for the wide characters) set it, a little on the wide side.
double tkcEms(const QString& text) {
    double ems = 0;
    for (const QChar c : text) {
        if (c.isLowSurrogate()) continue;
        const char16_t u = c.unicode();
        if (u >= 0x2E80 || u == u'△' || u == u'Δ')
            ems += 1.0;
        else if (c.isDigit())
            ems += 0.64;
        else if (u == u'.' || u == u',' || u == u':' || u == u' ' || u == u'i' || u == u'l' ||
                 u == u'j')
            ems += 0.32;
        else if (u == u'(' || u == u')' || u == u'-' || u == u'/' || u == u't' || u == u'f' ||
                 u == u'r')
            ems += 0.4;
        else if (u == u'm' || u == u'M' || u == u'W' || u == u'w')
            ems += 0.98;
        else if (c.isUpper())
            ems += 0.75;
        else
            ems += 0.64;
    }
    return ems;
}

struct TkcBox {
    QRectF box;
    QString text;
};

// The texts' boxes and the frame's lines (solid upright or flat lines, long or short, drawn
// before the first curve or marker, or the pen set after the first text: axes, ticks, cell
// borders) of a drawing whose texts are `xPerY` x units wide
// for a y unit of height.
struct TkcDrawing {
    std::vector<TkcBox> texts;
    std::vector<QLineF> lines;
};
TkcDrawing tkcDrawing(const DisplayList& picture, double xPerY) {
    TkcDrawing out;
    const bool yUp = picture.window() && picture.window()->height() < 0;
    double size = 30;
    // A pen set anew once the frame has written its texts begins the curves.
    bool data = false, texts = false;
    PenStyle style = PenStyle::Solid;
    for (const DrawCall& c : picture.calls()) {
        switch (c.kind) {
        case DrawCall::Kind::Font:
            size = c.a;
            break;
        case DrawCall::Kind::PenStyle:
            style = c.style;
            data = data || texts;
            break;
        case DrawCall::Kind::PenColour:
            data = data || texts;
            break;
        case DrawCall::Kind::Text: {
            texts = true;
            if (c.text.trimmed().isEmpty()) break;
            // Painted by the smaller of the two scales.
            const double half = tkcEms(c.text) * size * std::min(1.0, xPerY) / 2;
            const double high = size * std::min(1.0, 1 / xPerY);
            out.texts.push_back({QRectF(QPointF(c.a - half, c.b),
                                        QPointF(c.a + half, yUp ? c.b - high : c.b + high))
                                     .normalized(),
                                 c.text});
            break;
        }
        case DrawCall::Kind::Line: {
            const QLineF l(c.a, c.b, c.c, c.d);
            if (!data && style == PenStyle::Solid && (l.dx() == 0 || l.dy() == 0))
                out.lines.push_back(l);
            break;
        }
        case DrawCall::Kind::LineTo:
        case DrawCall::Kind::Circle:
            data = true;
            break;
        default:
            break;
        }
    }
    return out;
}

// A unit of overlap is forgiven: texts that touch do not cover each other.
constexpr double TkcSlack = 1;

bool tkcOverlap(const QRectF& a, const QRectF& b) {
    const QRectF i = a.intersected(b);
    return i.width() > TkcSlack && i.height() > TkcSlack;
}

bool tkcCrosses(const QLineF& l, const QRectF& r) {
    return ::testsupport::segmentThroughBox(l, r, TkcSlack);
}

// What is wrong with a drawing, one line a fault.
QStringList tkcFaults(const DisplayList& picture, double xPerY) {
    const TkcDrawing d = tkcDrawing(picture, xPerY);
    QStringList faults;
    for (std::size_t i = 0; i < d.texts.size(); ++i) {
        for (std::size_t j = i + 1; j < d.texts.size(); ++j)
            if (tkcOverlap(d.texts[i].box, d.texts[j].box))
                faults << u'"' + d.texts[i].text + QStringLiteral("\" over \"") + d.texts[j].text +
                              u'"';
        for (const QLineF& line : d.lines)
            if (tkcCrosses(line, d.texts[i].box))
                faults << u'"' + d.texts[i].text +
                              QStringLiteral("\" crossed by the line (%1, %2)-(%3, %4)")
                                  .arg(line.x1())
                                  .arg(line.y1())
                                  .arg(line.x2())
                                  .arg(line.y2());
    }
    return faults;
}

// How a curve page stretches the report's pictures: x units a text takes for a y unit of its
// height.
double tkcPageStretch(const DisplayList& picture) {
    const double aspect = (ChartSurfaceHeight * 0.7) / (ChartSurfaceWidth * 0.6);
    const QRectF shown = placedShown(picture, aspect);
    return shown.height() > 0 ? aspect * shown.width() / shown.height() : 1;
}

double tkcScreenStretch(const DisplayList& picture) {
    return picture.window() ? std::fabs(picture.window()->width() / picture.window()->height()) : 1;
}

std::vector<std::pair<QString, std::unique_ptr<Session>>> tkcSessions() {
    std::vector<std::pair<QString, std::unique_ptr<Session>>> sessions;
    const QDir folder(QStringLiteral(VRT_FIXTURES "/files"));
    for (const QString& name : folder.entryList(
             {u"*.vrt"_qs, u"*.vmk"_qs, u"*.vhn"_qs, u"*.vwy"_qs, u"*.zph"_qs}, QDir::Files))
        if (std::unique_ptr<Session> s = openFixture(name.toUtf8().constData()))
            sessions.emplace_back(name, std::move(s));
    sessions.emplace_back(u"creep"_qs, std::make_unique<Session>(testsessions::anchorCreepTest()));
    return sessions;
}

} // namespace

TEST(TextsKeepClear, NoChartWritesOverATextOrAnAxis) {
    QStringList faults;
    for (auto& [name, session] : tkcSessions()) {
        for (const QString& chart : reportCharts()) {
            ChartCanvas canvas;
            if (!drawReportChart(*session, chart, canvas) || canvas.displayList().empty()) continue;
            for (const QString& f :
                 tkcFaults(canvas.displayList(), tkcPageStretch(canvas.displayList())))
                faults << name + QStringLiteral(" report ") + chart + QStringLiteral(": ") + f;
        }
        for (const QString& chart : namedCurves()) {
            ChartCanvas canvas;
            if (!drawNamedCurve(*session, chart, canvas) || canvas.displayList().empty()) continue;
            for (const QString& f :
                 tkcFaults(canvas.displayList(), tkcScreenStretch(canvas.displayList())))
                faults << name + QStringLiteral(" screen ") + chart + QStringLiteral(": ") + f;
        }
        for (int view = QsCurve; view <= AlphaLoadCurve; ++view) {
            Session copy = session->duplicate();
            ChartContext context;
            ChartCanvas canvas;
            showCurve(copy, view, context, canvas);
            for (const QString& f :
                 tkcFaults(canvas.displayList(), tkcScreenStretch(canvas.displayList())))
                faults << name + QStringLiteral(" screen view ") + QString::number(view) +
                              QStringLiteral(": ") + f;
        }
    }
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.join(u'\n').toStdString();
}

// Drawn for a small place, with their texts scaled up as the reduced pages draw them, the report
// charts still keep their texts off one another and off the axes.
TEST(TextsKeepClear, ChartsDrawnForSmallPlacesKeepTheirLargerTextsClear) {
    QStringList faults;
    for (auto& [name, session] : tkcSessions()) {
        for (const QString& chart : reportCharts()) {
            for (const double scale : {1.4, 2.4}) {
                ChartCanvas canvas;
                canvas.setTextScale(scale);
                if (!drawReportChart(*session, chart, canvas) || canvas.displayList().empty())
                    continue;
                for (const QString& f :
                     tkcFaults(canvas.displayList(), tkcPageStretch(canvas.displayList())))
                    faults << name + QStringLiteral(" report ") + chart + QStringLiteral(" at ") +
                                  QString::number(scale) + QStringLiteral(": ") + f;
            }
        }
    }
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.join(u'\n').toStdString();
}

namespace {

// How a picture placed in `box` stretches its texts: x units a text takes for a y unit of its
// height there.
double tkcBoxStretch(const DisplayList& picture, const QRectF& box) {
    const double aspect = box.height() / box.width();
    const QRectF shown = placedShown(picture, aspect);
    return shown.height() > 0 ? aspect * shown.width() / shown.height() : 1;
}

} // namespace

// The charts as the reduced pages (of every family: the vertical, single- and multi-cycle
// horizontal and summary-and-curves pages, with the s-lgt chart or the s-t chart in its place)
// draw and place them, their texts at the size they print at in their places, keep their texts
// clear; and the places of a page do not overlap.
TEST(TextsKeepClear, ReducedPagesKeepTheirChartsAndTextsClear) {
    QStringList faults;
    int charts = 0;
    for (auto& [name, session] : tkcSessions()) {
        SettingsRecords& settings = session->options.SettingsTable;
        for (int record : {2, 3, 4, 9}) settings.setText(record, Field::B, u"1"_s);
        for (const char16_t* table : {u"0", u"1"})
            for (const char16_t* together : {u"0", u"1"})
                for (int variant = 0; variant < 4; ++variant) {
                    const bool word = variant % 2 == 1, st = variant >= 2;
                    settings.setText(68, Field::B, table); // the level table under the heading
                    settings.setText(69, Field::B, table);
                    settings.setText(78, Field::A, together);
                    settings.setText(7, Field::B, st ? u"1"_s : u"0"_s);
                    recompute(*session);
                    ReportDocument doc;
                    if (word)
                        composeExportDocument(doc, *session, {}, wordExportPrinters(*session));
                    else
                        composeReport(doc, *session);
                    for (std::size_t p = 0; p < doc.pages().size(); ++p) {
                        std::vector<QRectF> places;
                        for (const ReportItem& item : doc.pages()[p].items) {
                            if (item.kind != ReportItem::Kind::Chart || !item.chart) continue;
                            ++charts;
                            const QString where =
                                name + QStringLiteral(" %1 page %2 (68 B %3, 78 A %4, 7 B %5)")
                                           .arg(word ? u"Word"_s : u"preview"_s)
                                           .arg(p + 1)
                                           .arg(QString::fromUtf16(table))
                                           .arg(QString::fromUtf16(together))
                                           .arg(st ? 1 : 0);
                            for (const QRectF& other : places)
                                if (tkcOverlap(other, item.box))
                                    faults
                                        << where + QStringLiteral(": places overlap by %1")
                                                       .arg(other.intersected(item.box).height());
                            places.push_back(item.box);
                            for (const QString& f :
                                 tkcFaults(*item.chart, tkcBoxStretch(*item.chart, item.box)))
                                faults << where + QStringLiteral(": ") + f;
                        }
                    }
                }
    }
    faults.removeDuplicates();
    EXPECT_GT(charts, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.join(u'\n').toStdString();
}

namespace {

// The texts of a drawing in the order written, blanks left out, one a line; with `named`, only
// those that name something (a chart's title, an axis's name and unit, a title's pieces), not
// its values nor its levels' labels.
QStringList tkcTexts(const DisplayList& picture, bool named) {
    static const QRegularExpression letter(u"[A-Za-z\u4e00-\u9fff]"_s);
    static const QRegularExpression levelLabel(u"^\\s*\\(\\d+\\)"_s);
    QStringList out;
    for (const DrawCall& c : picture.calls())
        if (c.kind == DrawCall::Kind::Text &&
            (!named || (letter.match(c.text).hasMatch() && !levelLabel.match(c.text).hasMatch())))
            out << QString(c.text).remove(u' ');
    return out;
}

// The texts of a drawing that stand past what its picture shows (its window and a quarter of it
// around), as the canvas measures them: a picture cuts them at its edge.
QStringList tkcPastTheEdge(const DisplayList& picture) {
    const std::optional<QRectF> window = picture.window();
    if (!window) return {};
    const QRectF reach = pictureReach(window->normalized()).adjusted(-1, -1, 1, 1);
    const bool yUp = window->height() < 0;
    const double xPerY = std::max(1.0, std::fabs(window->width() / window->height()));
    QStringList out;
    double size = 30;
    for (const DrawCall& c : picture.calls()) {
        if (c.kind == DrawCall::Kind::Font) size = c.a;
        if (c.kind != DrawCall::Kind::Text || c.text.trimmed().isEmpty() || c.follows) continue;
        const double half = textWidthInEms(c.text) * size * xPerY / 2;
        const QRectF box =
            QRectF(QPointF(c.a - half, c.b), QPointF(c.a + half, yUp ? c.b - size : c.b + size))
                .normalized();
        if (!reach.contains(box)) out << c.text;
    }
    return out;
}

} // namespace

// Drawn larger for a small place (a reduced page's picture in a Word document draws its texts
// up to three times their size), every report chart keeps every title it has at its
// own size, and none stands past the picture's edge: "Y0(mm)" and "时间 t(h)" of the H-t-Y0
// chart met its title and the band's loads and were left out, as was the H-Y0 chart's "Y0(mm)"
// under its title, and the elastic-plastic chart's title, moved off its axis, was cut at the
// picture's right edge.
TEST(TextsKeepClear, ChartsDrawnForSmallPlacesKeepEveryTitle) {
    std::vector<std::pair<QString, std::unique_ptr<Session>>> sessions = tkcSessions();
    const struct {
        const char* name;
        int code, testType;
    } kinds[] = {
        {"horizontal single-cycle", 93, TestType::HorizontalSingleCycle},
        {"horizontal multi-cycle", 62, TestType::HorizontalMultiCycle},
        {"uplift", 13, TestType::Uplift},
        {"anchor", 24, TestType::AnchorSingleCycle},
        {"plate", 2, TestType::Plate},
    };
    for (const auto& k : kinds)
        for (const char* file : {"large-loads.vrt", "slow-test.vrt"})
            if (std::unique_ptr<Session> s = openFixtureAs(file, k.code, k.testType))
                sessions.emplace_back(
                    QString::fromUtf8(file) + u" as "_s + QString::fromUtf8(k.name), std::move(s));
    QStringList faults;
    for (auto& [name, session] : sessions) {
        for (const QString& chart : reportCharts()) {
            ChartCanvas plain;
            if (!drawReportChart(*session, chart, plain) || plain.displayList().empty()) continue;
            const QStringList titles = tkcTexts(plain.displayList(), true);
            for (const double scale : {1.5, 2.0, 2.5, 3.0}) {
                ChartCanvas canvas;
                canvas.setTextScale(scale);
                drawReportChart(*session, chart, canvas);
                // A title broken over lines is found whole in them.
                const QString kept = tkcTexts(canvas.displayList(), false).join(QString());
                for (const QString& title : titles)
                    if (!kept.contains(title))
                        faults << name + u' ' + chart + u" at "_s + QString::number(scale) +
                                      u": \""_s + title + u"\" left out"_s;
                for (const QString& text : tkcPastTheEdge(canvas.displayList()))
                    faults << name + u' ' + chart + u" at "_s + QString::number(scale) + u": \""_s +
                                  text + u"\" past the picture's edge"_s;
            }
        }
    }
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.join(u'\n').toStdString();
}

// The Word document's reduced pictures at the narrowest the margins make them (their texts drawn
// the largest) keep every name they have at the widest, and none of their texts stands past the
// picture's edge: the DOCX lost "s(mm)", "P(kN)", "Y0(mm)" and "时间 t(h)" from 60 + 60 on, and
// cut the elastic-plastic chart's title at its right edge.
TEST(TextsKeepClear, WordPicturesAtTheNarrowestKeepTheirNames) {
    std::vector<std::pair<QString, std::unique_ptr<Session>>> sessions = tkcSessions();
    for (const char* file : {"large-loads.vrt", "slow-test.vrt"})
        if (std::unique_ptr<Session> s = openFixtureAs(file, 93, TestType::HorizontalSingleCycle))
            sessions.emplace_back(QString::fromUtf8(file) + u" as single-cycle"_s, std::move(s));
    QStringList faults;
    int charts = 0;
    for (auto& [name, session] : sessions) {
        SettingsRecords& settings = session->options.SettingsTable;
        for (int record : {2, 3, 4, 9}) settings.setText(record, Field::B, u"1"_s);
        settings.setText(68, Field::B, u"1"_s); // the level table under the heading
        settings.setText(69, Field::B, u"1"_s);
        std::vector<QStringList> widest; // the names of each picture at the widest
        for (const int side : {0, MaxLeftRightIncrease / 3, MaxLeftRightIncrease / 2}) {
            settings.setText(Setting::LeftMargin, QString::number(side));
            settings.setText(Setting::RightMargin, QString::number(side));
            recompute(*session);
            ReportDocument doc;
            composeExportDocument(doc, *session, {}, wordExportPrinters(*session));
            std::size_t picture = 0;
            for (const ReportPage& page : doc.pages())
                for (const ReportItem& item : page.items) {
                    if (item.kind != ReportItem::Kind::Chart || !item.chart) continue;
                    const QString where =
                        name + QStringLiteral(" picture %1 at %2 + %2").arg(picture + 1).arg(side);
                    ++charts;
                    const QString kept = tkcTexts(*item.chart, false).join(QString());
                    if (side == 0)
                        widest.push_back(tkcTexts(*item.chart, true));
                    else if (picture < widest.size())
                        for (const QString& title : widest[picture])
                            if (!kept.contains(title))
                                faults << where + u": \""_s + title + u"\" left out"_s;
                    for (const QString& text : tkcPastTheEdge(*item.chart))
                        faults << where + u": \""_s + text + u"\" past the picture's edge"_s;
                    ++picture;
                }
            if (side != 0 && picture != widest.size())
                faults << name + QStringLiteral(": %1 pictures at %2 + %2, %3 at 0 + 0")
                                     .arg(picture)
                                     .arg(side)
                                     .arg(widest.size());
        }
    }
    faults.removeDuplicates();
    EXPECT_GT(charts, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.join(u'\n').toStdString();
}

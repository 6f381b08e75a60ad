// Small open tests for the vertical report charts, and readers of their display lists.
#pragma once

#include "core/charts/QsChartFixtures.h"
#include "core/model/Session.h"
#include "core/model/TimeCurves.h"
#include "core/platform/ChartCanvas.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace vrt::reportchartstests {

using Kind = DrawCall::Kind;

// An open pile test of standard 5 with one level per (load, cumulative settlement), axis steps
// of 200 kN and 1 mm, loads in kN, the default options.
inline std::unique_ptr<Session> levelTest(std::initializer_list<std::pair<double, double>> levels) {
    auto s = std::make_unique<Session>();
    validateSettings(s->options.SettingsTable);
    s->CurrentFilePath = QStringLiteral("/data/R1.vrt");
    s->test.StandardCode = 5;
    s->test.TestTypeCode = 1;
    s->test.RecordLayout = 2;
    s->test.LoadInKn = true;
    s->test.AxisStepLoad = 200;
    s->test.AxisStepSettlement = 1;
    for (const auto& [load, settlement] : levels) {
        LevelSummaryRow row;
        row.Load = load;
        row.CumulativeSettlement = settlement;
        s->derived.LevelSummary.push_back(row);
        s->derived.MaxLoad = std::max(s->derived.MaxLoad, static_cast<float>(load));
    }
    s->test.LsRowCount = static_cast<int>(s->derived.LevelSummary.size()) * 2;
    return s;
}

// One reading point: level index, load, minutes elapsed in the level, displacement.
struct Reading {
    int level;
    float load;
    float minutes;
    float displacement;
};

// An open pile test holding its reading points, the maximum load and its level found from them
// and the time marks built as the recompute builds them.
inline std::unique_ptr<Session> readingTest(std::initializer_list<Reading> readings) {
    auto s = levelTest({});
    s->test.LoadReadIntervals = {5, 10, 15, 15, 15, 15, 30};
    s->test.UnloadReadIntervals = {15, 15, 30, 30, 30, 30, 60};
    for (const Reading& r : readings) {
        s->derived.ReadingPoints.push_back(
            {r.load, r.displacement, r.minutes, float(r.level), r.displacement});
        if (r.load > s->derived.MaxLoad) {
            s->derived.MaxLoad = r.load;
            s->derived.MaxLoadLevel = r.level;
        }
        s->derived.MaxElapsedMinutes =
            std::max(s->derived.MaxElapsedMinutes, int(std::lround(r.minutes)));
    }
    s->test.LsRowCount = static_cast<int>(readings.size());
    IndexLoadUnloadPoints(*s);
    return s;
}

// A test of some kind, for the choice of the chart it is handed to: data kind, standard code,
// test type, three gauges in use, the text of the settings record that chooses a layout, and
// the chart expected ("" for the vertical chart itself).
struct KindCase {
    int dataKind, code, type;
    bool threeGauges;
    const char* option;
    const char* chart;
};
inline std::unique_ptr<Session> kindTest(const KindCase& c, int optionRecord) {
    auto s = levelTest({{100, 1}});
    s->test.DataKind = c.dataKind;
    s->test.StandardCode = c.code;
    s->test.TestTypeCode = c.type;
    s->view.ThreeGaugeMode = c.threeGauges;
    s->options.SettingsTable.setText(optionRecord, Field::A, QString::fromUtf8(c.option));
    return s;
}

using qstests::callsOf;

// The texts drawn at height y, in order.
inline QStringList textsAtHeight(const ChartCanvas& canvas, double y) {
    QStringList out;
    for (const DrawCall& c : callsOf(canvas, Kind::Text))
        if (std::abs(c.b - y) < 1e-6) out << c.text;
    return out;
}

// The texts drawn at x, from the bottom of the chart up.
inline QStringList textsAtX(const ChartCanvas& canvas, double x) {
    std::vector<DrawCall> at;
    for (const DrawCall& c : callsOf(canvas, Kind::Text))
        if (std::abs(c.a - x) < 1e-6) at.push_back(c);
    std::stable_sort(at.begin(), at.end(),
                     [](const DrawCall& a, const DrawCall& b) { return a.b < b.b; });
    QStringList out;
    for (const DrawCall& c : at) out << c.text;
    return out;
}

// The first text call whose text is `text`; a call of no kind when there is none.
inline DrawCall textCall(const ChartCanvas& canvas, const QString& text) {
    for (const DrawCall& c : callsOf(canvas, Kind::Text))
        if (c.text == text) return c;
    ADD_FAILURE() << "no text " << text.toStdString();
    return DrawCall{};
}

inline QStringList allTexts(const ChartCanvas& canvas) {
    QStringList out;
    for (const DrawCall& c : callsOf(canvas, Kind::Text)) out << c.text;
    return out;
}

// The x of every vertical line hanging `length` units from the axis at y = top (drawn down from
// the axis or up to it).
inline std::vector<double> hangingTicks(const ChartCanvas& canvas, double top, double length) {
    std::vector<double> out;
    for (const DrawCall& c : callsOf(canvas, Kind::Line)) {
        const double upper = std::max(c.b, c.d), lower = std::min(c.b, c.d);
        if (c.a == c.c && std::abs(upper - top) < 1e-9 && std::abs(lower - (top - length)) < 1e-9)
            out.push_back(c.a);
    }
    return out;
}

} // namespace vrt::reportchartstests

// Small s-lgt tests built from reading points, and display-list expectations with a tolerance.
#pragma once

#include "core/charts/SlgtChart.h"
#include "core/model/Session.h"
#include "core/model/TimeCurves.h"
#include "core/platform/ChartCanvas.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// Readable failures: texts as UTF-8.
namespace vrt::slgttests {

using Kind = DrawCall::Kind;

// One reading point: level index, load, minutes elapsed in the level, displacement.
struct Reading {
    int level;
    float load;
    float minutes;
    float displacement;
};

// An open ordinary test that holds nothing but its reading points, with the default options,
// a displacement step of 1 mm and the maximum load and its first level found from the points.
inline Session slgtTest(std::initializer_list<Reading> readings) {
    Session s;
    s.CurrentFilePath = QStringLiteral("/data/S1.vrt");
    validateSettings(s.options.SettingsTable);
    s.test.StandardCode = 5;
    s.test.AxisStepSettlement = 1;
    s.test.LoadReadIntervals = {5, 10, 15, 15, 15, 15, 30};
    s.test.UnloadReadIntervals = {15, 15, 30, 30, 30, 30, 60};
    for (const Reading& r : readings) {
        s.derived.ReadingPoints.push_back(
            {r.load, r.displacement, r.minutes, float(r.level), r.displacement});
        if (r.load > s.derived.MaxLoad) {
            s.derived.MaxLoad = r.load;
            s.derived.MaxLoadLevel = r.level;
        }
        s.derived.MaxElapsedMinutes =
            std::max(s.derived.MaxElapsedMinutes, int(std::lround(r.minutes)));
    }
    IndexLoadUnloadPoints(s); // the time marks, as the recompute leaves them
    return s;
}

inline DrawCall call(Kind kind, double a = 0, double b = 0, double c = 0, double d = 0) {
    DrawCall out{};
    out.kind = kind;
    out.a = a;
    out.b = b;
    out.c = c;
    out.d = d;
    return out;
}
inline DrawCall moveTo(double x, double y) {
    return call(Kind::MoveTo, x, y);
}
inline DrawCall lineTo(double x, double y) {
    return call(Kind::LineTo, x, y);
}
inline DrawCall circle(double x, double y) {
    return call(Kind::Circle, x, y, 7);
}
inline DrawCall line(double x1, double y1, double x2, double y2) {
    return call(Kind::Line, x1, y1, x2, y2);
}
inline DrawCall text(double x, double y, const char* t) {
    DrawCall out = call(Kind::Text, x, y);
    out.text = QString::fromUtf8(t);
    return out;
}

inline std::string describe(const DrawCall& c) {
    std::ostringstream out;
    out << "kind " << int(c.kind) << " (" << c.a << ", " << c.b << ", " << c.c << ", " << c.d
        << ") \"" << c.text.toStdString() << '"';
    return out.str();
}

// The same call, coordinates within `tolerance`.
inline bool near(const DrawCall& a, const DrawCall& b, double tolerance) {
    return a.kind == b.kind && a.text == b.text && a.colour == b.colour && a.style == b.style &&
           std::abs(a.a - b.a) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.c - b.c) <= tolerance && std::abs(a.d - b.d) <= tolerance;
}

inline void expectCalls(const std::vector<DrawCall>& actual, const std::vector<DrawCall>& expected,
                        double tolerance = 0.01) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(near(actual[i], expected[i], tolerance))
            << "call " << i << ": " << describe(actual[i]) << ", expected "
            << describe(expected[i]);
}

inline std::vector<DrawCall> callsOf(const ChartCanvas& canvas, Kind kind) {
    std::vector<DrawCall> out;
    for (const DrawCall& c : canvas.calls())
        if (c.kind == kind) out.push_back(c);
    return out;
}

inline std::vector<QString> textsOf(const std::vector<DrawCall>& calls) {
    std::vector<QString> out;
    for (const DrawCall& c : calls)
        if (c.kind == Kind::Text) out.push_back(c.text);
    return out;
}

// What the s-lgt command draws after the frame and the pen of the curves: the frame is what the
// command draws for the same test with no document open, and the two pen calls follow it.
inline std::vector<DrawCall> curveCalls(const Session& s) {
    ChartCanvas full, frame;
    drawSlgtCurve(s, {}, full);
    Session closed = s.duplicate();
    closed.CurrentFilePath.clear();
    drawSlgtCurve(closed, {}, frame);
    const auto& all = full.calls();
    const std::size_t start = frame.calls().size() + 2;
    EXPECT_GE(all.size(), start);
    if (all.size() < start) return {};
    EXPECT_TRUE(std::equal(frame.calls().begin(), frame.calls().end(), all.begin()));
    EXPECT_EQ(all[start - 2].kind, Kind::PenWidth);
    EXPECT_EQ(all[start - 1].kind, Kind::PenStyle);
    return {all.begin() + std::ptrdiff_t(start), all.end()};
}

} // namespace vrt::slgttests

namespace vrt {
inline void PrintTo(const DrawCall& c, std::ostream* out) {
    *out << slgttests::describe(c);
}
} // namespace vrt

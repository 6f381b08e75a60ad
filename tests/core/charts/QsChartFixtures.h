// Small open tests for the Q-s chart and readers of its display list.
#pragma once

#include "core/charts/ChartContext.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "support/QtPrinters.h"

#include <QString>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// Readable failures: texts as UTF-8, calls with their arguments.
namespace vrt {
static inline void PrintTo(const DrawCall& call, std::ostream* out) {
    static const char* const names[] = {"Window",     "PenColour",  "PenWidth", "PenStyle",
                                        "FillColour", "TextColour", "Font",     "Text",
                                        "Line",       "MoveTo",     "LineTo",   "Circle"};
    *out << names[static_cast<int>(call.kind)] << " (" << call.a << ", " << call.b << ", " << call.c
         << ", " << call.d << ") \"" << call.text.toStdString() << "\" rgb(" << int(call.colour.r)
         << "," << int(call.colour.g) << "," << int(call.colour.b) << ") style "
         << static_cast<int>(call.style);
}
} // namespace vrt

namespace vrt::qstests {

using Kind = DrawCall::Kind;
using Texts = std::vector<QString>;

inline const Colour Black{0, 0, 0};

// An open test with one row of the level summary per (load, cumulative settlement), axis steps
// of 200 kN and 2 mm and the default options.
inline std::unique_ptr<Session>
levelsTest(std::initializer_list<std::pair<double, double>> levels) {
    auto s = std::make_unique<Session>();
    validateSettings(s->options.SettingsTable);
    s->CurrentFilePath = QStringLiteral("/data/S1.vrt");
    s->test.StandardCode = 5;
    s->test.RecordLayout = 2;
    s->test.AxisStepLoad = 200;
    s->test.AxisStepSettlement = 2;
    for (const auto& [load, settlement] : levels) {
        LevelSummaryRow row;
        row.Load = load;
        row.CumulativeSettlement = settlement;
        s->derived.LevelSummary.push_back(row);
        if (load > s->derived.MaxLoad) s->derived.MaxLoad = static_cast<float>(load);
    }
    s->test.LsRowCount = static_cast<int>(s->derived.LevelSummary.size()) * 2;
    return s;
}

// The calls of one kind, in order.
inline std::vector<DrawCall> callsOf(const ChartCanvas& canvas, Kind kind) {
    std::vector<DrawCall> out;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == kind) out.push_back(call);
    return out;
}

// The texts drawn, in order.
inline Texts textsOf(const ChartCanvas& canvas) {
    Texts out;
    for (const DrawCall& call : callsOf(canvas, Kind::Text)) out.push_back(call.text);
    return out;
}

// One call as the canvas records it.
inline DrawCall drawCall(Kind kind, double a = 0, double b = 0, double c = 0, double d = 0) {
    DrawCall call{};
    call.kind = kind;
    call.a = a;
    call.b = b;
    call.c = c;
    call.d = d;
    return call;
}
inline DrawCall textAt(double x, double y, const char* text) {
    DrawCall call = drawCall(Kind::Text, x, y);
    call.text = QString::fromUtf8(text);
    return call;
}
inline DrawCall lineCall(double x1, double y1, double x2, double y2) {
    return drawCall(Kind::Line, x1, y1, x2, y2);
}
inline DrawCall lineTo(double x, double y) {
    return drawCall(Kind::LineTo, x, y);
}
inline DrawCall circle(double x, double y) {
    return drawCall(Kind::Circle, x, y, 7);
}
inline DrawCall penStyle(PenStyle style) {
    DrawCall call = drawCall(Kind::PenStyle);
    call.style = style;
    return call;
}
inline DrawCall penColour(Colour colour) {
    DrawCall call = drawCall(Kind::PenColour);
    call.colour = colour;
    return call;
}
inline DrawCall fillColour(Colour colour) {
    DrawCall call = drawCall(Kind::FillColour);
    call.colour = colour;
    return call;
}
inline DrawCall textColour(Colour colour) {
    DrawCall call = drawCall(Kind::TextColour);
    call.colour = colour;
    return call;
}
inline DrawCall penWidth(double width) {
    return drawCall(Kind::PenWidth, width);
}
inline DrawCall fontSize(double size) {
    DrawCall call = drawCall(Kind::Font, size);
    call.text = QStringLiteral("Tahoma");
    return call;
}

// The calls from the first call of `kind` at (x, y) on; none when there is no such call.
inline std::vector<DrawCall> callsFrom(const ChartCanvas& canvas, Kind kind, double x, double y) {
    const auto& calls = canvas.calls();
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].kind == kind && calls[i].a == x && calls[i].b == y)
            return {calls.begin() + static_cast<std::ptrdiff_t>(i), calls.end()};
    return {};
}

} // namespace vrt::qstests

// The curves of particular test families by a plain name, for the inspection tool and the
// image checks: each draws the chart straight, whatever curve the test has on show.
#pragma once

#include <QString>
#include <QStringList>

namespace vrt {

struct Session;
class ChartCanvas;

// The names drawNamedCurve knows.
QStringList namedCurves();
// Draws the named curve of the open test (its three-gauge form where the test has three
// gauges); false for a name it does not know.
bool drawNamedCurve(const Session& s, const QString& name, ChartCanvas& canvas);

} // namespace vrt

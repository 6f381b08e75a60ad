// The curves of particular test families by a plain name, for the curve commands, the
// inspection tool and the image checks: each draws the chart straight, whatever curve the test
// has on show. Each family lists the charts it draws; a name is looked up over every family.
#pragma once

#include "core/app/CommandResult.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vrt {

struct SessionParts;
struct ChartContext;
class ChartCanvas;

// The names drawNamedCurve knows.
QStringList namedCurves();
// Draws the named curve of the open test (its three-gauge form where the test has three
// gauges); false, the canvas untouched, for a name no family draws.
bool drawNamedCurve(const SessionParts& s, QStringView name, ChartCanvas& canvas);
// The same with the chart state of the screen (the compared curves of a load-displacement chart).
bool drawNamedCurve(const SessionParts& s, QStringView name, const ChartContext& context,
                    ChartCanvas& canvas);
// How the menu and the toolbar name the command that shows the named curve; empty for a name no
// family draws and for a chart the shared wording names.
QString namedCurveCaption(const SessionParts& s, QStringView name);
// A curve command handing the open test to a named curve: the curve drawn and shown (a name no
// family draws leaves an empty chart, never the drawing of another test).
CommandResult showNamedCurve(const SessionParts& s, QStringView name, const ChartContext& context,
                             ChartCanvas& canvas);

} // namespace vrt

// The charts the report places on its curve pages, by a plain name: the report composition asks
// for them by name, and the inspection tool prints their drawing. Drawing a report chart reads
// the session and changes nothing.
#pragma once

#include <QString>
#include <QStringList>

namespace vrt {

struct SessionParts;
class ChartCanvas;

// The names drawReportChart knows, in the order the inspection tool lists them.
QStringList reportCharts();
// Draws the named report chart of the open test; false for a name it does not know.
bool drawReportChart(const SessionParts& s, const QString& name, ChartCanvas& canvas);

} // namespace vrt

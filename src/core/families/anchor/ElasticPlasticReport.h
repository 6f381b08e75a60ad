// The report's elastic and plastic displacement charts of anchor tests: the screen chart's
// points, ticks and labels in the report's window.
#pragma once

namespace vrt {

struct SessionParts;
class ChartCanvas;

// One curve pair from the test's level summary, split as its standard asks.
void drawElasticPlasticReport(const SessionParts& s, ChartCanvas& canvas);
// Tests read with three gauges: the pair of the gauge set shown, or all three gauges' pairs.
void drawElasticPlasticThreeGaugeReport(const SessionParts& s, ChartCanvas& canvas);

} // namespace vrt

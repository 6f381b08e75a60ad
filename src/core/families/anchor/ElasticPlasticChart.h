// The elastic and plastic displacement chart of anchor tests ("锚杆荷载-弹性位移、荷载-塑性位移
// 曲线"): load upward on a central axis, each level's or cycle's elastic displacement to its
// left and plastic displacement to its right; and its form for tests read with three gauges.
#pragma once

#include "core/family/ChartPlace.h"

namespace vrt {

struct SessionParts;
class ChartCanvas;

// Where a picture of the chart is framed: the screen and the report draw the same points,
// ticks and labels in logical windows of their own (left -150, y upward).
struct ElasticPlasticStyle {
    double windowTop = 1200;
    double windowWidth = 1300;
};

// The chart of the test's own level summary, split as its standard asks.
void drawElasticPlastic(const SessionParts& s, const ElasticPlasticStyle& style,
                        ChartCanvas& canvas);
// The three-gauge form: each gauge's pair of curves (curve set 0), or the pair of the set shown.
// Markers keep one size at every zoom: zoom is the viewer's business.
void drawElasticPlasticThreeGauge(const SessionParts& s, const ElasticPlasticStyle& style,
                                  ChartCanvas& canvas);

// The window of the chart in its place: the report's runs x -150 to 1050, y 0 to 1300 (the
// screen's to 1150 and 1200).
ElasticPlasticStyle elasticPlasticStyle(ChartPlace place);
// The chart in its place: on the screen the three-gauge form when the standard reads three
// gauges and the curves of the gauges are on show, else the one pair; the report asks for the
// three-gauge form by its own name.
void drawElasticPlasticChart(const SessionParts& s, ChartPlace place, ChartCanvas& canvas);
void drawElasticPlasticThreeGaugeChart(const SessionParts& s, ChartPlace place,
                                       ChartCanvas& canvas);

} // namespace vrt

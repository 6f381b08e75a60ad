// The elastic and plastic displacement chart of anchor tests ("锚杆荷载-弹性位移、荷载-塑性位移
// 曲线"): load upward on a central axis, each level's or cycle's elastic displacement to its
// left and plastic displacement to its right; and its form for tests read with three gauges.
#pragma once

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
void drawElasticPlastic(const SessionParts& s, const ElasticPlasticStyle& style, ChartCanvas& canvas);
// The three-gauge form: each gauge's pair of curves (curve set 0), or the pair of the set shown.
// Markers keep one size at every zoom: zoom is the viewer's business.
void drawElasticPlasticThreeGauge(const SessionParts& s, const ElasticPlasticStyle& style,
                                  ChartCanvas& canvas);

// The screen's charts.
void drawElasticPlasticOnScreen(const SessionParts& s, ChartCanvas& canvas);
void drawElasticPlasticThreeGaugeOnScreen(const SessionParts& s, ChartCanvas& canvas);
// The three-gauge form when the standard reads three gauges and the curves of the gauges are on
// show, else the one pair.
void drawElasticPlasticForGauges(const SessionParts& s, ChartCanvas& canvas);

} // namespace vrt

// The sample page of the print settings: one curve page composed from the settings records
// alone (margins, header and footer with the page number, the heading frame, the charts in the
// layout chosen, the signature line), so that each choice shows at once.
#pragma once

#include "core/model/Settings.h"
#include "core/platform/ReportDocument.h"

#include <functional>

namespace vrt {

struct SampleMargins {
    double top = ReportDocument::BaseMargin, bottom = ReportDocument::BaseMargin;
    double left = ReportDocument::BaseMargin, right = ReportDocument::BaseMargin;
};

// The page-number text of format index 0 to 4 (".%d." ... "第 %d 页 共 10 页"); empty for any
// other index.
QString samplePageNumber(int formatIndex);
// The header (or footer) text "left|centre|right" of the sample page.
QString sampleHeaderText(const SettingsRecords& settings, int formatIndex, bool footer);

// The chart drawn in each place, by the settings.
enum class SampleChart {
    QsCurve,
    QsChart,
    DeltaLgU,
    SlgqChart,
    StCurve,
    SlgtTicked,
    SlgtCurve,
    SlgtChart
};
enum class SamplePlace { Qs, Slgq, Slgt };
SampleChart sampleChart(const SettingsRecords& settings, SamplePlace place);
using SampleChartSource = std::function<DisplayList(SampleChart)>;

// Composes the sample page on `doc`; the page-number format is that of 45 C.
void PrintDemo(ReportDocument& doc, const SettingsRecords& settings, const SampleMargins& base,
               const SampleChartSource& charts);

} // namespace vrt

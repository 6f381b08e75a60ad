// The running header and footer as the Word document writes them, and the chart pages' body
// that the word processor leaves between them: the composition lays a chart page out there.
#pragma once

#include "core/export/SinkFlow.h"
#include "core/platform/ReportDocument.h"

#include <QString>
#include <utility>
#include <vector>

namespace vrt {

class SettingsRecords;

// The lines of a running text (header or footer, "left|centre|right", "%d" kept) as the printed
// page sets them: one line with the parts at their tab stops when they stand beside each other
// (`tabbed`, the whole text as the one line), else each part's lines in turn with its alignment.
struct WordRunningText {
    bool tabbed = false;
    std::vector<QString> lines;
    std::vector<int> aligns; // ReportAlign codes, one a line
};
WordRunningText wordRunningText(const DocumentPageSetup& setup, const QString& text);

// The height, twips, the header (`footer` false) or the footer of a section takes in the
// document: its lines and the page number's line, each a line of its size high; a point for an
// empty one.
double wordRunningHeight(const DocumentPageSetup& setup, bool footer, bool numbered);

// Where the word processor's header ends and its footer begins, from the paper's top and bottom
// edges (twips): 1 cm off each edge (ChartPageMargin) and as high as wordRunningHeight, the page
// numbered as the export numbers it.
std::pair<double, double> wordRunningBands(const ReportDocument& doc,
                                           const SettingsRecords& settings);
// The Word export's body floor (ReportDocument::setBodyFloor): every page composed under the
// header and over the footer as the word processor sets them, so that a page of a table composed
// whole is not cut into two by a long running text. `settings` outlive the floor.
ReportDocument::BodyFloor wordBodyFloor(const SettingsRecords& settings);

// While it lives, the composition lays the chart page out within the body the word processor's
// page leaves it: under a header and over a footer that take more than the band between the
// page's 1 cm margins (ChartPageMargin) and the composed ones (three lines of a full header or
// footer with the page number's line took it, and the chart went onto the page after its
// heading). The running footer is then no room for the signature labels either: they follow
// the frame in the body. The composed margins and running texts come back when it ends; the
// writers are told the 1 cm margins.
class WordChartPageBody {
public:
    WordChartPageBody(ReportDocument& doc, const SettingsRecords& settings);
    ~WordChartPageBody();
    WordChartPageBody(const WordChartPageBody&) = delete;
    WordChartPageBody& operator=(const WordChartPageBody&) = delete;

private:
    ReportDocument& doc_;
    double top_, bottom_;
    int code_ = 0;
    bool changed_ = false;
};

} // namespace vrt

// The running header and footer as the Word document writes them, and the chart pages' body.
#include "core/export/WordRunningTexts.h"

#include "core/export/WordChartPages.h"
#include "core/platform/ReportDocument.h"
#include "core/report/PageSetup.h"

#include <algorithm>

namespace vrt {

namespace {

// The point-high paragraph of an empty header or footer.
constexpr double EmptyRunningHeight = 20;
// The page number's label line (12 points), over the header or under the footer.
constexpr double LabelPoints = 12;
// The signature labels' line under a chart page's frame (14 points) and a little for the word
// processor's spacing paragraphs.
constexpr double SignatureLineRoom = 14 * 20 * 1.5 + 100;

} // namespace

WordRunningText wordRunningText(const DocumentPageSetup& setup, const QString& text) {
    WordRunningText out;
    if (text.isEmpty()) return out;
    ReportDocument doc;
    doc.keepCalls(false);
    doc.setMargins(setup.left, setup.top, setup.right, setup.bottom);
    doc.setHeaderFooterSize(setup.headerFooterSize);
    doc.setHeader(text);
    const std::vector<ReportDocument::RunningLine> lines =
        doc.runningLines(false, QStringLiteral("%d"));
    // Parts beside each other on one line all stand at the same height (a part that takes no
    // line of its own is never broken onto several).
    out.tabbed = !lines.empty() && std::all_of(lines.begin(), lines.end(), [&](const auto& l) {
        return l.box.top() == lines.front().box.top();
    });
    if (out.tabbed) {
        out.lines = {text};
        out.aligns = {ReportAlign::Left};
        return out;
    }
    for (const ReportDocument::RunningLine& line : lines) {
        out.lines.push_back(line.text);
        out.aligns.push_back(line.align);
    }
    return out;
}

double wordRunningHeight(const DocumentPageSetup& setup, bool footer, bool numbered) {
    const bool printed = footer ? setup.printsFooter() : setup.printsHeader();
    const QString text =
        printed ? setup.runningText(footer ? setup.footer : setup.header, numbered) : QString();
    double height = static_cast<double>(wordRunningText(setup, text).lines.size()) *
                    ReportDocument::lineHeight(setup.headerFooterSize);
    const std::optional<DocumentPageNumber>& number = setup.pageNumber;
    if (numbered && number && !number->label.isEmpty() && number->atTop() != footer)
        height += ReportDocument::lineHeight(LabelPoints);
    return height > 0 ? height : EmptyRunningHeight;
}

std::pair<double, double> wordRunningBands(const ReportDocument& doc,
                                           const SettingsRecords& settings) {
    DocumentPageSetup setup = documentPageSetupOf(doc);
    // The page number's label as the export gives it; counted as if the page were numbered,
    // which at most makes the body a line shorter.
    setup.pageNumber = DocumentPageNumber{
        runningTextNumbersPages(doc) ? QString() : wordPageNumberPattern(settings, {}),
        pageNumberPosition(settings)};
    return {ChartPageMargin + wordRunningHeight(setup, false, true),
            ChartPageMargin + wordRunningHeight(setup, true, true)};
}

ReportDocument::BodyFloor wordBodyFloor(const SettingsRecords& settings) {
    return [&settings](const ReportDocument& doc) { return wordRunningBands(doc, settings); };
}

WordChartPageBody::WordChartPageBody(ReportDocument& doc, const SettingsRecords& settings)
    : doc_(doc), top_(doc.marginTop()), bottom_(doc.marginBottom()) {
    const auto [header, footer] = wordRunningBands(doc, settings);
    const double top = std::max(top_, header);
    // The signature labels follow the frame in the body, over the footer (the printed page
    // may set them under it).
    const double bottom = std::max(bottom_, footer + SignatureLineRoom);
    if (top == top_ && bottom == bottom_) return;
    changed_ = true;
    code_ = doc.headerFooterCode();
    if (doc.printsFooter()) doc.setHeaderFooterCode(code_ == 3 ? 2 : 0);
    const ReportDocument::Position at = doc.position();
    doc.setMargins(doc.marginLeft(), top, doc.marginRight(), bottom);
    // A page just begun begins under the word processor's header.
    if (at.page >= 0 && at.y <= top_ && at.y < top) doc.setPosition({at.page, top});
}

WordChartPageBody::~WordChartPageBody() {
    if (!changed_) return;
    doc_.setMargins(doc_.marginLeft(), top_, doc_.marginRight(), bottom_);
    doc_.setHeaderFooterCode(code_);
}

} // namespace vrt

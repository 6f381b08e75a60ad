// The pages of a report as the preview and the printers take them: composed again whenever they
// are asked for, so that a long test's pages are never held together. The preview keeps the few
// it shows; a printer or PDF file takes them one by one as the composition lets each go.
#pragma once

#include "core/report/ReportComposition.h"

#include <functional>
#include <map>
#include <vector>

namespace vrt {

// Composes a report into `doc` (both passes), which may hand its pages to a page writer.
using ReportComposer = std::function<ComposedReport(ReportDocument& doc)>;

class ReportPages {
public:
    // The preview keeps this many pages besides the ones it shows.
    static constexpr int SparePages = 6;

    // Composes the report once for its pages, their running numbers and the composition's
    // notes, keeping the items of the first pages only.
    explicit ReportPages(ReportComposer compose);
    ReportPages(const ReportPages&) = delete;
    ReportPages& operator=(const ReportPages&) = delete;

    int pageCount() const { return skeleton_.pageCount(); }
    // The composed document without its pages' items: page count, running numbers, the header
    // and footer.
    const ReportDocument& document() const { return skeleton_; }
    const ComposedReport& composed() const { return composed_; }
    const ReportComposer& composer() const { return compose_; }

    // Makes sure pages [first, last] (from 0) are held, composing the report again when one is
    // not, and then holding these and a few after them only.
    void show(int first, int last);
    // The items of page `index`; composed again when it is not held.
    const std::vector<ReportItem>& items(int index);
    // Whether page `index` is held now; the number held; how many times the report was composed.
    bool holds(int index) const { return held_.count(index) != 0; }
    int heldCount() const { return int(held_.size()); }
    int compositions() const { return compositions_; }

    // Composes the report again and hands every page to `writer` in order, each let go once
    // written. False when something was placed on a page after it was handed.
    bool stream(const ReportDocument::PageWriter& writer) const;

private:
    void composeHolding(int first, int last);

    ReportComposer compose_;
    ReportDocument skeleton_;
    ComposedReport composed_;
    std::map<int, std::vector<ReportItem>> held_;
    int compositions_ = 0;
};

} // namespace vrt

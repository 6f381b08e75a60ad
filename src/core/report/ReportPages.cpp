// The report's pages composed again on demand, the ones shown held and the rest let go.
#include "core/report/ReportPages.h"

#include <algorithm>

namespace vrt {

namespace {

// A composition for its pages alone: the lines of every call are not kept.
ComposedReport composeWithWriter(const ReportComposer& compose, ReportDocument& doc,
                                 ReportDocument::PageWriter writer, bool* whole = nullptr) {
    doc.keepCalls(false);
    doc.setPageWriter(std::move(writer));
    ComposedReport composed = compose(doc);
    const bool all = doc.finishAllPages();
    if (whole) *whole = all;
    doc.takePageWriter();
    return composed;
}

// What the composition placed on a held page after handing it goes after what it handed, where
// the held pages of a document without a writer have it too.
void addLatePlacements(const ReportDocument& doc, std::map<int, std::vector<ReportItem>>& held) {
    for (auto& [index, items] : held) {
        const std::vector<ReportItem>& late = doc.pages()[std::size_t(index)].items;
        items.insert(items.end(), late.begin(), late.end());
    }
}

} // namespace

ReportPages::ReportPages(ReportComposer compose) : compose_(std::move(compose)) {
    const int last = SparePages;
    composed_ = composeWithWriter(
        compose_, skeleton_,
        [this, last](const ReportDocument&, int index, std::vector<ReportItem> items) {
            if (index <= last) held_[index] = std::move(items);
        });
    addLatePlacements(skeleton_, held_);
    compositions_ = 1;
}

void ReportPages::composeHolding(int first, int last) {
    held_.clear();
    ReportDocument doc;
    composeWithWriter(
        compose_, doc,
        [this, first, last](const ReportDocument&, int index, std::vector<ReportItem> items) {
            if (index >= first && index <= last) held_[index] = std::move(items);
        });
    addLatePlacements(doc, held_);
    ++compositions_;
}

void ReportPages::show(int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, pageCount() - 1);
    if (first > last) return;
    bool all = true;
    for (int i = first; i <= last && all; ++i) all = holds(i);
    if (all) return;
    // Paging on from the last page shown finds the next few held: a page forward at a time does
    // not compose the whole report at every step, a page back at a time does not either.
    composeHolding(std::max(0, first - SparePages / 2),
                   std::min(pageCount() - 1, last + SparePages - SparePages / 2));
}

const std::vector<ReportItem>& ReportPages::items(int index) {
    static const std::vector<ReportItem> none;
    if (index < 0 || index >= pageCount()) return none;
    show(index, index);
    const auto found = held_.find(index);
    return found != held_.end() ? found->second : none;
}

bool ReportPages::stream(const ReportDocument::PageWriter& writer) const {
    ReportDocument doc;
    bool whole = true;
    composeWithWriter(compose_, doc, writer, &whole);
    return whole;
}

} // namespace vrt

// Section-by-section page numbers of the written documents.
#include "core/report/SectionNumbers.h"

#include "core/platform/ReportDocument.h"

#include <algorithm>

namespace vrt {

// Closing the previous section first brings labels_ up to date. A first number is given only when
// numbering resumes: start 5 with 3 pages already numbered gives 8.
void SectionNumbers::begin(NumberedPages pages) {
    end();
    const bool numbered = pageNumbered(settings_, pages);
    std::optional<int> first;
    if (numbered && !numbered_)
        if (const auto start = firstPageNumber(settings_)) first = *start + labels_;
    doc_.documentPageNumbers(numbered, first);
    numbered_ = numbered;
    from_ = std::max(1, doc_.currentPage());
}

// Clearing from_ makes a second call harmless, so no page is counted twice.
void SectionNumbers::end() {
    if (from_ > 0 && numbered_) labels_ += writtenPages(doc_, from_, doc_.currentPage());
    from_ = 0;
}

// Both ends are included and held to existing pages; blank ones use no number.
int writtenPages(const ReportDocument& doc, int first, int last) {
    int pages = 0;
    for (int p = std::max(1, first); p <= last && p <= doc.pageCount(); ++p)
        if (!doc.pages()[static_cast<std::size_t>(p - 1)].blank) ++pages;
    return pages;
}

} // namespace vrt

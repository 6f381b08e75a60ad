// The page numbers of a written document section by section: which sections the settings'
// range numbers and the number a numbered section starts from, for the single Word document
// and the batch document alike.
#pragma once

#include "core/report/PageSetup.h"

namespace vrt {

class ReportDocument;

class SectionNumbers {
public:
    SectionNumbers(ReportDocument& doc, const SettingsRecords& settings)
        : doc_(doc), settings_(settings) {}

    // The pages composed from here on are of a section numbered as `pages` are: numbered pages
    // after pages without a number go on from the last number printed, as the printed labels
    // do; after numbered pages the word processor's count runs on. Called at the start of the
    // section's first page (after its page break), before anything of it is composed.
    void begin(NumberedPages pages);
    // The section begun last ends: its written pages are counted when it is numbered.
    void end();
    // The numbered pages written so far (of the sections ended).
    int labels() const { return labels_; }

private:
    ReportDocument& doc_;
    const SettingsRecords& settings_;
    bool numbered_ = false;
    int from_ = 0; // the page the section composed last began on (0: none begun)
    int labels_ = 0;
};

// The pages from `first` to `last` (from 1) that hold anything: a page the layout left blank (a
// signature block's own page with the signatures off) is no page of the written document.
int writtenPages(const ReportDocument& doc, int first, int last);

} // namespace vrt

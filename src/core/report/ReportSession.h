// The open test as every print, preview and export reads it: its settings with the repairs
// that loading the print settings makes, the session's own settings left as they are.
#pragma once

#include "core/model/Options.h"
#include "core/model/SessionParts.h"

namespace vrt {

// Made where a report is composed (the print, the preview, the PDF, the Word, RTF and batch
// documents), so that no composition reads a page-number field or a flag the load would have
// repaired. It refers to the session's test and must not outlive it.
class ReportSession {
public:
    explicit ReportSession(const SessionParts& s);
    ReportSession(const ReportSession&) = delete;
    ReportSession& operator=(const ReportSession&) = delete;

    operator const SessionParts&() const { return parts_; } // NOLINT: a session to read
    const SessionParts& parts() const { return parts_; }

private:
    Options options_;
    SessionParts parts_;
};

} // namespace vrt

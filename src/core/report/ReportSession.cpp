// The session's settings repaired as a report reads them.
#include "core/report/ReportSession.h"

#include "core/report/PrintInfoState.h"
#include "core/report/SettingsCatalogue.h"

namespace vrt {

namespace {

Options repaired(const Options& options) {
    Options out = options;
    repairReportSettings(out.SettingsTable);
    holdMarginIncreases(out.SettingsTable);
    return out;
}

} // namespace

ReportSession::ReportSession(const SessionParts& s)
    : options_(repaired(s.options)), parts_(s.document, s.view, options_, s.batch) {}

} // namespace vrt

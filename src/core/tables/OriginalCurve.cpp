// The raw-reading view and the s-lgt unloading switch.
#include "core/tables/OriginalCurve.h"

#include "core/family/Family.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"

#include <memory>

namespace vrt {

namespace {

// The fields the view takes from the raw readings: load, oil pressure and gauges 1# to 4#.
constexpr int RawValuesShown = Value::Gauge1 + 4;

CommandResult viewResult(Session& s,
                         Refreshes shown = Refresh::Table | Refresh::Curve | Refresh::HeaderPanel) {
    StepFailures steps;
    recompute(s, [&](const std::function<void()>& step) { steps.run(step); });
    CommandResult out;
    out.change = Change::View;
    out.refresh = shown;
    out.keepGridPosition = true;
    steps.report(out);
    return out;
}

} // namespace

bool endRawView(Session& s) {
    if (!s.view.OriginalCurveShown) return false;
    if (s.view.OriginalCurveBackup) s.test = *s.view.OriginalCurveBackup;
    s.view.OriginalCurveShown = false;
    s.view.OriginalCurveBackup.reset();
    return true;
}

CommandResult ToggleOriginalCurve(Session& s) {
    if (s.view.OriginalCurveShown) {
        endRawView(s);
        return viewResult(s);
    }
    RowTable& t = s.test.RecordTable;
    if (!s.isOpen() || t[0].RawTime.is(ReadingEndMark)) return {};
    // A family whose readings are not the record table's rows has no such view to show.
    if (!familyOf(s.test).records.rawReadingView) return {};
    s.view.OriginalCurveBackup = std::make_shared<const StoredTest>(s.test);
    s.view.OriginalCurveShown = true;
    int readings = RowTable::RowCount;
    for (int i = 0; i < RowTable::RowCount; ++i) {
        RecordRow& row = t[i];
        if (readings == RowTable::RowCount && row.RawTime.is(ReadingEndMark)) readings = i;
        row.Time = row.RawTime;
        row.StatusTime.fillBlank();
        for (int v = 0; v < RawValuesShown; ++v)
            row.Values[std::size_t(v)] = row.Raw[std::size_t(v)];
    }
    // The levels follow the raw times, so the readings end where the raw readings end.
    s.test.ReadingCount = readings;
    return viewResult(s);
}

CommandResult ToggleUnloadSlgt(Session& s) {
    SettingsRecords& settings = s.options.SettingsTable;
    const bool unloading = settings.number(Setting::SlgtDrawsUnloading, 0) == 1;
    settings.setText(Setting::SlgtDrawsUnloading, unloading ? u"0" : u"1");
    // The option reaches the settings file with the next dialog that writes it; until then the
    // test counts as changed. The time marks of the s-lgt levels follow the option.
    s.DataModified = true;
    return viewResult(s, Refresh::Curve | Refresh::Caption);
}

} // namespace vrt

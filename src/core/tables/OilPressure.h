// The oil pressure of a reading for its load, by the jack calibration kept in the test header,
// within the 0 to 100 MPa the gauges read.
#pragma once

#include <QString>
#include <optional>

namespace vrt {

struct SessionParts;

// The text of the oil-pressure cell for the load text `loadText` ("##0.00"). The header's pressure
// mode 3 (or none) takes the jack's regression a + b Q; any other number the rated pressure
// scaled by the load over the rated force of the jacks in parallel. Q is the load in kN: a load
// in kPa times the plate area. A load of 0 gives "0.00". A calibration that cannot be worked
// out gives `current`, the pressure the row had. A result below 0, above 100, or no number
// gives "0.00".
QString oilPressureFor(const SessionParts& s, const QString& loadText, const QString& current);

// The pressure oilPressureFor works out for the load as shown, as its cell shows it (two
// decimals); none when the calibration cannot be worked out or gives a pressure outside 0 to
// 100 MPa, where that function falls back on the row's pressure or "0.00".
std::optional<float> calibratedOilPressure(const SessionParts& s, double shownLoad);

// The oil pressure of an edited or generated reading of load `shownLoad` as the grid shows it.
// The header's pressure mode 3 takes the regression, any other the rated pressure over the
// rated output of the jacks in parallel. Missing jack data are named and never taken as zero;
// a pressure outside 0 to 100 MPa shows as "--" with a message saying so.
struct OilResult {
    QString text;
    QString message;
    bool calibrationMissing = false; // the jack data the mode needs are missing
};
OilResult checkedOilPressure(const SessionParts& s, double shownLoad);

// Whether `typed` is the load the test holds for record `record` ("400.0" over 400): a load
// typed as it stood leaves the row's oil pressure as it stands, which working it out again
// rewrote (a pressure the engineer had typed, or one of another calibration).
bool loadAsStored(const SessionParts& s, int record, double typed);

} // namespace vrt

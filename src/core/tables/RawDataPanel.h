// The equipment panel beside the raw data table: jack, sensor, test and load channel data as
// the header items hold them, read from the open test without changing it.
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace vrt {

struct SessionParts;

struct RawDataPanel {
    QString bore;         // jack bore, or calibration factor
    QString date;         // test date
    QString number;       // test, pile or point number
    QString pressureMode; // empty: no line
    QString jackNumber;
    QString jackFirst;                // rated output, or coefficient a
    QString jackSecond;               // rated oil pressure, or coefficient b
    std::array<QString, 4> sensor;    // number, range, sensitivity or jacks, jacks or blank
    std::optional<QString> plateArea; // shown for tests in kPa with an area
    std::array<QString, 8> channels;  // coefficient lines of load channels in use, else empty
};

// The panel of the open test. Items that are no number read as their defaults (bore 0, sensor
// kind 1, channel coefficients 0, regression coefficients empty); none is written back. The
// jack number is HeaderItem::RawCopyJackNumber, continued by HeaderItem::JackNumberContinued in the
// ".vrt" layouts.
RawDataPanel rawDataPanel(const SessionParts& s);

} // namespace vrt

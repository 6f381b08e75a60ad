// Small shared helpers: display formats of loads and displacements, the firmware test of the
// recording instrument, junk characters of transferred texts, sorting and closeness of loads.
#pragma once

#include "core/base/ShortText.h"
#include "core/base/VbNumber.h"

#include <QString>
#include <QStringView>
#include <vector>

namespace vrt {

// Fewer decimals as the test's maximum load grows: "##0.00" below 1000, "##0.0" below 10000,
// else "##0".
QString FormatLoadValue(float load, float maxLoad);
const char16_t* loadValuePattern(float maxLoad); // the pattern it takes
// "##0.000" for the standards on rock, "##0.00" for all others; "--" for a value that is no
// finite number or past any reading a gauge gives (isPastAnyReading).
QString FormatSettlement(float displacement, int standardCode);
// A reading, or a value computed from readings, in `pattern`, and "--" as FormatSettlement
// shows it, for the tables that show displacements in a pattern of their own.
QString readingText(float value, QStringView pattern, int standardCode);

// The same with the standard looked up once, for the cells of a whole table: readings rounded
// to the standard's precision (RoundForStandard) and shown as FormatSettlement shows them.
class SettlementFormat {
public:
    explicit SettlementFormat(int standardCode);
    float rounded(float displacement) const;
    QString text(float displacement) const;
    void text(float displacement, ShortText& out) const; // the same text made in place
    // text(rounded(displacement)) made in place.
    void roundedText(float displacement, ShortText& out) const;
    void roundedText(const RoundedReading& displacement, ShortText& out) const;
    int decimals() const { return decimals_; }

private:
    QStringView pattern() const {
        return decimals_ == 3 ? QStringView(u"##0.000", 7) : QStringView(u"##0.00", 6);
    }
    int decimals_;
    NumberPattern cells_; // the pattern read once
};

// True when the instrument (HeaderItem::InstrumentId, trimmed) records the
// extra status positions 8 and 9.
bool FirmwareCheck(QStringView identification);

// Removes "?", "碱", "€", "@" and "？" from a transferred text.
QString StripJunkChars(QStringView text);

// True when |b - a| <= d / 2 or |b - c| <= d / 2, all in single precision.
bool WithinHalfStep(float a, float b, float c, float d);

// Ascending, equal values keeping their order.
void SortAscending(std::vector<double>& values);

} // namespace vrt

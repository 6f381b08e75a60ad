// How the raw data table rounds and prints a gauge reading or an average of readings.
#pragma once

#include <QString>
#include <QStringView>

namespace vrt {

// Decimals of the standard: three on rock, two for every other code (custom codes included).
int rawReadingDecimals(int standardCode);
// "##0.000" or "##0.00" by the same rule.
QStringView rawReadingPattern(int standardCode);

// Rounds a reading for the raw data table. A reading below -1000, or no number, counts as 0.
// Its text with one decimal more decides: a last digit 5 that is the whole rest of the value
// down to the ten-thousandths, behind an even digit, is cut off; every other value goes to the
// nearest, exact halves away from zero.
float roundRawReading(float value, int standardCode);

// The rounded reading as the table prints it.
QString rawReadingText(float value, int standardCode);

} // namespace vrt

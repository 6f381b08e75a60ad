// The plain implementation of the program's number texts (patterns, plain text, rounding to
// decimals), kept as the reference that the fast formatter must match text for text.
#pragma once

#include <QString>
#include <QStringView>
#include <string>

namespace vrt::reference {

// value = 0.d1d2d3... x 10^pointPos, no trailing zeros; zero has empty digits.
struct PlainDigits {
    bool negative = false;
    std::string digits;
    int pointPos = 0;

    bool isZero() const { return digits.empty(); }
    void roundTo(int decimals, bool halfToEven = false);
    std::string fixedText(int decimals) const;
};

PlainDigits decimalOf(float value);
PlainDigits decimalOf(double value);
QString formatNumber(float value, QStringView pattern);
QString formatNumber(double value, QStringView pattern);
QString singleText(float value);
QString doubleText(double value);
float roundToDecimals(float value, int decimals);
// Whole number, halves to the even neighbour, by the C library's rounding.
double roundHalfEven(double value);

} // namespace vrt::reference

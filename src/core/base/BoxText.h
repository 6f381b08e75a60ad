// The text a dialog's box shows a stored number in, so that taking the box back as it stands
// gives the stored number again.
#pragma once

#include <QString>
#include <QStringView>

namespace vrt {

// `value` in the box's pattern of '#', '0' and '.' ("##0.00", "##000"), with the further
// decimals its digits need to read back as the same number: 0.7854 under "##0.000" shows
// "0.7854", 0.5 shows "0.500", 12345.6 under "##000" shows "12345.6". A single whose seven
// digits read back as another single shows the digits it holds (31234568, not 31234570). A
// value whose digits lie beyond the fifteenth decimal shows in the plain text of singleText or
// doubleText. NaN and the infinities show as formatNumber shows them.
QString boxText(float value, QStringView pattern);
QString boxText(double value, QStringView pattern);

} // namespace vrt

// The "生成图像" command: the chart in view saved as a JPEG, BMP or WMF picture under a name
// proposed from the data file and the curve.
#pragma once

#include "core/app/CommandResult.h"
#include "core/platform/ChartCanvas.h"

#include <QSize>
#include <QString>

namespace vrt {

class Asker;
struct SessionParts;

// The save dialog's filter; the BMP entry (2) is preselected.
inline constexpr char16_t ChartImageFilter[] =
    u"JPEG 文件格式(*.JPEG)|*.JPEG|BMP 文件格式 (*.BMP)|*.BMP|JPG 文件格式(*.JPG)|*.JPG|"
    u"WMF 文件格式(*.WMF)|*.WMF";
inline constexpr int ChartImageFilterPreselected = 2;

// The data file's path without its extension, followed by the suffix of the curve in view
// ("QS", "lgQ", "lgt"; "H0-t-Y0", "H0-△Y0△H0" for a horizontal test; none for other curves).
QString proposedChartImageName(const SessionParts& s);

// The chosen path as written for filter entry `filter` (from 1): the entry's extension appended
// unless the name already ends with an extension of that picture kind.
QString chartImagePath(const QString& chosen, int filter);

// Asks for the file and writes `picture` there, `size` pixels for JPEG and BMP; tells the
// outcome. Nothing without an open test or when the user cancels; the test never changes.
CommandResult exportChartImage(const SessionParts& s, const DisplayList& picture, QSize size,
                               Asker& asker);

} // namespace vrt

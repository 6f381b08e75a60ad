// A chart's display list written as a Windows metafile, for word processors that insert the
// charts of an exported report as pictures.
#pragma once

#include "render/MetafileReplay.h"

#include <QByteArray>
#include <QString>

namespace vrt {

// The drawing as a placeable WMF (1440 units an inch): the logical window fills the picture,
// y pointing up where the window's height is negative, texts in GBK. Empty when the metafile
// could not be made.
QByteArray chartMetafile(const DisplayList& picture);

// Writes the drawing as a WMF file, replacing one of that name; the reason when it failed.
QString saveChartMetafile(const DisplayList& picture, const QString& path);

} // namespace vrt

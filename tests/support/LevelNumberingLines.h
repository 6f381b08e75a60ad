// The open's notice without the lines that tell how a horizontal file's cycles were numbered
// afresh, for tests of what else the open says of a file.
#pragma once

#include "core/families/horizontal/HorizontalFiles.h"

#include <QString>
#include <QStringList>

inline QString withoutLevelNumbering(const QString& notice) {
    QStringList lines = notice.split(u'\n');
    lines.removeIf([](const QString& line) { return vrt::isLevelNumberingNote(line); });
    return lines.join(u'\n');
}

// The open's notice without the lines that tell how a horizontal file's cycles were numbered
// afresh, for tests of what else the open says of a file.
#pragma once

#include "core/families/horizontal/HorizontalFiles.h"

#include <QString>
#include <QStringList>

inline QString withoutLevelNumbering(const QString& notice) {
    QStringList lines = notice.split(u'\n');
    for (const vrt::LevelNumbering numbering :
         {vrt::LevelNumbering::ByLoads, vrt::LevelNumbering::ByFives})
        lines.removeAll(vrt::levelNumberingNote(numbering));
    return lines.join(u'\n');
}

// Font substitutions for the names the reports and charts use.
#include "render/Fonts.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace vrt {

void installFontSubstitutions() {
    QFont::insertSubstitutions(
        QStringLiteral("宋体"),
        QStringList{QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), QStringList{QStringLiteral("DejaVu Sans"),
                                                                     QStringLiteral("Noto Sans")});
}

} // namespace vrt

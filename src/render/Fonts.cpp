// Font substitutions for the names the reports and charts use, and the searchable faces PDFs
// are drawn with.
#include "render/Fonts.h"

#include "render/SearchableFace.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QString>
#include <QStringList>

namespace vrt {

namespace {

const QString SerifFace = QStringLiteral("Noto Serif CJK SC");
const QString SansFace = QStringLiteral("Noto Sans CJK SC");
const QString SearchableSerif = QStringLiteral("VRT Serif CJK SC");
const QString SearchableSans = QStringLiteral("VRT Sans CJK SC");

// Registers the searchable copy of an installed face in one weight; nothing when the face is not
// installed in that weight.
void registerSearchableFace(const QString& installedFamily, const QString& family, bool bold) {
    QFont font(installedFamily);
    font.setBold(bold);
    const QRawFont installed = QRawFont::fromFont(font);
    if (!installed.isValid() ||
        installed.familyName().compare(installedFamily, Qt::CaseInsensitive) != 0 ||
        (installed.weight() >= QFont::DemiBold) != bold)
        return;
    const QByteArray face = searchableFace(installed, family);
    if (!face.isEmpty()) QFontDatabase::addApplicationFontFromData(face);
}

} // namespace

void installFontSubstitutions() {
    // The searchable copies come first once they are made; the installed faces stay next in
    // line, for the few characters the copies leave to them and for all text until then.
    QFont::insertSubstitutions(QStringLiteral("宋体"),
                               QStringList{SearchableSerif, SerifFace, SansFace});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               QStringList{QStringLiteral("DejaVu Sans"), SearchableSans, SansFace,
                                           QStringLiteral("Noto Sans")});
}

void useSearchableFaces() {
    installFontSubstitutions();
    // Each copy holds the installed face's outlines (some 20 MB), so they are made once a
    // process and only by what may print or write a PDF.
    static const bool registered = [] {
        registerSearchableFace(SerifFace, SearchableSerif, false);
        registerSearchableFace(SerifFace, SearchableSerif, true);
        registerSearchableFace(SansFace, SearchableSans, false);
        return true;
    }();
    (void)registered;
}

} // namespace vrt

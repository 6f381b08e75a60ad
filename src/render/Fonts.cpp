// Font substitutions for the names the reports and charts use, and the searchable faces PDFs
// are drawn with.
#include "render/Fonts.h"

#include "render/SearchableFace.h"
#include "render/SearchableFaceCache.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QString>
#include <QStringList>

#include <fontconfig/fontconfig.h>
#include <optional>

namespace vrt {

namespace {

const QString SerifFace = QStringLiteral("Noto Serif CJK SC");
const QString SansFace = QStringLiteral("Noto Sans CJK SC");
const QString SearchableSerif = QStringLiteral("VRT Serif CJK SC");
const QString SearchableSans = QStringLiteral("VRT Sans CJK SC");

// The file fontconfig holds an installed face in, and the face's index in it: what its cached
// copy is keyed by.
struct InstalledFile {
    QString path;
    int index = 0;
};

std::optional<InstalledFile> installedFile(const QString& family, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<InstalledFile> found;
    FcChar8* matchedFamily = nullptr;
    bool sameFamily = false;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i)
        sameFamily = sameFamily || QString::fromUtf8(reinterpret_cast<const char*>(matchedFamily))
                                           .compare(family, Qt::CaseInsensitive) == 0;
    FcChar8* file = nullptr;
    int index = 0;
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
        found = InstalledFile{QFile::decodeName(reinterpret_cast<const char*>(file)), index};
    FcPatternDestroy(match);
    return found;
}

// Registers the searchable copy of an installed face in one weight; nothing when the face is not
// installed in that weight. The copy is mapped from the user's cache folder, made and put there
// first when it is not there whole for this installed face; held in memory when the folder
// cannot take it.
void registerSearchableFace(const QString& installedFamily, const QString& family, bool bold,
                            const QString& cacheName) {
    QFont font(installedFamily);
    font.setBold(bold);
    const QRawFont installed = QRawFont::fromFont(font);
    if (!installed.isValid() ||
        installed.familyName().compare(installedFamily, Qt::CaseInsensitive) != 0 ||
        (installed.weight() >= QFont::DemiBold) != bold)
        return;
    const auto source = installedFile(installedFamily, bold);
    const QByteArray key =
        source ? searchableFaceKey(source->path, source->index, installed, family) : QByteArray();
    // Made from the installed file where fontconfig names it, which spares the process the
    // pages of the face's own mapping (some 20 MB a face) and a copy of the copy.
    const auto make = [&] {
        QByteArray made = source ? searchableFaceOfFile(installed, source->path, source->index,
                                                        family, cachedFaceSpare(key))
                                 : QByteArray();
        return made.isEmpty() ? searchableFace(installed, family) : made;
    };
    QByteArray face;
    const QString file = cachedFaceFile(programCacheFolder(), cacheName, key, make, face);
    if (!file.isEmpty()) {
        const int id = QFontDatabase::addApplicationFont(file);
        if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(family)) return;
        if (id >= 0) QFontDatabase::removeApplicationFont(id);
        face = make();
    }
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
    registerSearchableFaces();
}

void registerSearchableFaces() {
    // Each copy holds the installed face's outlines (some 20 MB): they are made once and kept
    // in the cache folder, and registered once a process, only by what may print or write a PDF.
    static const bool registered = [] {
        registerSearchableFace(SerifFace, SearchableSerif, false,
                               QStringLiteral("searchable-serif-regular.otf"));
        registerSearchableFace(SerifFace, SearchableSerif, true,
                               QStringLiteral("searchable-serif-bold.otf"));
        registerSearchableFace(SansFace, SearchableSans, false,
                               QStringLiteral("searchable-sans-regular.otf"));
        return true;
    }();
    (void)registered;
}

} // namespace vrt

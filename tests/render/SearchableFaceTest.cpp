// The searchable copy of an installed CJK face draws every character with the glyph the installed
// face draws it with, and in the basic plane reaches each glyph from one character only; made
// from the installed file, it is the same copy.
#include "render/SearchableFace.h"
#include "support/GuiTestApp.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QTemporaryDir>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

TEST(SearchableFace, KeepsEachCharactersGlyphAndReachesEveryGlyphFromOneCharacter) {
    guiTestApp();
    for (bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "regular");
        QFont font(u"Noto Serif CJK SC"_s);
        font.setBold(bold);
        const QRawFont installed = QRawFont::fromFont(font);
        ASSERT_EQ(installed.familyName(), u"Noto Serif CJK SC"_s);
        const QRawFont copy(searchableFace(installed, u"Searchable Test"_s), 20);
        ASSERT_TRUE(copy.isValid());
        EXPECT_EQ(copy.familyName(), u"Searchable Test"_s);
        EXPECT_TRUE(copy.fontTable("GSUB").isEmpty());

        // Qt draws a tab and a no-break space with the space's glyph when a face maps neither.
        QString basicPlane;
        for (char16_t c = 1; c < 0xFFFF; ++c)
            if (!QChar::isSurrogate(c) && c != u'\t' && c != QChar::Nbsp)
                basicPlane.append(QChar(c));
        const QList<quint32> before = installed.glyphIndexesForString(basicPlane);
        const QList<quint32> after = copy.glyphIndexesForString(basicPlane);
        ASSERT_EQ(before.size(), after.size());
        QHash<quint32, QChar> reachedFrom;
        int kept = 0, left = 0, moved = 0, twice = 0;
        for (qsizetype i = 0; i < basicPlane.size(); ++i) {
            if (after[i] == 0) {
                left += before[i] != 0;
                continue;
            }
            ++kept;
            moved += after[i] != before[i];
            twice += reachedFrom.contains(after[i]);
            reachedFrom.insert(after[i], basicPlane[i]);
        }
        EXPECT_EQ(moved, 0);
        EXPECT_EQ(twice, 0);
        EXPECT_GT(kept, 40000);
        EXPECT_LT(left, 500); // radicals, strokes and the like
        // The ideographs and the characters text is written with keep their glyphs; the forms
        // that share them are left to the installed face.
        for (char16_t c : {u'工', u'长', u'一', u'页', u' ', u'-', u'1', u'～', u'　', u'／'})
            EXPECT_NE(copy.glyphIndexesForString(QString(QChar(c))).value(0), 0u) << int(c);
        for (char16_t c : {u'⼯', u'⻓', u'⼀', u'⻚', u'〜', u'\u2003'})
            EXPECT_EQ(copy.glyphIndexesForString(QString(QChar(c))).value(0), 0u) << int(c);
    }
}

namespace {

// The file and face index fontconfig finds an installed face in.
std::pair<QString, int> installedFile(const QString& family, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::pair<QString, int> found;
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetInteger(match, FC_INDEX, 0, &found.second) == FcResultMatch)
        found.first = QFile::decodeName(reinterpret_cast<const char*>(file));
    if (match) FcPatternDestroy(match);
    return found;
}

} // namespace

TEST(SearchableFace, TheCopyReadFromTheInstalledFileIsTheCopyOfTheFace) {
    guiTestApp();
    QTemporaryDir dir;
    for (const auto& [family, bold] : {std::pair{u"Noto Serif CJK SC"_s, false},
                                       {u"Noto Serif CJK SC"_s, true},
                                       {u"Noto Sans CJK SC"_s, false}}) {
        SCOPED_TRACE(family.toStdString() + (bold ? " bold" : ""));
        QFont font(family);
        font.setBold(bold);
        const QRawFont installed = QRawFont::fromFont(font);
        const auto [path, index] = installedFile(family, bold);
        ASSERT_FALSE(path.isEmpty());
        const QByteArray copy = searchableFace(installed, u"Searchable Test"_s);
        ASSERT_GT(copy.size(), 1000000);
        const QByteArray fromFile =
            searchableFaceOfFile(installed, path, index, u"Searchable Test"_s, 100);
        EXPECT_TRUE(fromFile == copy);
        EXPECT_GE(fromFile.capacity(), copy.size() + 100); // room for the cache file's trailer
        // Another face of the collection, a file cut short, none: no copy.
        EXPECT_TRUE(searchableFaceOfFile(installed, path, index + 1, u"S"_s).isEmpty());
        EXPECT_TRUE(searchableFaceOfFile(installed, path, 99, u"S"_s).isEmpty());
        QFile whole(path);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QString cut = dir.filePath(QStringLiteral("cut.ttc"));
        QFile part(cut);
        ASSERT_TRUE(part.open(QIODevice::WriteOnly));
        part.write(whole.read(whole.size() / 2));
        part.close();
        EXPECT_TRUE(searchableFaceOfFile(installed, cut, index, u"S"_s).isEmpty());
        EXPECT_TRUE(
            searchableFaceOfFile(installed, dir.filePath(u"none.ttc"_s), index, u"S"_s).isEmpty());
    }
}

// The helper on a QMdiArea: recomposition on resize and on Warpfit, and its settings.
#include "tilewarp/Tilewarp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QSettings>
#include <QTemporaryDir>

using namespace tilewarp;

namespace {

// QApplication keeps a reference to argc and uses argv for its whole life, so both are static. An
// instance that is already there is reused, since a process may hold only one.
bool widgetApp() {
    static int argc = 1;
    static char name[] = "tilewarp_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
    return true;
}

// The alpha byte is FF in each colour because QImage::pixel() gives opaque pixels of an RGB32
// image that way, and the tests compare whole values.
constexpr QRgb Back = 0xFF303030;
constexpr QRgb PictureBlue = 0xFF1060C0;
constexpr QRgb LogoGreen = 0xFF20A020;

QImage plain(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The image is null when the area's background brush has no texture.
QImage backgroundOf(const QMdiArea& area) {
    return area.background().textureImage();
}

// Unites the one-pixel rectangles of all exact matches, so the result is the extent of the colour,
// not proof that it is filled. Without a match it stays a null rectangle.
QRect boundsOf(const QImage& image, QRgb colour) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

struct DecoratedArea {
    // Members are built in the order they are declared: the application must exist before the
    // QMdiArea, as a widget cannot be made without one.
    bool appMade = widgetApp();
    QMdiArea area;
    Tilewarp* tilewarp;

    explicit DecoratedArea(QSize size) {
        area.resize(size);
        tilewarp = new Tilewarp(&area);
        tilewarp->setBackColor(QColor::fromRgb(Back));
        tilewarp->setPicture(plain({40, 30}, PictureBlue));
        tilewarp->setBackAlign(Stretched);
        tilewarp->setLogo(plain({10, 6}, LogoGreen));
        tilewarp->setLogoAlign(BottomRight);
        area.show();
        // Showing the area queues events; running them here lets the tests read a composed
        // background without calling Warpfit themselves.
        QApplication::processEvents();
    }
    QSize viewport() const { return area.viewport()->size(); }
};

} // namespace

TEST(TilewarpOnArea, ResizingTheAreaComposesTheBackgroundForItsNewSize) {
    DecoratedArea d({320, 240});
    // The first size is the one the area already has, the second a real change in both directions.
    for (QSize size : {QSize(320, 240), QSize(500, 260)}) {
        d.area.resize(size);
        QApplication::processEvents();
        const QImage background = backgroundOf(d.area);
        const QSize inner = d.viewport();
        ASSERT_EQ(background.size(), inner);
        EXPECT_EQ(background.pixel(0, 0), PictureBlue);
        // The logo of 10 by 6 keeps 20 pixels from the right and bottom edges, hence 30 and 26: in
        // a viewport of 500 by 260 it starts at (470, 234).
        EXPECT_EQ(boundsOf(background, LogoGreen),
                  QRect(inner.width() - 30, inner.height() - 26, 10, 6));
    }
}

TEST(TilewarpOnArea, PropertiesTakeEffectAtTheNextWarpfit) {
    DecoratedArea d({320, 240});
    const QImage before = backgroundOf(d.area);
    d.tilewarp->setBackAlign(NaturalAtTopLeft);
    d.tilewarp->setLogoAlign(TopLeft);
    // The setters alone leave the composed image untouched.
    EXPECT_EQ(backgroundOf(d.area), before);

    d.tilewarp->Warpfit();
    const QImage after = backgroundOf(d.area);
    // The picture of 40 by 30 now lies unscaled at the top left, so (39, 29) is its last pixel.
    EXPECT_EQ(after.pixel(39, 29), PictureBlue);
    // The far corner is outside the picture and shows the back colour.
    EXPECT_EQ(after.pixel(d.viewport().width() - 1, d.viewport().height() - 1), Back);
    EXPECT_EQ(boundsOf(after, LogoGreen), QRect(20, 20, 10, 6));
}

TEST(TilewarpOnArea, WithoutAPictureWarpfitLeavesTheBackgroundAsItIs) {
    DecoratedArea d({320, 240});
    const QImage before = backgroundOf(d.area);
    d.tilewarp->setPicture(QImage());
    d.tilewarp->Warpfit();
    EXPECT_EQ(backgroundOf(d.area), before);
    // Guards the comparison above: two backgrounds without a picture would be equal too.
    EXPECT_FALSE(boundsOf(before, PictureBlue).isNull());
}

namespace {

// The folder is deleted with this object, so it is declared before the QSettings that write into
// it and outlives them.
struct SettingsFile {
    QTemporaryDir folder;
    QString path() const { return folder.filePath(QStringLiteral("host.ini")); }
};

} // namespace

TEST(TilewarpSettings, MissingOrUnreadableKeysGiveTheDefaults) {
    SettingsFile file;
    {
        // The block ends the writer's life, which flushes the values to the file before another
        // QSettings reads them.
        QSettings garbled(file.path(), QSettings::IniFormat);
        garbled.setValue(QStringLiteral("Picture"), QByteArray("no picture at all"));
        garbled.setValue(QStringLiteral("LogoAlign"), QStringLiteral("left"));
        garbled.setValue(QStringLiteral("LogoMaskColor"), -5);
    }
    // The named group holds none of the keys; the other pass stays at the top level, where the
    // garbled values stand.
    for (const QString& group : {QStringLiteral("Empty"), QString()}) {
        SCOPED_TRACE(group.toStdString());
        DecoratedArea d({100, 100});
        QSettings settings(file.path(), QSettings::IniFormat);
        settings.beginGroup(group);
        d.tilewarp->loadSettings(settings);
        EXPECT_TRUE(d.tilewarp->picture().isNull());
        EXPECT_EQ(d.tilewarp->logo(), Tilewarp::builtInLogo());
        // The fixture had set BottomRight, Stretched and a picture, so these defaults show that
        // loading replaces earlier values instead of skipping bad keys.
        EXPECT_EQ(d.tilewarp->logoAlign(), BottomLeft);
        EXPECT_EQ(d.tilewarp->backAlign(), StretchedInProportion);
        EXPECT_EQ(d.tilewarp->logoMaskColor(), QColor(255, 0, 0));
    }
}

TEST(TilewarpSettings, EveryPropertyComesBackAsItWasKept) {
    SettingsFile file;
    QImage picture(3, 2, QImage::Format_RGB32);
    // Six different colours reveal a swapped or mirrored pixel: i = 4 puts (160, 95, 7) at column
    // 1, row 1.
    for (int i = 0; i < 6; ++i) picture.setPixel(i % 3, i / 3, qRgb(40 * i, 255 - 40 * i, 7));
    {
        DecoratedArea d({100, 100});
        d.tilewarp->setPicture(picture);
        // A null logo must come back null, not as the built-in logo that a missing key gives.
        d.tilewarp->setLogo(QImage());
        d.tilewarp->setLogoAlign(AlignType(12));
        d.tilewarp->setBackAlign(Tiled);
        d.tilewarp->setLogoMaskColor(QColor(0, 128, 255));
        QSettings settings(file.path(), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("Background"));
        d.tilewarp->saveSettings(settings);
    }
    QSettings settings(file.path(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Background"));
    EXPECT_EQ(settings.childKeys().size(), 5);
    // Red is in the lowest byte and blue in the highest: 0 + 128 * 256 + 255 * 65536 = 0xFF8000.
    EXPECT_EQ(settings.value(QStringLiteral("LogoMaskColor")).toInt(), 0xFF8000);
    EXPECT_EQ(settings.value(QStringLiteral("LogoAlign")).toInt(), 12);
    EXPECT_EQ(settings.value(QStringLiteral("BackAlign")).toInt(), 2);

    DecoratedArea d({100, 100});
    d.tilewarp->loadSettings(settings);
    // Converted first, so that only the pixels have to match, not the format the loaded picture
    // happens to have.
    EXPECT_EQ(d.tilewarp->picture().convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_TRUE(d.tilewarp->logo().isNull());
    EXPECT_EQ(int(d.tilewarp->logoAlign()), 12);
    EXPECT_EQ(d.tilewarp->backAlign(), Tiled);
    EXPECT_EQ(d.tilewarp->logoMaskColor(), QColor(0, 128, 255));
}

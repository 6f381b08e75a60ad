// Composed pixels of the background: the five picture layouts, the logo's nine places, its mask.
#include "tilewarp/BackgroundComposer.h"

#include <gtest/gtest.h>

#include <QRect>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

using namespace tilewarp;

namespace {

constexpr QRgb BackColour = 0xFF191000;

// A picture of 4 x 4 plain cells, so a stretched or cut copy shows which part of it is shown.
QRgb cellColour(int column, int row) {
    return qRgb(20 + 60 * column, 20 + 60 * row, 200);
}

QImage cellPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, cellColour(4 * x / width, 4 * y / height));
    }
    return picture;
}

// Each pixel tells where it lies in the picture, so an unscaled copy shows its exact offset.
QRgb coordinateColour(int x, int y) {
    return qRgb(x & 0xFF, y & 0xFF, x >> 8);
}

QImage coordinatePicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, coordinateColour(x, y));
    }
    return picture;
}

QString colourText(QRgb colour) {
    return QString::number(colour & RGB_MASK, 16);
}

// Every pixel (on a stride for large canvases) shows the cell of a cellPicture of pictureSize that
// the part `shown` of the picture, stretched over the whole canvas, puts there. Smooth scaling
// blends two cells over about one picture pixel: pixels that near a cell's edge are left out.
void expectStretchedPart(const QImage& canvas, QSize pictureSize, QRectF shown, int stride = 1) {
    // Past the canvas edge nothing blends in: the cut-off part of the picture must not show.
    const auto cellAt = [&](double canvasX, double canvasY) {
        canvasX = std::clamp(canvasX, 0.0, canvas.width() - 0.5);
        canvasY = std::clamp(canvasY, 0.0, canvas.height() - 0.5);
        const double x = shown.x() + canvasX * shown.width() / canvas.width();
        const double y = shown.y() + canvasY * shown.height() / canvas.height();
        return QPoint(int(4 * x / pictureSize.width()), int(4 * y / pictureSize.height()));
    };
    const double blendX = 2 + canvas.width() / shown.width();
    const double blendY = 2 + canvas.height() / shown.height();
    int wrong = 0;
    for (int y = 0; y < canvas.height(); y += stride) {
        for (int x = 0; x < canvas.width(); x += stride) {
            const QPoint cell = cellAt(x + 0.5, y + 0.5);
            if (cellAt(x + 0.5 - blendX, y + 0.5 - blendY) != cell ||
                cellAt(x + 0.5 + blendX, y + 0.5 + blendY) != cell) {
                continue;
            }
            const QRgb expected = cellColour(cell.x(), cell.y());
            if (canvas.pixel(x, y) != expected && ++wrong <= 3) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is "
                              << colourText(canvas.pixel(x, y)).toStdString() << ", expected "
                              << colourText(expected).toStdString();
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

BackgroundLook pictureOnly(const QImage& picture, int backAlign) {
    BackgroundLook look;
    look.picture = picture;
    look.backAlign = backAlign;
    look.logo = QImage();
    return look;
}

} // namespace

TEST(PictureLayout, ProportionsEqualToTheCanvasStretchTheWholePicture) {
    const QImage canvas = composeBackground(
        pictureOnly(cellPicture(1600, 1200), StretchedInProportion), {12000, 9000}, BackColour);
    ASSERT_EQ(canvas.size(), QSize(12000, 9000));
    expectStretchedPart(canvas, {1600, 1200}, QRectF(0, 0, 1600, 1200), 7);
    EXPECT_EQ(canvas.pixel(11999, 8999), cellColour(3, 3));
}

TEST(PictureLayout, StretchesAndProportionalCuts) {
    struct Case {
        const char* what;
        int backAlign;
        QSize canvas;
        QRectF shown;
    };
    const std::vector<Case> cases = {
        {"stretched out of proportion", Stretched, {300, 500}, QRectF(0, 0, 160, 120)},
        // Twice as wide as the picture's proportions: the width fills, the lower half is cut.
        {"wide canvas in proportion", StretchedInProportion, {640, 240}, QRectF(0, 0, 160, 60)},
        // Half as wide: the height fills, the right half is cut.
        {"narrow canvas in proportion", StretchedInProportion, {160, 240}, QRectF(0, 0, 80, 120)},
        {"slightly wide canvas in proportion",
         StretchedInProportion,
         {500, 300},
         QRectF(0, 0, 160, 96)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage canvas = composeBackground(pictureOnly(cellPicture(160, 120), c.backAlign),
                                                c.canvas, BackColour);
        ASSERT_EQ(canvas.size(), c.canvas);
        expectStretchedPart(canvas, {160, 120}, c.shown);
    }
}

TEST(PictureLayout, UnscaledLayoutsPlaceEveryPixel) {
    struct Case {
        const char* what;
        int backAlign;
        QSize picture;
        QSize canvas;
        // Where the picture's top-left pixel lands; ignored when tiled.
        QPoint offset;
        bool tiled;
        bool pictureShown;
    };
    const std::vector<Case> cases = {
        {"natural size at the top left",
         NaturalAtTopLeft,
         {40, 30},
         {100, 80},
         {0, 0},
         false,
         true},
        {"centred", NaturalCentred, {40, 30}, {100, 80}, {30, 25}, false, true},
        {"centred, cut on all four sides",
         NaturalCentred,
         {100, 100},
         {60, 50},
         {-20, -25},
         false,
         true},
        // The back colour is the one a flood fill from the canvas edge would stop at at once.
        {"tiled from the top-left corner", Tiled, {7, 5}, {30, 20}, {0, 0}, true, true},
        // Past the 16-bit sizes of twips (2184 pixels), the picture keeps its natural size.
        {"a picture 2400 pixels wide",
         NaturalAtTopLeft,
         {2400, 4},
         {2500, 10},
         {0, 0},
         false,
         true},
        {"layout beyond the known ones", 5, {40, 30}, {100, 80}, {0, 0}, false, false},
        {"negative layout", -1, {40, 30}, {100, 80}, {0, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage canvas = composeBackground(
            pictureOnly(coordinatePicture(c.picture.width(), c.picture.height()), c.backAlign),
            c.canvas, BackColour);
        ASSERT_EQ(canvas.size(), c.canvas);
        int wrong = 0;
        for (int y = 0; y < c.canvas.height(); ++y) {
            for (int x = 0; x < c.canvas.width(); ++x) {
                QPoint at(x - c.offset.x(), y - c.offset.y());
                if (c.tiled) at = {x % c.picture.width(), y % c.picture.height()};
                const bool onPicture = c.pictureShown && QRect(QPoint(), c.picture).contains(at);
                const QRgb expected = onPicture ? coordinateColour(at.x(), at.y()) : BackColour;
                if (canvas.pixel(x, y) != expected && ++wrong <= 3) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is "
                                  << colourText(canvas.pixel(x, y)).toStdString() << ", expected "
                                  << colourText(expected).toStdString();
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PictureLayout, TilingStopsWhereItsFillWouldNotStart) {
    // The fill stops at the colour (25, 0, 0) and starts at the pixel (3, 0): a canvas of that
    // colour, or one of 3 pixels across, keeps its back colour alone.
    const struct {
        QColor back;
        QSize canvas;
        bool tiled;
    } cases[] = {{QColor(25, 0, 0), {30, 20}, false},
                 {QColor(25, 0, 0, 10), {30, 20}, false},
                 {QColor(25, 0, 1), {30, 20}, true},
                 {QColor(Qt::white), {3, 20}, false},
                 {QColor(Qt::white), {4, 20}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(colourText(c.back.rgb()).toStdString() + " " +
                     std::to_string(c.canvas.width()));
        const QImage canvas =
            composeBackground(pictureOnly(coordinatePicture(7, 5), Tiled), c.canvas, c.back);
        EXPECT_EQ(canvas.pixel(c.canvas.width() - 1, 6),
                  c.tiled ? coordinateColour((c.canvas.width() - 1) % 7, 1) : c.back.rgb());
        EXPECT_EQ(canvas.pixel(0, 0), c.tiled ? coordinateColour(0, 0) : c.back.rgb());
    }
}

namespace {

constexpr QRgb LogoColour = 0xFF2040C0;
constexpr QRgb PictureGrey = 0xFF5A5A5A;

QRect logoBoundsOn(const QImage& canvas) {
    QRect bounds;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.pixel(x, y) == LogoColour) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

BackgroundLook greyPictureWithLogo(int logoAlign, QSize logoSize) {
    QImage grey(8, 8, QImage::Format_RGB32);
    grey.fill(PictureGrey);
    QImage logo(logoSize, QImage::Format_RGB32);
    logo.fill(LogoColour);
    BackgroundLook look = pictureOnly(grey, Stretched);
    look.logo = logo;
    look.logoAlign = logoAlign;
    return look;
}

} // namespace

TEST(LogoPlacement, NinePlacesKeepTwentyPixelsOffTheirEdges) {
    // Canvas 200 x 100, logo 10 x 6: left 20, centre 95, right 170; top 20, middle 47, bottom 74.
    const std::vector<std::pair<int, QPoint>> places = {
        {TopLeft, {20, 20}},    {Top, {95, 20}},    {TopRight, {170, 20}},
        {Left, {20, 47}},       {Centre, {95, 47}}, {Right, {170, 47}},
        {BottomLeft, {20, 74}}, {Bottom, {95, 74}}, {BottomRight, {170, 74}},
    };
    for (const auto& [align, topLeft] : places) {
        SCOPED_TRACE(align);
        const QImage canvas =
            composeBackground(greyPictureWithLogo(align, {10, 6}), {200, 100}, BackColour);
        EXPECT_EQ(logoBoundsOn(canvas), QRect(topLeft, QSize(10, 6)));
        EXPECT_EQ(canvas.pixel(0, 0), PictureGrey);
        EXPECT_EQ(canvas.pixel(199, 99), PictureGrey);
    }
    // Bottom right: 20 free pixels between the logo and the right and bottom edges.
    const QRect bottomRight = logoBoundsOn(
        composeBackground(greyPictureWithLogo(BottomRight, {10, 6}), {200, 100}, BackColour));
    EXPECT_EQ(200 - 1 - bottomRight.right(), 20);
    EXPECT_EQ(100 - 1 - bottomRight.bottom(), 20);
}

TEST(LogoPlacement, NoneAloneDrawsNoLogoAndNegativePlacesKeepToTheTopEdge) {
    const QImage none =
        composeBackground(greyPictureWithLogo(NoLogo, {10, 6}), {200, 100}, BackColour);
    EXPECT_TRUE(logoBoundsOn(none).isNull());
    // Below 1 the row is the top edge; -3 leaves no remainder (right), -1 and -2 no column.
    const std::vector<std::pair<int, QPoint>> places = {
        {-1, {0, 0}}, {-2, {0, 0}}, {-3, {170, 0}}, {-7, {0, 0}}, {INT_MIN, {0, 0}}};
    for (const auto& [align, topLeft] : places) {
        SCOPED_TRACE(align);
        const QImage canvas =
            composeBackground(greyPictureWithLogo(align, {10, 6}), {200, 100}, BackColour);
        EXPECT_EQ(logoBoundsOn(canvas), QRect(topLeft, QSize(10, 6)));
    }
}

TEST(LogoPlacement, PlacesPastNineFollowTheColumnAndRowRules) {
    // 10: column 10 mod 3 = 1 (left), row of 7 and above (bottom); 11 bottom centre.
    const QImage ten = composeBackground(greyPictureWithLogo(10, {10, 6}), {200, 100}, BackColour);
    EXPECT_EQ(logoBoundsOn(ten), QRect(20, 74, 10, 6));
    const QImage eleven =
        composeBackground(greyPictureWithLogo(11, {10, 6}), {200, 100}, BackColour);
    EXPECT_EQ(logoBoundsOn(eleven), QRect(95, 74, 10, 6));
}

TEST(LogoPlacement, LogoShowsWithoutAPicture) {
    BackgroundLook look = greyPictureWithLogo(Centre, {10, 6});
    look.picture = QImage();
    const QImage canvas = composeBackground(look, {200, 100}, BackColour);
    EXPECT_EQ(logoBoundsOn(canvas), QRect(95, 47, 10, 6));
    EXPECT_EQ(canvas.pixel(0, 0), BackColour);
    EXPECT_EQ(canvas.pixel(199, 99), BackColour);
}

TEST(LogoMask, OnlyPixelsOfExactlyTheMaskColourLetTheBackgroundThrough) {
    const QRgb pureRed = qRgb(255, 0, 0);
    const QRgb almostRed = qRgb(254, 0, 0);
    const QRgb green = qRgb(0, 160, 0);
    QImage logo(4, 1, QImage::Format_ARGB32);
    logo.setPixel(0, 0, pureRed);
    logo.setPixel(1, 0, almostRed);
    logo.setPixel(2, 0, green);
    logo.setPixel(3, 0, qRgba(0, 0, 255, 0)); // the logo's own transparency holds as well
    struct Case {
        QColor mask;
        std::vector<QRgb> shown;
    };
    const std::vector<Case> cases = {
        {QColor(255, 0, 0), {PictureGrey, almostRed, green, PictureGrey}},
        {QColor(254, 0, 0), {pureRed, PictureGrey, green, PictureGrey}},
        {QColor(0, 160, 0), {pureRed, almostRed, PictureGrey, PictureGrey}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask.name().toStdString());
        BackgroundLook look = greyPictureWithLogo(TopLeft, {1, 1});
        look.logo = logo;
        look.logoMaskColor = c.mask;
        const QImage canvas = composeBackground(look, {60, 40}, BackColour);
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(colourText(canvas.pixel(20 + x, 20)), colourText(c.shown[size_t(x)]))
                << "logo pixel " << x;
        }
    }
}

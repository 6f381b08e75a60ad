// Composes a background picture and a logo into one image: the drawing behind Tilewarp::Warpfit.
#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QSize>

namespace tilewarp {
Q_NAMESPACE

// Where the logo goes. The values are what hosts store, and every value but NoLogo places the
// logo: past 9 by the same rules (column by the value's remainder by 3, 1 left, 2 centre, 0
// right; row 7 and above at the bottom), below 1 against the top edge with no margin (and at
// the left edge itself for a remainder of -1 or -2).
enum AlignType : int {
    NoLogo = 0,
    TopLeft = 1,
    Top = 2,
    TopRight = 3,
    Left = 4,
    Centre = 5,
    Right = 6,
    BottomLeft = 7,
    Bottom = 8,
    BottomRight = 9,
};
Q_ENUM_NS(AlignType)

// How the picture is laid out. The values are what hosts store; any other value lays out no
// picture, so the canvas keeps the back colour. Tiled paints nothing on a back colour of
// (25, 0, 0) or a canvas narrower than 4 pixels, where its flood fill would not start.
enum BackAlignType : int {
    NaturalAtTopLeft = 0,
    NaturalCentred = 1,
    Tiled = 2,
    Stretched = 3,
    // Fills the canvas with the picture's proportions kept, cut off on the right or at the bottom.
    StretchedInProportion = 4,
};
Q_ENUM_NS(BackAlignType)

// The logo keeps this many pixels off the edges it is placed against.
inline constexpr int LogoMargin = 20;

struct BackgroundLook {
    QImage picture;
    QImage logo;
    int logoAlign = BottomLeft;
    int backAlign = StretchedInProportion;
    // Logo pixels of exactly this colour (alpha aside) are left out, so the background shows.
    QColor logoMaskColor = QColor(255, 0, 0);
};

// The canvas of canvasSize pixels in backColor, with the picture laid out on it and the logo
// over it. A look without a picture still gets its logo here (Tilewarp::Warpfit composes
// nothing without a picture).
QImage composeBackground(const BackgroundLook& look, QSize canvasSize, QColor backColor);

} // namespace tilewarp

// Pictures crafted to take the host down: source rectangles whose sums leave 32 bits, clips and
// saved states multiplied by the records that follow them, images far larger than their boxes.
#include "EmfPlayer.h"
#include "PictureRecords.h"
#include "WmfPlayer.h"

#include <uemf.h>

using namespace leafcast;

namespace {

constexpr uint32_t SrcCopy = 0x00CC0020;

// Three by two pixels of one bit, bottom row first, with its two colours.
QByteArray smallDib() {
    return littleEndian({40, 3, 2, 1 | 1u << 16, 0, 8, 0, 0, 2, 0}) +
           littleEndian({0x00FF0000, 0x000000FF}) + littleEndian({0x40, 0xA0});
}

QByteArray stretchDibits(uint32_t xSrc, uint32_t ySrc, uint32_t cxSrc, uint32_t cySrc) {
    return emfRecord(
        U_EMR_STRETCHDIBITS,
        {0, 0, 0, 0, 10, 20, xSrc, ySrc, cxSrc, cySrc, 80, 48, 128, 8, 0, SrcCopy, 30, 20},
        smallDib());
}

QByteArray stretchBlt(uint32_t xSrc, uint32_t ySrc, uint32_t cxSrc, uint32_t cySrc) {
    const uint32_t one = floatBits(1);
    return emfRecord(U_EMR_STRETCHBLT,
                     {0, 0,   0, 0, 10, 20, 30,  20, SrcCopy, xSrc, ySrc,  one,  0,
                      0, one, 0, 0, 0,  0,  108, 48, 156,     8,    cxSrc, cySrc},
                     smallDib());
}

} // namespace

TEST(HostilePictures, SourceRectanglesFarOutsideTheirBitmapDrawNothing) {
    constexpr uint32_t Far = 2000000000u, Back = uint32_t(-2000000000);
    struct Case {
        const char* name;
        QByteArray record;
        bool drawn;
    };
    const Case cases[] = {
        {"stretched bits from a row far above", stretchDibits(0, Far, 3, Far), false},
        {"stretched bits from a column far right", stretchDibits(Far, 0, Far, 2), false},
        {"stretched bits reaching far back", stretchDibits(Back, Back, Back, Back), false},
        {"a stretched block from a column far right", stretchBlt(Far, 0, Far, 2), false},
        {"a stretched block from a row far below", stretchBlt(0, Far, 3, Far), false},
        {"a stretched block reaching far back", stretchBlt(Back, Back, Back, Back), false},
        // The whole bitmap and beyond it: what lies inside it is drawn.
        {"stretched bits over all the bitmap", stretchDibits(0, 0, Far, Far), true},
        {"a stretched block over all the bitmap", stretchBlt(0, 0, Far, Far), true},
    };
    for (const Case& c : cases) {
        PictureCanvas canvas;
        QString error;
        EXPECT_TRUE(playMetafile(emfWith({c.record}), canvas, &error)) << c.name;
        ASSERT_EQ(canvas.images.size(), c.drawn ? 1u : 0u) << c.name;
        if (c.drawn) {
            EXPECT_EQ(canvas.images[0].size(), QSize(3, 2)) << c.name;
        }
    }
}

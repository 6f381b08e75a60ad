// Pictures crafted to take the host down: source rectangles whose sums leave 32 bits, clips and
// saved states multiplied by the records that follow them, images far larger than their boxes.
#include "EmfPlayer.h"
#include "MemoryLimit.h"
#include "NoCanvas.h"
#include "PicturePath.h"
#include "PictureRecords.h"
#include "WmfPlayer.h"

#include <QBuffer>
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

QList<QByteArray> rectangles(int count) {
    QList<QByteArray> out;
    for (int i = 0; i < count; ++i)
        out << emfRecord(U_EMR_RECTANGLE, {uint32_t(i % 900), 100, uint32_t(i % 900 + 20), 120});
    return out;
}

// `bytes` placed on a page of its own, written to a file.
bool placedOnAPage(const QByteArray& bytes) {
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("picture.emf"));
    QFile file(picture);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return false;
    file.close();
    Leafdraw draw(std::make_shared<VirtualReferenceDevice>());
    return draw.OpenMeta(dir.filePath(QStringLiteral("page.emf"))).ok() &&
           draw.Emf(picture, 100, 100, 1).ok() && draw.CloseMeta().ok();
}

// A PNG of one colour and the given size, small however many pixels it has (and quickly made
// where it is of one bit a pixel).
QByteArray plainPng(int width, int height, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, format);
    image.fill(1);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return png;
}

// `png` of `width` x `height` pixels drawn whole into 40 x 40 pixels at `x`, `y`.
QByteArray pngDrawn(const QByteArray& png, int width, int height, int x = 10, int y = 10) {
    const uint32_t size = uint32_t(png.size());
    const QByteArray header =
        littleEndian({40, uint32_t(width), uint32_t(height), 1, 5, size, 0, 0, 0, 0});
    return emfRecord(U_EMR_STRETCHDIBITS,
                     {0, 0, 0, 0, uint32_t(x), uint32_t(y), 0, 0, uint32_t(width), uint32_t(height),
                      80, 40, 120, size, 0, SrcCopy, 40, 40},
                     header + png);
}

// `bytes` written to a file in `dir`, its name.
QString pictureFile(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString picture = dir.filePath(QStringLiteral("picture.emf"));
    QFile file(picture);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return picture;
}

} // namespace

TEST(HostilePictures, EmbeddedImagesAreKeptAtTheSizeTheyAreDrawnIn) {
    // Drawn into 40 x 40 pixels of the picture, about 94 x 94 of a 600 dots an inch page: kept
    // no larger than that.
    OpenPage page;
    const QByteArray large = plainPng(2000, 2000);
    const QString one = pictureFile(page.dir, emfWith({pngDrawn(large, 2000, 2000)}));
    const size_t from = page.canvas.calls().size();
    ASSERT_TRUE(page.draw.Emf(one, 100, 100, 1).ok());
    std::vector<RecordingCanvas::Call> images;
    for (size_t i = from; i < page.canvas.calls().size(); ++i)
        if (page.canvas.calls()[i].kind == RecordingCanvas::Call::Kind::Image)
            images.push_back(page.canvas.calls()[i]);
    ASSERT_EQ(images.size(), 1u);
    const Rect& target = images[0].target;
    EXPECT_NEAR(target.right - target.left, 94, 1);
    EXPECT_LE(images[0].imageSize.width(), target.right - target.left);
    EXPECT_LE(images[0].imageSize.height(), target.bottom - target.top);
    EXPECT_GT(images[0].imageSize.width(), 80);

    // One image past the bound of a single image is left out, the rest of the picture drawn.
    QMap<QString, int> skipped;
    PictureCanvas canvas;
    ASSERT_TRUE(playMetafile(
        emfWith(QList<QByteArray>{pngDrawn(plainPng(9000, 8000, QImage::Format_Mono), 9000, 8000)} +
                rectangles(1)),
        canvas, nullptr, &skipped));
    EXPECT_TRUE(canvas.images.empty());
    EXPECT_EQ(skipped.value(QStringLiteral("EMR_STRETCHDIBITS")), 1);
    EXPECT_EQ(canvas.drawn().size(), 1u);
}

TEST(HostilePictures, APictureWhoseImagesHoldTooManyPixelsIsRefused) {
    // Twelve of 5000 x 5000 pixels hold more than any page needs: the picture is refused with
    // its outcome, and nothing of it reaches the page.
    const QByteArray huge = plainPng(5000, 5000, QImage::Format_Mono);
    QList<QByteArray> records;
    for (int i = 0; i < 12; ++i) records << pngDrawn(huge, 5000, 5000, 10 + 50 * i, 10);
    const QByteArray bytes = emfWith(records + rectangles(1));
    // The page and its folder live in the checked process, which ends without unwinding: made
    // and removed within what it runs, or the folder stayed in the temporary folder.
    LEAF_FITS_WITHIN(600, 120, [&] {
        OpenPage page;
        const QString many = pictureFile(page.dir, bytes);
        const size_t before = page.canvas.calls().size();
        const Outcome placed = page.draw.Emf(many, 100, 100, 1);
        return placed.error == LeafError::PictureUnreadable &&
               page.canvas.calls().size() == before && page.draw.CloseMeta().ok();
    });
}

TEST(HostilePictures, AClipPathOverManyShapesIsKeptOnce) {
    // 20,000 rectangles under a clip of 20,000 points: a file of about 560 KB.
    const QByteArray bytes = emfWith(clipPathRecords(20000) + rectangles(20000));
    ASSERT_LT(bytes.size(), 600 * 1024);
    LEAF_FITS_WITHIN(400, 120, [&] { return placedOnAPage(bytes); });
}

TEST(HostilePictures, SavedStatesAreBoundedAndShareTheirClip) {
    // 20,000 saved states of a clip of 20,000 points, and one shape under it.
    const QByteArray clipped =
        emfWith(clipPathRecords(20000) + QList<QByteArray>(20000, emfRecord(U_EMR_SAVEDC, {})) +
                rectangles(1));
    ASSERT_LT(clipped.size(), 300 * 1024);
    LEAF_FITS_WITHIN(400, 120, [&] { return placedOnAPage(clipped); });

    // Four million saved states without a clip, in both players: 32 MB and 24 MB of records.
    constexpr int Saves = 4000000;
    const QByteArray saveRecord = emfRecord(U_EMR_SAVEDC, {});
    QByteArray emf = emfWith({});
    QByteArray saves;
    saves.reserve(qsizetype(Saves) * saveRecord.size());
    for (int i = 0; i < Saves; ++i) saves += saveRecord;
    emf.insert(emf.size() - 20, saves);
    saves = {};
    const QByteArray wmf =
        wmfWith(QList<std::pair<uint16_t, QByteArray>>(Saves, {uint16_t(0x001E), QByteArray()}));
    const int beyond = Saves - int(SavedStatesLimit);
    LEAF_FITS_WITHIN(200, 120, [&] {
        QMap<QString, int> skipped;
        NoCanvas nowhere;
        return playMetafile(emf, nowhere, nullptr, &skipped) &&
               skipped.value(QStringLiteral("EMR_SAVEDC")) == beyond;
    });
    LEAF_FITS_WITHIN(200, 120, [&] {
        QMap<QString, int> skipped;
        NoCanvas nowhere;
        return playWindowsMetafile(wmf, nowhere, nullptr, &skipped) &&
               skipped.value(QStringLiteral("META_SAVEDC")) == beyond;
    });
}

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

TEST(HostilePictures, SavedStatesOfAnUnchangedClipDoNotGrowThePage) {
    // A picture clipped once, then saving and restoring its state thousands of times while the
    // clip that anything is drawn under stays as it is: the page it is placed on grows by no more
    // than a record or two.
    const QByteArray save = emfRecord(U_EMR_SAVEDC, {}), restore = emfRecord(U_EMR_RESTOREDC, {1});
    const QByteArray back = emfRecord(U_EMR_RESTOREDC, {uint32_t(-1)});
    const QByteArray backTwo = emfRecord(U_EMR_RESTOREDC, {uint32_t(-2)});
    const QByteArray wider = emfRecord(U_EMR_INTERSECTCLIPRECT, {0, 0, 1000, 1000});
    const QByteArray narrower = emfRecord(U_EMR_INTERSECTCLIPRECT, {200, 200, 800, 800});
    const std::pair<uint16_t, QByteArray> wmfSave{0x001E, {}}, wmfBack{0x0127, words16({-1})},
        wmfWider{0x0416, words16({1000, 1000, 0, 0})},
        wmfNarrower{0x0416, words16({800, 800, 200, 200})};
    const struct {
        const char* name;
        QList<QByteArray> emfCycle;
        QList<std::pair<uint16_t, QByteArray>> wmfCycle;
    } cases[] = {
        {"a save and a restore", {save, back}, {wmfSave, wmfBack}},
        {"the clip asked again between them", {save, wider, back}, {wmfSave, wmfWider, wmfBack}},
        {"a narrower clip between them, nothing drawn under it",
         {save, narrower, back},
         {wmfSave, wmfNarrower, wmfBack}},
        {"two saves, restored at once", {save, save, backTwo}, {}},
        {"restored to the first saved state", {save, restore}, {}},
    };
    const QTemporaryDir dir;
    // The size of a page holding the picture of a clip, `times` cycles and a rectangle.
    auto pageSize = [&](const QByteArray& picture, bool windows) {
        const QString file =
            dir.filePath(windows ? QStringLiteral("picture.wmf") : QStringLiteral("picture.emf"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(picture) == picture.size());
        out.close();
        Leafdraw draw(std::make_shared<VirtualReferenceDevice>());
        const QString page = dir.filePath(QStringLiteral("page.emf"));
        EXPECT_TRUE(draw.OpenMeta(page).ok());
        EXPECT_TRUE((windows ? draw.Wmf(file, 100, 100, 1) : draw.Emf(file, 100, 100, 1)).ok());
        EXPECT_TRUE(draw.CloseMeta().ok());
        return QFileInfo(page).size();
    };
    for (const auto& c : cases) {
        for (bool windows : {false, true}) {
            if (windows && c.wmfCycle.isEmpty()) continue;
            auto picture = [&](int times) {
                if (windows) {
                    QList<std::pair<uint16_t, QByteArray>> records{
                        {0x0416, words16({900, 900, 100, 100})}};
                    for (int i = 0; i < times; ++i) records += c.wmfCycle;
                    records.append({0x041B, words16({600, 600, 400, 400})});
                    return wmfWith(records);
                }
                QList<QByteArray> records{emfRecord(U_EMR_INTERSECTCLIPRECT, {100, 100, 900, 900})};
                for (int i = 0; i < times; ++i) records += c.emfCycle;
                return emfWith(records + rectangles(1));
            };
            const qint64 once = pageSize(picture(0), windows);
            EXPECT_LE(pageSize(picture(2000), windows) - once, 64)
                << c.name << (windows ? " in a Windows metafile" : "");
        }
    }
}

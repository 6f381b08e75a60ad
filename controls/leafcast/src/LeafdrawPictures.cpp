// Leafdraw's pictures: bitmaps, enhanced and Windows metafiles placed at their own size.
#include "leafcast/Leafdraw.h"

#include "BitmapBlits.h"
#include "BitmapReading.h"
#include "DrawingTools.h"
#include "EmfPlayer.h"
#include "FittedCanvas.h"
#include "PictureFile.h"
#include "ReportJournal.h"
#include "WmfPlayer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <cmath>
#include <tuple>

namespace leafcast {

namespace {

using J = ReportJournal;

enum PictureKind { BitmapPicture, EnhancedPicture, WindowsPicture };

// A picture read from its file: its size in 0.01 mm and what draws it.
struct LoadedPicture {
    double width = 0, height = 0; // 0.01 mm
    QImage image;                 // a bitmap
    QByteArray bytes;             // a metafile
    QRectF source;                // the metafile's frame in its own coordinates
    bool leavesClip = false;      // the metafile ends with a clip of its own in force
    std::optional<Rect> target;   // where the bitmap's part `image` shows; none: nowhere
};

// The canvas a metafile is read through once before it is placed: it keeps nothing of what is
// drawn, only whether a clip of the picture's own is in force at its end, so that its memory
// does not grow with the shapes drawn under a clip.
class PictureCheck : public Canvas {
public:
    void setPen(const Pen&) override {}
    void setBrush(const Brush&) override {}
    void clipTo(const Shape&) override { clipped_ = true; }
    void clearClip() override { clipped_ = false; }
    void draw(const Shape&) override {}
    void text(Point, const QString&, const TextStyle&) override {}
    void image(const Rect&, const QImage&) override {}
    void combineImage(const Rect&, const QImage&, RasterOp) override {}
    bool keepsImages() const override { return false; }
    bool clipped() const { return clipped_; }

private:
    bool clipped_ = false;
};

Outcome unreadable(const QString& file, const QString& why) {
    return Outcome::failed(LeafError::PictureUnreadable, QStringLiteral("%1: %2").arg(file, why));
}

bool fitsPage(double v) {
    return std::isfinite(v) && std::abs(v) < 1e9;
}

// Where a picture of `width` x `height` (0.01 mm) placed at `x`, `y` (0.1 mm) divided by `sc`
// lies on the page, in its pixels; nothing when it would lie far past it.
std::optional<Rect> bitmapBox(const PixelScale& s, double width, double height, int32_t x,
                              int32_t y, int32_t sc) {
    const double kx = s.dotsPerInchX / 254.0, ky = s.dotsPerInchY / 254.0;
    const double w = kx * width / (10.0 * sc), h = ky * height / (10.0 * sc);
    if (!fitsPage(w) || !fitsPage(h)) return std::nullopt;
    const int32_t left = s.x(x), top = s.y(y);
    return Rect{left, top, clampedRound(left + w), clampedRound(top + h)};
}

// The size in 0.01 mm of a bitmap of `pixels` at `dotsPerMetre` (none: 96 dots an inch).
QSizeF physicalSize(QSize pixels, QSize dotsPerMetre) {
    const int perX = dotsPerMetre.width() > 0 ? dotsPerMetre.width() : 3780;
    const int perY = dotsPerMetre.height() > 0 ? dotsPerMetre.height() : 3780;
    return {pixels.width() * 100000.0 / perX, pixels.height() * 100000.0 / perY};
}

// The part `seen` of an image as it is shown, in the pixels it is stored in: a reader clips
// and scales the stored image and only then turns it as `turn` says (mirrored, flipped, then
// turned a quarter clockwise).
QRect storedPart(QRect seen, QImageIOHandler::Transformations turn, QSize stored) {
    int x0 = seen.left(), x1 = seen.left() + seen.width();
    int y0 = seen.top(), y1 = seen.top() + seen.height();
    const int w = stored.width(), h = stored.height();
    if (turn & QImageIOHandler::TransformationRotate90)
        std::tie(x0, x1, y0, y1) = std::tuple(y0, y1, h - x1, h - x0);
    if (turn & QImageIOHandler::TransformationMirror) std::tie(x0, x1) = std::pair(w - x1, w - x0);
    if (turn & QImageIOHandler::TransformationFlip) std::tie(y0, y1) = std::pair(h - y1, h - y0);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A bitmap file read as it is meant to be seen (a phone's portrait photo is stored on its side,
// its EXIF orientation saying how to turn it) and at most at the size of the part of its box
// that shows on the page: a photo of 50 MP placed small costs its box, one placed at its own
// size in a box metres wide the part on the page, one wholly off the page nothing. A PNG's or
// JPEG's resolution is known before it is decoded, and only that part is read, at that size
// (JPEG decodes at a fraction of its size); another format is read whole, then cut and scaled.
Outcome loadBitmap(const QString& file, const Canvas& page, const PixelScale& scale, int32_t x,
                   int32_t y, int32_t sc, LoadedPicture* picture) {
    // Where an image of `seen` pixels at `dotsPerMetre`, as it is shown, lies on the page, and
    // which part of it shows there.
    struct Placed {
        QSizeF physical;
        std::optional<ShownPart> part;
    };
    auto place = [&](QSize seen, QSize dotsPerMetre) -> std::optional<Placed> {
        const QSizeF physical = physicalSize(seen, dotsPerMetre);
        const std::optional<Rect> box =
            bitmapBox(scale, physical.width(), physical.height(), x, y, sc);
        if (!box) return std::nullopt;
        return Placed{physical, shownPart(*box, seen, page.shownArea())};
    };
    auto tooLarge = [&] { return unreadable(file, QStringLiteral("too large for the page")); };
    const std::optional<QSize> known = resolutionBeforeReading(picture->bytes);
    // The content tells the format, and where it does not, the file name's suffix.
    QString error;
    QSize size;
    std::optional<Placed> placed;
    for (const QByteArray& format : {QByteArray(), QFileInfo(file).suffix().toLower().toLatin1()}) {
        QBuffer buffer(&picture->bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        reader.setAutoTransform(true);
        size = reader.size();
        if (size.isValid() && int64_t(size.width()) * size.height() > ImagePixelLimit)
            return unreadable(file, tooManyPixels(size));
        QRect clip;
        QSize wanted;
        if (known && size.isValid()) {
            const QImageIOHandler::Transformations turn = reader.transformation();
            const bool across = turn & QImageIOHandler::TransformationRotate90;
            placed = place(across ? size.transposed() : size, across ? known->transposed() : *known);
            if (!placed) return tooLarge();
            // Nothing of it shows: nothing is decoded.
            if (!placed->part) break;
            const ShownPart& part = *placed->part;
            const QSize kept = part.source.size().boundedTo(page.pixelsOf(part.target));
            clip = storedPart(part.source, turn, size);
            if (clip.size() == size) clip = {};
            if (kept != part.source.size()) wanted = across ? kept.transposed() : kept;
        }
        QString why;
        picture->image = readWithinBound(reader, size, clip, wanted, &why);
        if (!picture->image.isNull()) break;
        placed.reset();
        if (error.isEmpty()) error = why;
    }
    if (placed && !placed->part) {
        picture->width = placed->physical.width(), picture->height = placed->physical.height();
        return {};
    }
    if (picture->image.isNull()) return unreadable(file, error);
    if (!placed) {
        // Read whole: its size and resolution are those of the image as it is shown.
        if (const QSize read = picture->image.size();
            int64_t(read.width()) * read.height() > ImagePixelLimit) {
            picture->image = {};
            return unreadable(file, tooManyPixels(read));
        }
        placed = place(picture->image.size(),
                       QSize(picture->image.dotsPerMeterX(), picture->image.dotsPerMeterY()));
        if (!placed) return tooLarge();
        if (placed->part) {
            const ShownPart& part = *placed->part;
            if (part.source != picture->image.rect())
                picture->image = picture->image.copy(part.source);
            const QSize kept = picture->image.size().boundedTo(page.pixelsOf(part.target));
            if (kept != picture->image.size())
                picture->image = scaledDown(picture->image, kept.width(), kept.height());
            if (picture->image.isNull()) return unreadable(file, QStringLiteral("out of memory"));
        }
    }
    picture->width = placed->physical.width(), picture->height = placed->physical.height();
    if (placed->part) picture->target = placed->part->target;
    return {};
}

// The bytes of a metafile and its size, its frame in its own coordinates.
Outcome loadMetafile(const QString& file, PictureKind kind, LoadedPicture* picture) {
    QString why;
    if (kind == EnhancedPicture) {
        const std::optional<MetafilePage> page = metafileHeader(picture->bytes);
        if (!page || page->deviceWidthMm <= 0 || page->deviceHeightMm <= 0)
            return unreadable(file, QStringLiteral("no enhanced metafile"));
        const Rect& frame = page->frame;
        picture->width = double(frame.right) - frame.left;
        picture->height = double(frame.bottom) - frame.top;
        const double perX = page->deviceWidth / (page->deviceWidthMm * 100.0);
        const double perY = page->deviceHeight / (page->deviceHeightMm * 100.0);
        picture->source = QRectF(frame.left * perX, frame.top * perY, picture->width * perX,
                                 picture->height * perY);
        return {};
    }
    WindowsMetafileFrame frame;
    if (!windowsMetafileFrame(picture->bytes, &frame, &why)) return unreadable(file, why);
    picture->width = frame.widthHundredthsMm;
    picture->height = frame.heightHundredthsMm;
    picture->source = frame.window;
    return {};
}

// The metafile read through once on its own, fitted into `target` as it will be drawn (its
// bitmaps take their room as they will), so a damaged file draws nothing at all.
Outcome checkMetafile(const QString& file, PictureKind kind, const Rect& target,
                      LoadedPicture* picture) {
    PictureCheck check;
    FittedCanvas fitted(check, picture->source, target);
    QString why;
    const bool read = kind == EnhancedPicture ? playMetafile(picture->bytes, fitted, &why)
                                              : playWindowsMetafile(picture->bytes, fitted, &why);
    if (!read) return unreadable(file, why);
    picture->leavesClip = check.clipped();
    return {};
}

} // namespace

Outcome Leafdraw::picture(const QString& file, int32_t x, int32_t y, int32_t sc, int kind) {
    static const char* const tags[] = {"Bitmap", "Emf", "Wmf"};
    if (Outcome logged = journal(
            tags[kind], {JournalField::path(file), J::number(x), J::number(y), J::number(sc)});
        !logged.ok())
        return logged;
    if (sc == 0) return Outcome::failed(LeafError::ScaleZero);
    if (!tools_) return {};
    LoadedPicture loaded;
    QString why;
    if (!readPictureFile(file, &loaded.bytes, &why)) return unreadable(file, why);
    const PixelScale& s = tools_->scale();
    Canvas& canvas = tools_->canvas();
    if (kind == BitmapPicture) {
        if (Outcome read = loadBitmap(file, canvas, s, x, y, sc, &loaded); !read.ok()) return read;
        loaded.bytes.clear();
        if (loaded.target) canvas.image(*loaded.target, loaded.image);
        return {};
    }
    if (Outcome read = loadMetafile(file, PictureKind(kind), &loaded); !read.ok()) return read;
    const double kx = s.dotsPerInchX / 254.0, ky = s.dotsPerInchY / 254.0;
    const double width = kx * loaded.width / (10.0 * sc), height = ky * loaded.height / (10.0 * sc);
    if (!fitsPage(width) || !fitsPage(height))
        return unreadable(file, QStringLiteral("too large for the page"));
    // The metafile's frame is stretched over the box its size gives.
    const Rect target{s.x(x), s.y(y), clampedRound(width + kx * x), clampedRound(height + ky * y)};
    if (Outcome checked = checkMetafile(file, PictureKind(kind), target, &loaded); !checked.ok())
        return checked;
    FittedCanvas fitted(canvas, loaded.source, target);
    // The call says which records of the picture it could not draw.
    Outcome drawn;
    if (kind == EnhancedPicture)
        playMetafile(loaded.bytes, fitted, nullptr, &drawn.skippedRecords);
    else
        playWindowsMetafile(loaded.bytes, fitted, nullptr, &drawn.skippedRecords);
    // The page goes on with its own clip, pen and brush.
    if (loaded.leavesClip) canvas.clearClip();
    tools_->reselect();
    return drawn;
}

Outcome Leafdraw::Bitmap(const QString& fbitmap, int32_t x, int32_t y, int32_t sc) {
    return picture(fbitmap, x, y, sc, BitmapPicture);
}
Outcome Leafdraw::Emf(const QString& emfname, int32_t x, int32_t y, int32_t sc) {
    return picture(emfname, x, y, sc, EnhancedPicture);
}
Outcome Leafdraw::Wmf(const QString& wmfname, int32_t x, int32_t y, int32_t sc) {
    return picture(wmfname, x, y, sc, WindowsPicture);
}

} // namespace leafcast

// Leafdraw's pictures: bitmaps, enhanced and Windows metafiles placed at their own size.
#include "leafcast/Leafdraw.h"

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

// A bitmap file read at most at the size of the box it is drawn into on the page: a photo of
// 50 MP placed small costs its box, not its pixels. A PNG's or JPEG's resolution is known before
// it is decoded, and it is read at that size (JPEG decodes at a fraction of its size); another
// format is read whole and then scaled down.
Outcome loadBitmap(const QString& file, const Canvas& page, const PixelScale& scale, int32_t x,
                   int32_t y, int32_t sc, LoadedPicture* picture) {
    // The size a bitmap of `pixels` at `dotsPerMetre` is kept at on the page: its box there.
    auto keptSize = [&](QSize pixels, QSize dotsPerMetre) {
        const QSizeF size = physicalSize(pixels, dotsPerMetre);
        const std::optional<Rect> box = bitmapBox(scale, size.width(), size.height(), x, y, sc);
        return box ? pixels.boundedTo(page.pixelsOf(*box)) : pixels;
    };
    const std::optional<QSize> known = resolutionBeforeReading(picture->bytes);
    // The content tells the format, and where it does not, the file name's suffix.
    QString error;
    QSize size;
    for (const QByteArray& format : {QByteArray(), QFileInfo(file).suffix().toLower().toLatin1()}) {
        QBuffer buffer(&picture->bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        size = reader.size();
        if (size.isValid() && int64_t(size.width()) * size.height() > ImagePixelLimit)
            return unreadable(file, tooManyPixels(size));
        const QSize wanted = known && size.isValid() ? keptSize(size, *known) : size;
        QString why;
        picture->image = readWithinBound(reader, size, {}, wanted == size ? QSize() : wanted, &why);
        if (!picture->image.isNull()) break;
        if (error.isEmpty()) error = why;
    }
    if (picture->image.isNull()) return unreadable(file, error);
    if (!size.isValid()) size = picture->image.size();
    if (int64_t(size.width()) * size.height() > ImagePixelLimit) {
        picture->image = {};
        return unreadable(file, tooManyPixels(size));
    }
    const QSize resolution =
        known ? *known : QSize(picture->image.dotsPerMeterX(), picture->image.dotsPerMeterY());
    // One read whole is scaled down to its box now.
    if (const QSize wanted = keptSize(size, resolution);
        picture->image.width() > wanted.width() || picture->image.height() > wanted.height()) {
        picture->image = scaledDown(picture->image, wanted.width(), wanted.height());
        if (picture->image.isNull()) return unreadable(file, QStringLiteral("out of memory"));
    }
    const QSizeF physical = physicalSize(size, resolution);
    picture->width = physical.width();
    picture->height = physical.height();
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
        const std::optional<Rect> target = bitmapBox(s, loaded.width, loaded.height, x, y, sc);
        if (!target) return unreadable(file, QStringLiteral("too large for the page"));
        canvas.image(*target, loaded.image);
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

// Leafdraw's pictures: bitmaps, enhanced and Windows metafiles placed at their own size.
#include "leafcast/Leafdraw.h"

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
    bool clipped() const { return clipped_; }

private:
    bool clipped_ = false;
};

Outcome unreadable(const QString& file, const QString& why) {
    return Outcome::failed(LeafError::PictureUnreadable, QStringLiteral("%1: %2").arg(file, why));
}

Outcome loadPicture(const QString& file, PictureKind kind, LoadedPicture* picture) {
    QString why;
    if (!readPictureFile(file, &picture->bytes, &why)) return unreadable(file, why);
    if (kind == BitmapPicture) {
        // The content tells the format, and where it does not, the file name's suffix.
        QString error;
        for (const QByteArray& format :
             {QByteArray(), QFileInfo(file).suffix().toLower().toLatin1()}) {
            QBuffer buffer(&picture->bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer, format);
            picture->image = reader.read();
            if (!picture->image.isNull()) break;
            if (error.isEmpty()) error = reader.errorString();
        }
        picture->bytes.clear();
        if (picture->image.isNull()) return unreadable(file, error);
        // A bitmap without a resolution is taken at 96 dots an inch.
        const int perMetreX =
            picture->image.dotsPerMeterX() > 0 ? picture->image.dotsPerMeterX() : 3780;
        const int perMetreY =
            picture->image.dotsPerMeterY() > 0 ? picture->image.dotsPerMeterY() : 3780;
        picture->width = picture->image.width() * 100000.0 / perMetreX;
        picture->height = picture->image.height() * 100000.0 / perMetreY;
        return {};
    }
    // Read through once on its own, so a damaged file draws nothing at all.
    PictureCheck check;
    if (kind == EnhancedPicture) {
        const std::optional<MetafilePage> page = metafileHeader(picture->bytes);
        if (!page || page->deviceWidthMm <= 0 || page->deviceHeightMm <= 0)
            return unreadable(file, QStringLiteral("no enhanced metafile"));
        if (!playMetafile(picture->bytes, check, &why)) return unreadable(file, why);
        const Rect& frame = page->frame;
        picture->width = double(frame.right) - frame.left;
        picture->height = double(frame.bottom) - frame.top;
        const double perX = page->deviceWidth / (page->deviceWidthMm * 100.0);
        const double perY = page->deviceHeight / (page->deviceHeightMm * 100.0);
        picture->source = QRectF(frame.left * perX, frame.top * perY, picture->width * perX,
                                 picture->height * perY);
        picture->leavesClip = check.clipped();
        return {};
    }
    WindowsMetafileFrame frame;
    if (!windowsMetafileFrame(picture->bytes, &frame, &why) ||
        !playWindowsMetafile(picture->bytes, check, &why))
        return unreadable(file, why);
    picture->width = frame.widthHundredthsMm;
    picture->height = frame.heightHundredthsMm;
    picture->source = frame.window;
    picture->leavesClip = check.clipped();
    return {};
}

bool fitsPage(double v) {
    return std::isfinite(v) && std::abs(v) < 1e9;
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
    if (Outcome read = loadPicture(file, PictureKind(kind), &loaded); !read.ok()) return read;

    const PixelScale& s = tools_->scale();
    const double kx = s.dotsPerInchX / 254.0, ky = s.dotsPerInchY / 254.0;
    const double width = kx * loaded.width / (10.0 * sc), height = ky * loaded.height / (10.0 * sc);
    if (!fitsPage(width) || !fitsPage(height))
        return unreadable(file, QStringLiteral("too large for the page"));
    const int32_t left = s.x(x), top = s.y(y);
    Canvas& canvas = tools_->canvas();
    if (kind == BitmapPicture) {
        if (loaded.image.isNull()) return {};
        const Rect target{left, top, clampedRound(left + width), clampedRound(top + height)};
        canvas.image(target, loaded.image);
        return {};
    }
    // The metafile's frame is stretched over the box its size gives.
    const Rect target{left, top, clampedRound(width + kx * x), clampedRound(height + ky * y)};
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

// A recorded page read back from its enhanced metafile, to be shown or printed.
#include "leafcast/PagePicture.h"

#include "EmfPlayer.h"
#include "PainterCanvas.h"

#include <QFile>
#include <QPainter>

namespace leafcast {

// The picture is reset first and filled only after every check, so a failed load leaves it empty
// rather than holding the previous page. An empty path gives an empty picture and counts as
// success.
Outcome PagePicture::load(const QString& path, PagePicture* picture) {
    *picture = PagePicture();
    if (path.isEmpty()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Outcome::failed(LeafError::PictureLoadFailed, file.errorString());
    const QByteArray bytes = file.readAll();
    const std::optional<MetafilePage> page = metafileHeader(bytes);
    if (!page || page->deviceWidthMm <= 0 || page->deviceHeightMm <= 0)
        return Outcome::failed(LeafError::PictureLoadFailed,
                               QStringLiteral("%1 is no enhanced metafile").arg(path));
    picture->bytes_ = bytes;
    const Rect f = page->frame;
    // Built from a size, because QRect made from two corners counts the last one in: 0 to 100
    // would be 101 wide.
    picture->frame_ = QRect(QPoint(f.left, f.top), QSize(f.right - f.left, f.bottom - f.top));
    // For example, 1920 pixels over 480 mm give 0.04 pixels per 0.01 mm.
    picture->pixelsPerHundredthMmX_ = page->deviceWidth / (page->deviceWidthMm * 100.0);
    picture->pixelsPerHundredthMmY_ = page->deviceHeight / (page->deviceHeightMm * 100.0);
    return {};
}

QSizeF PagePicture::sizeTwips() const {
    // 254 hundredths of a millimetre are a tenth of an inch, or 144 twips.
    return QSizeF(frame_.size()) * 144.0 / 254.0;
}

void PagePicture::draw(QPainter& painter, const QRectF& target) const {
    if (isEmpty() || frame_.width() <= 0 || frame_.height() <= 0) return;
    // Device pixels of the recording to 0.01 mm of the frame, and the frame onto the target.
    const double frameWidth = frame_.width() * pixelsPerHundredthMmX_;
    const double frameHeight = frame_.height() * pixelsPerHundredthMmY_;
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    // The last transform applies first: the frame's corner moves to the origin, is scaled, then
    // moves to the target.
    painter.translate(target.topLeft());
    painter.scale(target.width() / frameWidth, target.height() / frameHeight);
    painter.translate(-frame_.left() * pixelsPerHundredthMmX_,
                      -frame_.top() * pixelsPerHundredthMmY_);
    {
        // The inner block ends the canvas before the painter's state is restored.
        PainterCanvas canvas(painter);
        playMetafile(bytes_, canvas);
    }
    painter.restore();
}

} // namespace leafcast

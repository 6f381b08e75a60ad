// A recorded page read back from its enhanced metafile, to be shown or printed.
#pragma once

#include "leafcast/Outcome.h"

#include <QByteArray>
#include <QRect>

class QPainter;

namespace leafcast {

class PagePicture {
public:
    PagePicture() = default; // the empty picture: no page, size 0

    // An empty path gives the empty picture; a file that is missing or no enhanced metafile
    // fails with PictureLoadFailed.
    static Outcome load(const QString& path, PagePicture* picture);

    bool isEmpty() const { return bytes_.isEmpty(); }
    // The picture frame in 0.01 mm, as the page was opened with.
    QRect frame() const { return frame_; }
    // The page's own size in twips (1440 a inch): its frame x 144 / 254.
    QSizeF sizeTwips() const;
    const QByteArray& bytes() const { return bytes_; }

    // Draws the page's frame scaled into `target` (in the painter's coordinates).
    void draw(QPainter& painter, const QRectF& target) const;

private:
    QByteArray bytes_;
    QRect frame_;
    double pixelsPerHundredthMmX_ = 0, pixelsPerHundredthMmY_ = 0;
};

} // namespace leafcast

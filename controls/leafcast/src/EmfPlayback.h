// The state an enhanced metafile is played with, record by record: the objects it made, the
// device context's settings and their saved copies, the path being recorded, and the mapping
// from its logical coordinates to its device pixels.
#pragma once

#include "BitmapBlits.h"
#include "EmfCanvas.h"
#include "EmfRecord.h"
#include "PictureGeometry.h"
#include "PicturePath.h"

#include <QImage>
#include <QMap>
#include <QPointF>
#include <map>
#include <optional>
#include <uemf.h>
#include <variant>

namespace leafcast {

// The objects a metafile makes, in its logical units.
struct EmfPen {
    int32_t style = PenSolid;
    int32_t width = 0; // logical units; 0 is one device pixel
    uint32_t colour = 0;
};
struct EmfFont {
    TextStyle style; // height in logical units
    int charset = 1;
};
struct EmfUnusable {}; // a pattern brush or another object this player cannot draw with
using EmfObject = std::variant<EmfPen, Brush, EmfFont, EmfUnusable, std::monostate>;

// "EMR_PLGBLT", as the records that are passed over are counted.
QString emfRecordName(uint32_t type);

// Plays one record after another onto a canvas, in the metafile's device pixels.
class EmfPlayback {
public:
    EmfPlayback(Canvas& canvas, const MetafilePage& page, QMap<QString, int>* skipped,
                int64_t pictureBytes)
        : canvas_(canvas), skipped_(skipped), clips_(pictureBytes) {
        pixelsPerMmX_ =
            page.deviceWidthMm > 0 ? double(page.deviceWidth) / page.deviceWidthMm : 96 / 25.4;
        pixelsPerMmY_ =
            page.deviceHeightMm > 0 ? double(page.deviceHeight) / page.deviceHeightMm : 96 / 25.4;
        bounds_ = {0, 0, page.deviceWidth, page.deviceHeight};
    }

    // False when the record is malformed.
    bool play(EmfRecord& r);
    // Whether the picture's bitmaps went past the pixels one picture may hold.
    bool imagesSpent() const { return images_.spent(); }
    // Whether its clips cost more than the picture may spend on them.
    bool clipsSpent() const { return clips_.spent(); }

private:
    struct State {
        EmfPen pen;
        Brush brush;
        bool brushUsable = true;
        EmfFont font;
        uint32_t textColour = 0, backColour = 0xFFFFFF, textAlign = 0;
        bool opaque = true, clockwise = false;
        SharedClip clip;
        uint32_t mapMode = U_MM_TEXT;
        QPointF windowOrg, windowExt{1, 1}, viewportOrg, viewportExt{1, 1};
        Affine world;
        QPointF position;
    };

    void skip(EmfRecord& r) { countSkipped(skipped_, emfRecordName(r.type())); }
    void update();
    QPointF logical(Point p) const { return {double(p.x), double(p.y)}; }
    Point device(QPointF p) const { return devicePoint(t_.map(p.x(), p.y())); }
    Point device(Point p) const { return device(logical(p)); }

    Pen devicePen() const;
    TextStyle deviceFont() const;
    // Outlined with the pen and filled with the brush as asked; `brush` fills in its place.
    void paint(const Shape& deviceShape, bool stroke, bool fill,
               std::optional<Brush> brush = std::nullopt);
    // A shape in logical coordinates: into the path while one is recorded, else drawn.
    void shape(const Shape& logicalShape);
    void finishPath(bool stroke, bool fill);
    bool clip(const Shape& area, uint32_t mode);
    void setClip(std::optional<Shape> area);
    void select(uint32_t handle);
    void restore(int32_t relative);
    void polyline(EmfRecord& r, bool wide, uint32_t type);
    void polyPolyline(EmfRecord& r, bool wide, bool closed);
    void polyDraw(EmfRecord& r, bool wide);
    void lineTo(QPointF to);
    void arcTo(const std::vector<QPointF>& outline);
    void textOut(QPointF reference, const QString& text, std::optional<double> logicalWidth,
                 uint32_t options, std::optional<Rect> box);
    bool extTextOut(EmfRecord& r, bool wide);
    bool smallTextOut(EmfRecord& r);
    // The device pixels a bitmap's logical `target` covers (a turned one's bounding box).
    Rect deviceBox(const Rect& target) const;
    // The part of its bitmap a record draws into `target`, from its source rectangle, and the
    // room the canvas gives it there.
    BitmapPart bitmapPart(const Rect& target, Point from, Point size, bool fromBottom,
                          uint32_t rop) const;
    // `image` is the part of the record's bitmap drawn (none when its source rectangle lies
    // `outside` it); `bitmap`: the record carries one.
    void blit(EmfRecord& r, const Rect& target, const QImage& image, bool outside, uint32_t rop,
              bool bitmap);
    void alphaBlend(EmfRecord& r);

    Canvas& canvas_;
    BitmapBlits bitmaps_{canvas_};
    QMap<QString, int>* skipped_;
    double pixelsPerMmX_, pixelsPerMmY_;
    Rect bounds_;
    std::map<uint32_t, EmfObject> objects_;
    ImageBudget images_;
    ClipBudget clips_;
    State state_;
    std::vector<State> saved_;
    Affine t_;
    bool inPath_ = false;
    PathFigures path_;
    std::vector<Shape> endedPath_;
    std::optional<Pen> sentPen_;
    std::optional<Brush> sentBrush_;
};

} // namespace leafcast

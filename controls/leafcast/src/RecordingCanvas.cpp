// A canvas that keeps every call, for tests and for comparing a page with its metafile.
#include "RecordingCanvas.h"

#include <QImage>

namespace leafcast {

namespace {

// Turns each drawing call into an entry of one list, in the order the calls came, while
// remembering the pen, brush and clip last set. A drawn shape goes into a second list too,
// together with that state. Entries start value-initialised, so fields a call does not use are
// equal when two recordings are compared.
RecordingCanvas::Call callOf(RecordingCanvas::Call::Kind kind) {
    RecordingCanvas::Call call{};
    call.kind = kind;
    return call;
}

} // namespace

void RecordingCanvas::setPen(const Pen& pen) {
    pen_ = pen;
    Call call = callOf(Call::Kind::SetPen);
    call.pen = pen;
    calls_.push_back(call);
}

void RecordingCanvas::setBrush(const Brush& brush) {
    brush_ = brush;
    Call call = callOf(Call::Kind::SetBrush);
    call.brush = brush;
    calls_.push_back(call);
}

void RecordingCanvas::clipTo(const Shape& area) {
    clip_ = area;
    Call call = callOf(Call::Kind::ClipTo);
    call.shape = area;
    calls_.push_back(call);
}

void RecordingCanvas::clearClip() {
    clip_.reset();
    calls_.push_back(callOf(Call::Kind::ClearClip));
}

void RecordingCanvas::draw(const Shape& shape) {
    // The state is copied, so a later change of pen, brush or clip leaves shapes already drawn as
    // they were.
    drawn_.push_back({shape, pen_, brush_, clip_});
    Call call = callOf(Call::Kind::Draw);
    call.shape = shape;
    calls_.push_back(call);
}

void RecordingCanvas::text(Point origin, const QString& text, const TextStyle& style) {
    Call call = callOf(Call::Kind::Text);
    call.origin = origin, call.text = text, call.style = style;
    calls_.push_back(call);
}

void RecordingCanvas::image(const Rect& target, const QImage& picture) {
    Call call = callOf(Call::Kind::Image);
    // Only the size and the presence of an alpha channel are kept, so images that differ just in
    // their pixels record alike.
    call.target = target, call.imageSize = picture.size(), call.alpha = picture.hasAlphaChannel();
    calls_.push_back(call);
}

void RecordingCanvas::combineImage(const Rect& target, const QImage& picture, RasterOp op) {
    // The qualified name bypasses virtual dispatch, so the entry is appended by this class and
    // back() below is that entry.
    RecordingCanvas::image(target, picture);
    calls_.back().op = op;
}

} // namespace leafcast

// The surfaces a page is drawn on: its metafile, when it has one, and a canvas beside it.
#pragma once

#include "Canvas.h"
#include "EmfCanvas.h"

#include <memory>

namespace leafcast {

class PageSurface : public Canvas {
public:
    PageSurface(std::unique_ptr<EmfCanvas> file, Canvas* beside)
        : file_(std::move(file)), beside_(beside) {}

    void setPen(const Pen& pen) override {
        each([&](Canvas& c) { c.setPen(pen); });
    }
    void setBrush(const Brush& brush) override {
        each([&](Canvas& c) { c.setBrush(brush); });
    }
    void clipTo(const Shape& area) override {
        each([&](Canvas& c) { c.clipTo(area); });
    }
    void clearClip() override {
        each([](Canvas& c) { c.clearClip(); });
    }
    void draw(const Shape& shape) override {
        each([&](Canvas& c) { c.draw(shape); });
    }
    void text(Point origin, const QString& text, const TextStyle& style) override {
        each([&](Canvas& c) { c.text(origin, text, style); });
    }
    void image(const Rect& target, const QImage& picture) override {
        each([&](Canvas& c) { c.image(target, picture); });
    }
    void combineImage(const Rect& target, const QImage& picture, RasterOp op) override {
        each([&](Canvas& c) { c.combineImage(target, picture, op); });
    }

    // Writes the file out; true when there is none.
    bool finish(QString* error) { return !file_ || file_->finish(error); }
    // Why the page's file has failed; empty while it has not (or there is none).
    QString failure() const { return file_ ? file_->failure() : QString(); }
    std::optional<FileIdentity> fileIdentity() const {
        return file_ ? file_->identity() : std::nullopt;
    }

private:
    template <typename Call> void each(Call call) {
        if (file_) call(*file_);
        if (beside_) call(*beside_);
    }

    std::unique_ptr<EmfCanvas> file_;
    Canvas* beside_;
};

} // namespace leafcast

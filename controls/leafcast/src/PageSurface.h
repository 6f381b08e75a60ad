// The surfaces a page is drawn on: its metafile, when it has one, and a canvas beside it.
#pragma once

#include "Canvas.h"
#include "EmfCanvas.h"
#include "PaintBudget.h"

#include <memory>
#include <optional>

namespace leafcast {

class PageSurface : public Canvas {
public:
    // A painter beside the file may cover `area` (the page and its margin) PaintCoversPerPage
    // times; past that the page fails as a file past its bytes does, on both.
    PageSurface(std::unique_ptr<EmfCanvas> file, Canvas* beside, const Rect& area)
        : file_(std::move(file)), beside_(beside) {
        if (beside_ && beside_->paintsPixels()) {
            const int64_t pixels =
                (int64_t(area.right) - area.left + 1) * (int64_t(area.bottom) - area.top + 1);
            budget_.emplace(area, PaintCoversPerPage * pixels);
        }
    }

    void setPen(const Pen& pen) override {
        pen_ = pen;
        each([&](Canvas& c) { c.setPen(pen); });
    }
    void setBrush(const Brush& brush) override {
        brush_ = brush;
        each([&](Canvas& c) { c.setBrush(brush); });
    }
    void clipTo(const Shape& area) override {
        each([&](Canvas& c) { c.clipTo(area); });
    }
    void clearClip() override {
        each([](Canvas& c) { c.clearClip(); });
    }
    void draw(const Shape& shape) override {
        if (affords([&](PaintBudget& b) { return b.shape(shape, pen_, brush_); }))
            each([&](Canvas& c) { c.draw(shape); });
    }
    void text(Point origin, const QString& text, const TextStyle& style) override {
        if (affords([&](PaintBudget& b) { return b.text(origin, text, style); }))
            each([&](Canvas& c) { c.text(origin, text, style); });
    }
    void image(const Rect& target, const QImage& picture) override {
        if (affords([&](PaintBudget& b) { return b.image(target); }))
            each([&](Canvas& c) { c.image(target, picture); });
    }
    void combineImage(const Rect& target, const QImage& picture, RasterOp op) override {
        if (affords([&](PaintBudget& b) { return b.image(target); }))
            each([&](Canvas& c) { c.combineImage(target, picture, op); });
    }

    // Writes the file out; true when there is none and the page stayed within its bounds.
    bool finish(QString* error) {
        if (file_) return file_->finish(error);
        if (const QString spent = paintFailure(); !spent.isEmpty()) {
            if (error) *error = spent;
            return false;
        }
        return true;
    }
    // Why the page has failed; empty while it has not.
    QString failure() const {
        const QString written = file_ ? file_->failure() : QString();
        return written.isEmpty() ? paintFailure() : written;
    }
    std::optional<FileIdentity> fileIdentity() const {
        return file_ ? file_->identity() : std::nullopt;
    }

private:
    QString paintFailure() const { return budget_ ? budget_->failure() : QString(); }

    // Whether the page may still draw a call that costs the painter what `charge` counts;
    // a page past it fails its file too, which then stays empty.
    template <typename Charge> bool affords(Charge charge) {
        if (!budget_ || charge(*budget_)) return true;
        if (file_) file_->abandon(budget_->failure());
        return false;
    }
    template <typename Call> void each(Call call) {
        if (!budget_ || !budget_->spent()) {
            if (file_) call(*file_);
            if (beside_) call(*beside_);
        }
    }

    std::unique_ptr<EmfCanvas> file_;
    Canvas* beside_;
    std::optional<PaintBudget> budget_;
    Pen pen_;
    Brush brush_;
};

} // namespace leafcast

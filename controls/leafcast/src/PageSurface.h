// The surfaces a page is drawn on: its metafile, when it has one, and a canvas beside it.
#pragma once

#include "BitmapBlits.h"
#include "Canvas.h"
#include "EmfCanvas.h"
#include "PaintBudget.h"

#include <memory>
#include <optional>

namespace leafcast {

class PageSurface : public Canvas {
public:
    // A painter beside the file may cover `area` (the page and its margin) PaintCoversPerPage
    // times; past that the page fails as a file past its bytes does, on both. Bitmaps keep only
    // their part on `page`, its pixels.
    PageSurface(std::unique_ptr<EmfCanvas> file, Canvas* beside, const Rect& area,
                const Rect& page)
        : file_(std::move(file)), beside_(beside), page_(page) {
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
        clipBounds_ = boundsOf(area);
        each([&](Canvas& c) { c.clipTo(area); });
    }
    void clearClip() override {
        clipBounds_.reset();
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
        const std::optional<Shown> shown = shownOf(target, picture);
        if (shown && affords([&](PaintBudget& b) { return b.image(shown->target); }))
            each([&](Canvas& c) { c.image(shown->target, shown->picture); });
    }
    void combineImage(const Rect& target, const QImage& picture, RasterOp op) override {
        const std::optional<Shown> shown = shownOf(target, picture);
        if (shown && affords([&](PaintBudget& b) { return b.image(shown->target); }))
            each([&](Canvas& c) { c.combineImage(shown->target, shown->picture, op); });
    }
    // The page, within the bounds of the clip in force.
    std::optional<Rect> shownArea() const override {
        if (!clipBounds_) return page_;
        const Rect& c = *clipBounds_;
        return Rect{std::max(page_.left, c.left), std::max(page_.top, c.top),
                    std::min(page_.right, c.right), std::min(page_.bottom, c.bottom)};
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
    struct Shown {
        Rect target;
        QImage picture;
    };
    // The part of a bitmap that shows, at most at its pixels on the page: nothing for one wholly
    // off it. Every bitmap that reaches the page passes here, placed or a picture's own.
    std::optional<Shown> shownOf(const Rect& target, const QImage& picture) const {
        if (picture.isNull()) return std::nullopt;
        const std::optional<ShownPart> part = shownPart(target, picture.size(), shownArea());
        if (!part) return std::nullopt;
        if (part->source == picture.rect()) return Shown{target, picture};
        QImage kept = picture.copy(part->source);
        const QSize most = pixelsOf(part->target);
        if (kept.width() > most.width() || kept.height() > most.height())
            kept = scaledDown(kept, std::min(kept.width(), most.width()),
                              std::min(kept.height(), most.height()));
        if (kept.isNull()) return std::nullopt;
        return Shown{part->target, std::move(kept)};
    }
    static Rect boundsOf(const Shape& s) {
        if (s.points.empty() || s.kind == Shape::Kind::Rectangle ||
            s.kind == Shape::Kind::Ellipse || s.kind == Shape::Kind::RoundRect)
            return {std::min(s.box.left, s.box.right), std::min(s.box.top, s.box.bottom),
                    std::max(s.box.left, s.box.right), std::max(s.box.top, s.box.bottom)};
        Rect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (const Point& p : s.points)
            r = {std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x),
                 std::max(r.bottom, p.y)};
        return r;
    }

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
    Rect page_;
    std::optional<Rect> clipBounds_;
    std::optional<PaintBudget> budget_;
    Pen pen_;
    Brush brush_;
};

} // namespace leafcast

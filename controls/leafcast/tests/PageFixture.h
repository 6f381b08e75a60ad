// A page open on a device of chosen resolution, whose drawing is kept by a recording canvas.
#pragma once

#include "LeafdrawAccess.h"
#include "RecordingCanvas.h"
#include "leafcast/Leafdraw.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace leafcast {

// The virtual device at other resolutions: 254 dots an inch makes a tenth of a millimetre one
// pixel.
class ResolutionDevice : public VirtualReferenceDevice {
public:
    ResolutionDevice(int x, int y) : x_(x), y_(y) {}
    int dotsPerInchX() const override { return x_; }
    int dotsPerInchY() const override { return y_; }

private:
    int x_, y_;
};

struct OpenPage {
    explicit OpenPage(int dpiX = 600, int dpiY = 600)
        : device(std::make_shared<ResolutionDevice>(dpiX, dpiY)), draw(device) {
        LeafdrawAccess::drawAlsoOn(draw, &canvas);
        EXPECT_TRUE(draw.OpenMeta(path("page.emf")).ok());
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The shapes drawn since `from`.
    std::vector<RecordingCanvas::Drawn> drawnFrom(size_t from) const {
        return {canvas.drawn().begin() + std::ptrdiff_t(from), canvas.drawn().end()};
    }

    QTemporaryDir dir;
    RecordingCanvas canvas;
    std::shared_ptr<ResolutionDevice> device;
    Leafdraw draw;
};

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace leafcast

// Builders of small enhanced and Windows metafiles, record by record, for the players' tests.
#pragma once

#include "EmfCanvas.h"
#include "PageFixture.h"
#include "RecordingCanvas.h"

#include <QImage>
#include <uemf.h>

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace leafcast {

// A record of 32-bit fields; `tail` bytes follow them.
inline QByteArray emfRecord(uint32_t type, const std::vector<uint32_t>& fields,
                            QByteArray tail = {}) {
    QByteArray r;
    auto put = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) r.append(char((v >> (8 * i)) & 0xFF));
    };
    put(type), put(0);
    for (uint32_t v : fields) put(v);
    r += tail;
    while (r.size() % 4) r.append('\0');
    const uint32_t size = uint32_t(r.size());
    for (int i = 0; i < 4; ++i) r[4 + i] = char((size >> (8 * i)) & 0xFF);
    return r;
}

inline uint32_t floatBits(float f) {
    return std::bit_cast<uint32_t>(f);
}
inline uint32_t pair16(int16_t x, int16_t y) {
    return uint32_t(uint16_t(x)) | uint32_t(uint16_t(y)) << 16;
}

// A closed figure of `points` points on a circle, made the clip for the shapes that follow.
inline QList<QByteArray> clipPathRecords(int points) {
    std::vector<uint32_t> polyline{0, 0, 1000, 1000, uint32_t(points)};
    for (int i = 0; i < points; ++i) {
        const double a = 6.283185307179586 * i / points;
        polyline.push_back(
            pair16(int16_t(500 + 400 * std::cos(a)), int16_t(500 + 400 * std::sin(a))));
    }
    return {emfRecord(U_EMR_BEGINPATH, {}), emfRecord(U_EMR_POLYLINE16, polyline),
            emfRecord(U_EMR_CLOSEFIGURE, {}), emfRecord(U_EMR_ENDPATH, {}),
            emfRecord(U_EMR_SELECTCLIPPATH, {U_RGN_COPY})};
}

// An enhanced metafile of a 1000 x 1000 pixel device holding `records` between its header and
// its end.
inline QByteArray emfWith(const QList<QByteArray>& records) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("frame.emf"));
    {
        auto emf = EmfCanvas::create(
            path, MetafilePage{{0, 0, 10000, 10000}, 254, 254, 1000, 1000, 100, 100}, nullptr);
        EXPECT_TRUE(emf && emf->finish(nullptr));
    }
    const QByteArray whole = fileBytes(path);
    QByteArray out = whole.left(whole.size() - 20);
    for (const QByteArray& r : records) out += r;
    return out + whole.right(20);
}

// A placeable Windows metafile whose box and window are 0, 0 to 1000, 1000, holding `records`
// (each its function and its 16-bit parameters).
inline QByteArray wmfWith(const QList<std::pair<uint16_t, QByteArray>>& records) {
    QByteArray b;
    auto u16 = [&](int v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    auto u32 = [&](uint32_t v) { u16(int(v & 0xFFFF)), u16(int(v >> 16)); };
    u32(0x9AC6CDD7), u16(0), u16(0), u16(0), u16(1000), u16(1000), u16(1000), u32(0), u16(0);
    uint32_t words = 9 + 3;
    for (const auto& [function, params] : records) words += 3 + uint32_t(params.size() / 2);
    u16(1), u16(9), u16(0x300), u32(words), u16(0), u32(0), u16(0);
    for (const auto& [function, params] : records) {
        u32(3 + uint32_t(params.size() / 2)), u16(function);
        b += params;
    }
    u32(3), u16(0);
    return b;
}

inline QByteArray words16(std::initializer_list<int> values, QByteArray tail = {}) {
    QByteArray b;
    for (int v : values) b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
    b += tail;
    if (b.size() % 2) b.append('\0');
    return b;
}

// A font record of the given character set and face bytes.
inline std::pair<uint16_t, QByteArray> wmfFont(int charset, const QByteArray& face) {
    QByteArray params = words16({-40, 0, 0, 0, 400});
    params.append('\0').append('\0').append('\0').append(char(charset));
    params.append(QByteArray(4, '\0'));
    params += face.left(31).leftJustified(32, '\0');
    return {0x02FB, params};
}

inline QByteArray littleEndian(std::initializer_list<uint32_t> words) {
    QByteArray b;
    for (uint32_t v : words)
        for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}

// Keeps the pictures drawn on it.
class PictureCanvas : public RecordingCanvas {
public:
    void image(const Rect& target, const QImage& picture) override {
        RecordingCanvas::image(target, picture);
        images.push_back(picture);
    }
    void combineImage(const Rect& target, const QImage& picture, RasterOp op) override {
        RecordingCanvas::combineImage(target, picture, op);
        images.push_back(picture);
    }
    std::vector<QImage> images;
};

} // namespace leafcast

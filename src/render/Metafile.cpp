// The display list replayed into WMF records through libuemf.
#include "render/Metafile.h"

#include "core/base/GbkText.h"
#include "core/base/SafeWrite.h"
#include "render/MetafileAdvances.h"

#include <cstdio>
#include <cstdlib>
#include <uwmf.h>
#include <vector>

namespace vrt {

namespace {

U_COLORREF toColorRef(Colour c) {
    return colorref_set(c.r, c.g, c.b);
}

uint16_t penStyleCode(PenStyle style) {
    switch (style) {
    case PenStyle::Dash:
        return U_PS_DASH;
    case PenStyle::Dot:
        return U_PS_DOT;
    default:
        return U_PS_SOLID;
    }
}

// One WMF under construction: the records kept by libuemf in memory and written out as bytes.
class WmfWriter : public MetafileRecords {
public:
    WmfWriter() {
        // libuemf writes through a stream it opens by name; the bytes are taken from an
        // in-memory stream put in its place, so that the file itself is written safely.
        if (wmf_start("/dev/null", 1 << 16, 1 << 16, &wt_) != 0 || !wt_) return;
        if (wmf_htable_create(64, 64, &handles_) != 0) return;
        ok_ = true;
    }
    ~WmfWriter() override {
        // wmf_finish closes the stream; wmf_free does not, when the metafile was given up.
        if (wt_) {
            if (wt_->fp) std::fclose(wt_->fp);
            wt_->fp = nullptr;
            wmf_free(&wt_);
        }
        if (handles_) wmf_htable_free(&handles_);
        std::free(bytes_);
    }
    WmfWriter(const WmfWriter&) = delete;
    WmfWriter& operator=(const WmfWriter&) = delete;

    bool ok() const { return ok_; }

    void header(int width, int height) {
        U_PAIRF* size = U_PAIRF_set(float(width / 1440.0), float(height / 1440.0));
        char* rec = U_WMRHEADER_set(size, 1440);
        std::free(size);
        if (!rec || wmf_header_append(reinterpret_cast<U_METARECORD*>(rec), wt_, 1) != 0)
            ok_ = false;
        add(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
        add(U_WMRSETWINDOWEXT_set(point16_set(int16_t(width), int16_t(height))));
        add(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
        add(U_WMRSETBKMODE_set(U_TRANSPARENT));
        add(U_WMRSETTEXTALIGN_set(U_TA_CENTER | U_TA_TOP));
    }

    void pen(PenStyle style, int width, Colour colour) override {
        const U_PEN p = U_PEN_set(penStyleCode(style), uint16_t(width), toColorRef(colour));
        replace(
            pen_,
            [](uint32_t* ih, WMFHANDLES* h, const void* s) {
                return wcreatepenindirect_set(ih, h, *static_cast<const U_PEN*>(s));
            },
            &p);
    }
    void brush(Colour colour) override {
        const U_WLOGBRUSH b = U_WLOGBRUSH_set(U_BS_SOLID, toColorRef(colour), 0);
        replace(
            brush_,
            [](uint32_t* ih, WMFHANDLES* h, const void* s) {
                return wcreatebrushindirect_set(ih, h, *static_cast<const U_WLOGBRUSH*>(s));
            },
            &b);
    }
    void font(const QString& family, int height) override {
        // Face names are 8-bit in the texts' code page, GBK, of at most 31 bytes.
        QByteArray face = encodeGbk(family);
        for (qsizetype n = family.size() - 1; face.size() > 31; --n)
            face = encodeGbk(family.left(n));
        U_FONT* f = U_FONT_set(int16_t(-height), 0, 0, 0, U_FW_NORMAL, 0, 0, 0, U_GB2312_CHARSET,
                               U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY,
                               U_DEFAULT_PITCH, face.data());
        if (!f) {
            ok_ = false;
            return;
        }
        replace(
            font_,
            [](uint32_t* ih, WMFHANDLES* h, const void* s) {
                return wcreatefontindirect_set(ih, h,
                                               const_cast<U_FONT*>(static_cast<const U_FONT*>(s)));
            },
            f);
        std::free(f);
        advances_.setFont(family, height);
    }
    void textColour(Colour colour) override { add(U_WMRSETTEXTCOLOR_set(toColorRef(colour))); }
    // With an advance for every byte (a character of two bytes advances by its first), so that
    // the word processor sets the text as wide as the replay placed it, whatever its font.
    void text(MetaPoint at, const QString& text) override {
        QByteArray bytes;
        std::vector<int16_t> dx;
        const std::vector<int> advances = advances_.of(text);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QByteArray character = encodeGbk(QStringView(text).mid(i, units));
            for (qsizetype b = 0; b < character.size(); ++b)
                dx.push_back(b == 0 ? int16_t(std::min(advances[std::size_t(i)], 32767)) : 0);
            bytes += character;
            i += units - 1;
        }
        if (bytes.isEmpty() || bytes.size() > 32767) return;
        add(U_WMREXTTEXTOUT_set(point16_set(at.x, at.y), int16_t(bytes.size()), 0,
                                bytes.constData(), dx.data(),
                                U_RECT16_set(point16_set(0, 0), point16_set(0, 0))));
    }
    int textWidth(const QString& text) override { return advances_.width(text); }
    void moveTo(MetaPoint at) override { add(U_WMRMOVETO_set(point16_set(at.x, at.y))); }
    void lineTo(MetaPoint at) override { add(U_WMRLINETO_set(point16_set(at.x, at.y))); }
    void ellipse(MetaPoint topLeft, MetaPoint bottomRight) override {
        add(U_WMRELLIPSE_set(U_RECT16_set(point16_set(topLeft.x, topLeft.y),
                                          point16_set(bottomRight.x, bottomRight.y))));
    }

    QByteArray finish() {
        add(U_WMREOF_set());
        if (!ok_) return {};
        std::fclose(wt_->fp);
        wt_->fp = open_memstream(&bytes_, &size_);
        if (!wt_->fp || wmf_finish(wt_) != 0) return {}; // wmf_finish closes the stream
        return QByteArray(bytes_, qsizetype(size_));
    }

private:
    void add(char* rec) {
        if (!rec || wmf_append(reinterpret_cast<U_METARECORD*>(rec), wt_, 1) != 0) ok_ = false;
    }

    // Makes an object, selects it and deletes the one it replaces.
    void replace(uint32_t& current, char* (*make)(uint32_t*, WMFHANDLES*, const void*),
                 const void* spec) {
        uint32_t made = 0;
        add(make(&made, handles_, spec));
        add(wselectobject_set(made, handles_));
        if (current) add(wdeleteobject_set(&current, handles_));
        current = made;
    }

    WMFTRACK* wt_ = nullptr;
    WMFHANDLES* handles_ = nullptr;
    uint32_t pen_ = 0, brush_ = 0, font_ = 0;
    TextAdvances advances_;
    char* bytes_ = nullptr;
    size_t size_ = 0;
    bool ok_ = false;
};

} // namespace

QByteArray chartMetafile(const DisplayList& picture) {
    WmfWriter out;
    if (!out.ok()) return {};
    out.header(MetafileWidthTwips, MetafileHeightTwips);
    replayForMetafile(picture, out);
    return out.finish();
}

QString saveChartMetafile(const DisplayList& picture, const QString& path) {
    const QByteArray bytes = chartMetafile(picture);
    if (bytes.isEmpty()) return QStringLiteral("无法生成图元文件");
    if (const auto failure = writeFileSafely(path, bytes)) return failure->text();
    return {};
}

} // namespace vrt

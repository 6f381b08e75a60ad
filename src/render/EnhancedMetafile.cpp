// The display list replayed into EMF records through libuemf.
#include "render/EnhancedMetafile.h"

#include "render/MetafileAdvances.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <uemf.h>
#include <vector>

namespace vrt {

namespace {

// A reference device of 1440 dots an inch, A4 in size: a device unit is a twip.
constexpr int DeviceWidthMm = 210, DeviceHeightMm = 297;
// A4 in twips, rounded: 210 / 25.4 * 1440 = 11905.5 and 297 / 25.4 * 1440 = 16837.8. Pixels and
// millimetres must describe the same sheet, or a reader would derive another size for the twip.
constexpr int DeviceWidthPixels = 11906, DeviceHeightPixels = 16838;
constexpr float HundredthsMmPerTwip = float(2540.0 / 1440.0);

U_COLORREF emfColour(Colour c) {
    return colorref_set(c.r, c.g, c.b);
}

uint32_t emfPenStyle(PenStyle style) {
    switch (style) {
    case PenStyle::Dash:
        return U_PS_DASH;
    case PenStyle::Dot:
        return U_PS_DOT;
    default:
        return U_PS_SOLID;
    }
}

U_RECTL emfRect(int left, int top, int right, int bottom) {
    return rectl_set(point32_set(left, top), point32_set(right, bottom));
}

// One EMF under construction: the records kept by libuemf in memory and written out as bytes.
class EmfWriter : public MetafileRecords {
public:
    // Either early return leaves ok_ false; the caller then gives up, and the destructor releases
    // whatever had been made.
    EmfWriter() {
        // libuemf writes through a stream it opens by name; the bytes are taken from an
        // in-memory stream put in its place when the metafile is finished.
        if (emf_start("/dev/null", 1 << 16, 1 << 16, &et_) != 0 || !et_) return;
        if (emf_htable_create(64, 64, &handles_) != 0) return;
        ok_ = true;
    }
    ~EmfWriter() override {
        // emf_finish closes the stream; emf_free does not, when the metafile was given up.
        if (et_) {
            if (et_->fp) std::fclose(et_->fp);
            et_->fp = nullptr;
            emf_free(&et_);
        }
        if (handles_) emf_htable_free(&handles_);
        // Freed only after the stream above is closed, since an open memory stream may still write
        // to this buffer.
        std::free(bytes_);
    }
    EmfWriter(const EmfWriter&) = delete;
    EmfWriter& operator=(const EmfWriter&) = delete;

    bool ok() const { return ok_; }

    void header() {
        // The right and bottom edges of both rectangles are inclusive, hence the 1 taken off:
        // 13000 twips run from 0 to 12999.
        const U_RECTL bounds = emfRect(0, 0, MetafileWidthTwips - 1, MetafileHeightTwips - 1);
        const U_RECTL frame =
            emfRect(0, 0, EnhancedMetafileFrameWidth - 1, EnhancedMetafileFrameHeight - 1);
        add(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr,
                            sizel_set(DeviceWidthPixels, DeviceHeightPixels),
                            sizel_set(DeviceWidthMm, DeviceHeightMm), 0));
        // The window and viewport extents below count only in a mode that lets them be set. Both
        // are the same size, so one logical unit stays one twip.
        add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
        add(U_EMRSETWINDOWORGEX_set(point32_set(0, 0)));
        add(U_EMRSETWINDOWEXTEX_set(sizel_set(MetafileWidthTwips, MetafileHeightTwips)));
        add(U_EMRSETVIEWPORTORGEX_set(point32_set(0, 0)));
        add(U_EMRSETVIEWPORTEXTEX_set(sizel_set(MetafileWidthTwips, MetafileHeightTwips)));
        add(U_EMRSETBKMODE_set(U_TRANSPARENT));
        // Text is placed by the middle of its top edge, which is why text() hands over its point
        // unshifted and builds its box to both sides of it.
        add(U_EMRSETTEXTALIGN_set(U_TA_CENTER | U_TA_TOP));
    }

    void pen(PenStyle style, int width, Colour colour) override {
        // Lines gathered so far belong to the old pen, so they have to be written before the new
        // one is selected.
        flushLine();
        uint32_t made = 0;
        add(createpen_set(
            &made, handles_,
            logpen_set(emfPenStyle(style), point32_set(width, 0), emfColour(colour))));
        select(pen_, made);
    }
    void brush(Colour colour) override {
        flushLine();
        uint32_t made = 0;
        add(createbrushindirect_set(&made, handles_,
                                    logbrush_set(U_BS_SOLID, emfColour(colour), 0)));
        select(brush_, made);
    }
    void font(const QString& family, int height) override {
        flushLine();
        // Face names are UTF-16 of at most 31 characters and the closing zero.
        uint16_t face[U_LF_FACESIZE] = {};
        const QString name = family.left(U_LF_FACESIZE - 1);
        for (qsizetype i = 0; i < name.size(); ++i) face[i] = name[i].unicode();
        uint16_t style[1] = {0};
        // A negative height asks for the size of the characters themselves, without the internal
        // leading a positive cell height would include.
        const U_LOGFONT logFont = logfont_set(
            -height, 0, 0, 0, U_FW_NORMAL, 0, 0, 0, U_GB2312_CHARSET, U_OUT_DEFAULT_PRECIS,
            U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH, face);
        const U_LOGFONT_PANOSE full = logfont_panose_set(logFont, face, style, 0, U_PAN_ALL0);
        uint32_t made = 0;
        add(extcreatefontindirectw_set(&made, handles_, nullptr,
                                       reinterpret_cast<const char*>(&full)));
        select(font_, made);
        fontHeight_ = height;
        // The advances are measured with the same family and height as the record, so the widths
        // given to the replay and those written with each text agree.
        advances_.setFont(family, height);
    }
    void textColour(Colour colour) override {
        flushLine();
        add(U_EMRSETTEXTCOLOR_set(emfColour(colour)));
    }
    void text(MetaPoint at, const QString& text) override {
        flushLine();
        if (text.isEmpty()) return;
        // Each UTF-16 unit gets its advance, so that a reader sets the text as wide as the
        // replay placed it.
        std::vector<uint32_t> dx;
        int total = 0;
        for (int advance : advances_.of(text)) {
            dx.push_back(uint32_t(advance));
            total += advance;
        }
        std::vector<uint16_t> units(static_cast<std::size_t>(text.size()));
        for (qsizetype i = 0; i < text.size(); ++i)
            units[static_cast<std::size_t>(i)] = text[i].unicode();
        // Rounded up so that the box never comes out narrower than the text: a total of 101 gives
        // a half of 51 and a box 102 wide.
        const int half = (total + 1) / 2;
        const U_RECTL box = emfRect(at.x - half, at.y, at.x + half, at.y + fontHeight_);
        char* line = emrtext_set(point32_set(at.x, at.y), U_NUM_STR(units.size()), 2, units.data(),
                                 U_ETO_NONE, emfRect(0, 0, 0, 0), dx.data());
        if (!line) {
            ok_ = false;
            return;
        }
        add(U_EMREXTTEXTOUTW_set(box, U_GM_COMPATIBLE, HundredthsMmPerTwip, HundredthsMmPerTwip,
                                 reinterpret_cast<PU_EMRTEXT>(line)));
        // The text block is a separate allocation that the record copies, so it is released here,
        // whereas add() hands over the record itself.
        std::free(line);
    }
    int textWidth(const QString& text) override { return advances_.width(text); }
    void moveTo(MetaPoint at) override {
        flushLine();
        add(U_EMRMOVETOEX_set(point32_set(at.x, at.y)));
        current_ = at;
    }
    // A run of lines from point to point is kept as one polyline.
    void lineTo(MetaPoint at) override { run_.push_back(point16_set(at.x, at.y)); }
    void ellipse(MetaPoint topLeft, MetaPoint bottomRight) override {
        // An ellipse neither uses nor moves the current position, so current_ stays valid after
        // it.
        flushLine();
        add(U_EMRELLIPSE_set(emfRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y)));
    }

    QByteArray finish() {
        flushLine();
        add(U_EMREOF_set(0, nullptr, et_));
        if (!ok_) return {};
        // Until now the records were only held in memory. The placeholder stream is closed and
        // replaced just before emf_finish writes them all out.
        std::fclose(et_->fp);
        et_->fp = open_memstream(&bytes_, &size_);
        if (!et_->fp || emf_finish(et_, handles_) != 0) return {}; // emf_finish closes it
        // The buffer and its size are settled once the stream is closed. The bytes are copied, as
        // the destructor frees the buffer.
        return QByteArray(bytes_, qsizetype(size_));
    }

private:
    // Takes ownership of the record. A record that could not be made or appended clears ok_ for
    // good, so callers need not check and finish() returns nothing rather than a damaged picture.
    void add(char* rec) {
        if (!rec || emf_append(reinterpret_cast<U_ENHMETARECORD*>(rec), et_, U_REC_FREE) != 0)
            ok_ = false;
    }

    // Selects a new object and deletes the one it replaces.
    void select(uint32_t& current, uint32_t made) {
        // The new object goes in first because one still selected must not be deleted. Zero means
        // none was made yet, so the first pen, brush or font deletes nothing.
        add(selectobject_set(made, handles_));
        if (current) add(deleteobject_set(&current, handles_));
        current = made;
    }

    void flushLine() {
        if (run_.empty()) return;
        if (run_.size() == 1) {
            add(U_EMRLINETO_set(point32_set(run_[0].x, run_[0].y)));
        } else {
            // The polyline starts at the current position, which is not among its points, so the
            // bounds start there too: from (100, 200) through (300, 150) and (250, 400) they are
            // 100, 150, 300, 400.
            int left = current_.x, top = current_.y, right = current_.x, bottom = current_.y;
            for (const U_POINT16& p : run_) {
                left = std::min<int>(left, p.x), right = std::max<int>(right, p.x);
                top = std::min<int>(top, p.y), bottom = std::max<int>(bottom, p.y);
            }
            add(U_EMRPOLYLINETO16_set(emfRect(left, top, right, bottom), uint32_t(run_.size()),
                                      run_.data()));
        }
        // Both records leave the reader's position at the last point, so a following lineTo can
        // continue without a moveTo.
        current_ = {run_.back().x, run_.back().y};
        run_.clear();
    }

    EMFTRACK* et_ = nullptr;
    EMFHANDLES* handles_ = nullptr;
    uint32_t pen_ = 0, brush_ = 0, font_ = 0;
    int fontHeight_ = 0;
    TextAdvances advances_;
    std::vector<U_POINT16> run_;
    MetaPoint current_;
    char* bytes_ = nullptr;
    size_t size_ = 0;
    // Set once by the constructor; afterwards it can only fall back to false.
    bool ok_ = false;
};

} // namespace

QByteArray chartEnhancedMetafile(const DisplayList& picture) {
    EmfWriter out;
    if (!out.ok()) return {};
    // The header has to be the first record, and finish() adds the closing one, so the replay runs
    // between them.
    out.header();
    replayForMetafile(picture, out);
    return out.finish();
}

} // namespace vrt

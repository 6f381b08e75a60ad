// A canvas that records an enhanced metafile file through libuemf.
#pragma once

#include "Canvas.h"
#include "OutputFile.h"

#include <memory>
#include <optional>
#include <vector>

namespace leafcast {

// The most a page's file may hold: as much as a picture file may (PictureFile.h), so that every
// page written can be read back by the preview, the printer and the players. A page that would
// pass it fails and writes nothing.
inline constexpr size_t PageSizeLimit = size_t(256) << 20;

// What the metafile's header says about its page and its reference device.
struct MetafilePage {
    Rect frame; // picture frame in 0.01 mm
    int32_t dotsPerInchX = 0, dotsPerInchY = 0;
    int32_t deviceWidth = 0; // the reference device's page in pixels
    int32_t deviceHeight = 0;
    int32_t deviceWidthMm = 0; // and in millimetres
    int32_t deviceHeightMm = 0;
};

// Whether the character changes how a name shows rather than showing itself: a control
// character (a NUL would end the name early; escapes and line breaks turn the name into other
// text) or a format character (marks and overrides of the direction of text show "exe.fdp" for
// "pdf.exe"; the invisible ones hide in it). The joiners that shape Persian and Indic letters are
// part of names written in them.
bool hiddenInName(char32_t c);

// Whether `path` may name a page's file: no character hidden in a name anywhere, and a file name
// that is more than blanks.
bool usablePageName(const QString& path);

class EmfCanvas : public Canvas {
public:
    // Creates the file at once, so a name that cannot be written fails here; null then, with
    // the system's reason in `error`. Only a regular file is written, never one of `notOver`
    // (the journals), and the page holds at most `limit` bytes.
    static std::unique_ptr<EmfCanvas> create(const QString& path, const MetafilePage& page,
                                             QString* error,
                                             const std::vector<FileIdentity>& notOver = {},
                                             size_t limit = PageSizeLimit);
    ~EmfCanvas() override;
    EmfCanvas(const EmfCanvas&) = delete;
    EmfCanvas& operator=(const EmfCanvas&) = delete;

    void setPen(const Pen& pen) override;
    void setBrush(const Brush& brush) override;
    void clipTo(const Shape& area) override;
    void clearClip() override;
    void draw(const Shape& shape) override;
    void text(Point origin, const QString& text, const TextStyle& style) override;
    void image(const Rect& target, const QImage& picture) override;
    void combineImage(const Rect& target, const QImage& picture, RasterOp op) override;

    // Writes the records out and closes the file; false when a record could not be made, the
    // page outgrew its bound or memory, or the file was not written. A failed page leaves its
    // file empty. A canvas destroyed unfinished writes its file as it stands.
    bool finish(QString* error);
    // Why the page has failed: empty while it has not. A failed page takes no more records.
    QString failure() const;
    // Fails the page for `reason` (the page drawn beside it went past its bound): it takes no
    // more records, and its file stays empty.
    void abandon(const QString& reason);
    // The file being written, by its device and inode; none once it is closed.
    std::optional<FileIdentity> identity() const;

private:
    struct Writer;
    // The clip asked for written before what is drawn under it, when the file holds another.
    void writeClip();
    // Back to the page's own clip, the objects in use selected again.
    void leaveClip();
    // The pen asked for, and the brush when the shape is `filled`, made and selected where the
    // file holds others.
    void selectObjects(bool filled);
    // A font made for `style` and selected in place of the one in use.
    void selectFont(const TextStyle& style);
    // A bitmap record of the picture's pixels, 24 bits a pixel, drawn as `rop` asks; or
    // `blended`, 32 bits a pixel with their opacity, blended onto the page.
    void bitmap(const Rect& target, const QImage& picture, uint32_t rop, bool blended = false);
    explicit EmfCanvas(std::unique_ptr<Writer> writer);
    std::unique_ptr<Writer> w_;
};

} // namespace leafcast

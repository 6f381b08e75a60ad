// Leafdraw: records a page of drawing in 0.1 mm as an enhanced metafile, journals every call
// in a report file, and previews and prints the page.
#pragma once

#include "leafcast/DrawingState.h"
#include "leafcast/Outcome.h"
#include "leafcast/ReferenceDevice.h"

#include <QList>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>

class QPainter;
class QWidget;

namespace leafcast {

class Canvas;
class DrawingTools;
class EmfCanvas;
class Leafpane;
struct LeafdrawAccess;
class PageSurface;
class ReportJournal;
class JournalField;
struct Rect;
struct Shape;

// Where a replay may write the pages of a journal, and what else it draws them on.
struct ReplayOptions {
    // The folder the pages' files are written to, each under the file name its "OpenMeta"
    // line gives; empty writes no file: the pages go only to `painter`, and with no painter
    // either the journal is played for its property lines and its checks alone.
    QString outputFolder;
    bool overwrite = false; // an existing file is replaced only when this is set
    // Each page is drawn on it as well, one unit a pixel of the reference device.
    QPainter* painter = nullptr;
};

class Leafdraw {
public:
    // The page is recorded for `device`: the default printer, or the virtual device when no
    // printer is installed. Its resolution is read once, here.
    explicit Leafdraw(std::shared_ptr<ReferenceDevice> device = defaultReferenceDevice());
    // A page still being recorded is completed on disk; an open report file is closed.
    ~Leafdraw();
    Leafdraw(const Leafdraw&) = delete;
    Leafdraw& operator=(const Leafdraw&) = delete;

    // Clients may read and write these; nothing here reacts to a client's write.
    int32_t metawidth = 0;  // frame width in 0.01 mm, set by OpenMeta
    int32_t metaheight = 0; // frame height in 0.01 mm
    QString MetaFile;       // the page being recorded or last recorded
    QString ReportFile;     // set by WithReport
    int32_t hemf = 0;       // not 0 once a page was closed: the count of pages closed

    // The drawing properties; each write is journaled while a report file is open.
    int32_t GradientType() const { return state_.GradientType; }
    Outcome setGradientType(int32_t value);
    int32_t GradientAngle() const { return state_.GradientAngle; }
    Outcome setGradientAngle(int32_t value);
    bool GradientFill() const { return state_.GradientFill; }
    Outcome setGradientFill(bool value);
    int32_t BeginColor() const { return state_.BeginColor; }
    Outcome setBeginColor(int32_t value);
    int32_t EndColor() const { return state_.EndColor; }
    Outcome setEndColor(int32_t value);
    int32_t LineWidth() const { return state_.LineWidth; }
    Outcome setLineWidth(int32_t value);
    int32_t LineStyle() const { return state_.LineStyle; }
    Outcome setLineStyle(int32_t value);
    int32_t FillColor() const { return state_.FillColor; }
    Outcome setFillColor(int32_t value);
    int32_t FillStyle() const { return state_.FillStyle; }
    Outcome setFillStyle(int32_t value);
    int32_t LineColor() const { return state_.LineColor; }
    Outcome setLineColor(int32_t value);

    // Opens the page `MF` with the frame (0.01 mm) l, t, r, b. With r or b 0 the frame is the
    // device's printable area from (0, 0); otherwise a frame wider than tall turns the device
    // to landscape, taller than wide to portrait. A page still open is completed first. Only a
    // regular file that is not the report file becomes the page; a page past PageSizeLimit
    // bytes (256 MB) fails, and its calls from then on and CloseMeta return the failure.
    Outcome OpenMeta(const QString& MF, int32_t l = 0, int32_t t = 0, int32_t r = 0, int32_t b = 0);
    // Completes the page on disk and closes the report file. Without an open page it fails
    // (NoMetafileOpen) and changes nothing.
    Outcome CloseMeta();
    // Completes a page still open and prints MetaFile at its own size.
    Outcome PrintMeta();
    // Completes a page still open and shows MetaFile in the preview window, modally.
    Outcome Preview(QWidget* parent = nullptr);
    // The window Preview shows, at 100 %, not yet shown.
    std::unique_ptr<Leafpane> previewWindow(QWidget* parent, Outcome* outcome);
    // Journals every page, drawing and property call into RF (a regular file, not the page being
    // drawn) from now on; "" does nothing. A call whose line would pass 1 MB is not journaled.
    Outcome WithReport(const QString& RF);
    // Performs the calls of the journal Rep again on this object. A missing journal (one that is
    // there but no regular file fails as such) or one whose read fails, a page path that climbs
    // out with ".." or that the system would read as another name (a NUL in it), a name with a
    // control or format character or of blanks only, a file that exists (unless allowed) or is no
    // regular file, a line longer than the journal's bound and a field that is no number stop the
    // replay with an error and the line's number; a page past what it may write or paint fails;
    // the page being replayed is completed either way.
    Outcome FromReport(const QString& Rep, const ReplayOptions& options = {});

    // Pictures at (x, y), their own size divided by sc (0 is refused). A file that cannot be
    // read as a picture of its kind is an error, and nothing is drawn.
    Outcome Bitmap(const QString& fbitmap, int32_t x, int32_t y, int32_t sc = 1);
    Outcome Emf(const QString& emfname, int32_t x, int32_t y, int32_t sc = 1);
    Outcome Wmf(const QString& wmfname, int32_t x, int32_t y, int32_t sc = 1);
    // Text wrapped at the box's right edge, aligned by j (AlignType values), framed by k (1 an
    // outline, 2 a filled box). rot in tenths of a degree, fs in points; 0 and "" take the
    // device's font.
    Outcome TextBox(const QString& ts, int32_t l, int32_t t, int32_t r, int32_t b, int32_t rot = 0,
                    int32_t fs = 0, const QString& fnt = {}, int32_t ul = 0, int16_t j = 0,
                    int16_t k = 0);
    // Text with the top-left corner of its cell at (x, y).
    Outcome SetText(const QString& t, int32_t x, int32_t y, int32_t rot = 0, int32_t fs = 0,
                    const QString& fnt = {}, int32_t ul = 0);

    // The shapes. L_ draws the outline with the call's pen (pwidth, pcol, psty; all 0: the
    // properties' pen), F_ the interior with the call's brush (fcol; 0: FillColor), LF_ both.
    // Outline-only closed shapes paint the gradient behind them while GradientFill is on.
    Outcome L_Circle(int32_t x, int32_t y, int32_t r, int32_t pwidth = 0, int32_t pcol = 0,
                     int32_t psty = 0);
    Outcome F_Circle(int32_t x, int32_t y, int32_t r, int32_t fcol = 0);
    Outcome LF_Circle(int32_t x, int32_t y, int32_t r, int32_t pwidth = 0, int32_t pcol = 0,
                      int32_t psty = 0, int32_t fcol = 0);
    // The ellipse in the box spanned by the two points, widened by r on every side.
    Outcome L_Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t r, int32_t pwidth = 0,
                      int32_t pcol = 0, int32_t psty = 0);
    Outcome F_Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t r, int32_t fcol = 0);
    Outcome LF_Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t r,
                       int32_t pwidth = 0, int32_t pcol = 0, int32_t psty = 0, int32_t fcol = 0);
    // Angles in degrees from three o'clock, clockwise on the page, from sa to ea.
    Outcome L_Arc(int32_t x, int32_t y, int32_t r, float sa, float ea, int32_t pwidth = 0,
                  int32_t pcol = 0, int32_t psty = 0);
    Outcome L_Chord(int32_t x, int32_t y, int32_t r, float sa, float ea, int32_t pwidth = 0,
                    int32_t pcol = 0, int32_t psty = 0);
    Outcome LF_Chord(int32_t x, int32_t y, int32_t r, float sa, float ea, int32_t pwidth = 0,
                     int32_t pcol = 0, int32_t psty = 0, int32_t fcol = 0);
    Outcome F_Chord(int32_t x, int32_t y, int32_t r, float sa, float ea, int32_t fcol = 0);
    Outcome L_Pie(int32_t x, int32_t y, int32_t r, float sa, float ea, int32_t pwidth = 0,
                  int32_t pcol = 0, int32_t psty = 0);
    Outcome LF_Pie(int32_t x, int32_t y, int32_t r, float sa, float ea, int32_t pwidth = 0,
                   int32_t pcol = 0, int32_t psty = 0, int32_t fcol = 0);
    Outcome F_Pie(int32_t x, int32_t y, int32_t r, float sa, float ea, int32_t fcol = 0);
    Outcome LF_Box(int32_t l, int32_t t, int32_t r, int32_t b, int32_t pwidth = 0, int32_t pcol = 0,
                   int32_t psty = 0, int32_t fcol = 0);
    Outcome F_Box(int32_t l, int32_t t, int32_t r, int32_t b, int32_t fcol = 0);
    Outcome L_Box(int32_t l, int32_t t, int32_t r, int32_t b, int32_t pwidth = 0, int32_t pcol = 0,
                  int32_t psty = 0);
    // cw, ch: the ellipse that rounds each corner.
    Outcome L_RoundBox(int32_t l, int32_t t, int32_t r, int32_t b, int32_t cw, int32_t ch,
                       int32_t pwidth = 0, int32_t pcol = 0, int32_t psty = 0);
    Outcome F_RoundBox(int32_t l, int32_t t, int32_t r, int32_t b, int32_t cw, int32_t ch,
                       int32_t fcol = 0);
    Outcome LF_RoundBox(int32_t l, int32_t t, int32_t r, int32_t b, int32_t cw, int32_t ch,
                        int32_t pwidth = 0, int32_t pcol = 0, int32_t psty = 0, int32_t fcol = 0);
    // Turned by rot degrees about the box's centre, clockwise on the page.
    Outcome F_Rectangle(int32_t l, int32_t t, int32_t r, int32_t b, float rot = 0,
                        int32_t fcol = 0);
    Outcome LF_Rectangle(int32_t l, int32_t t, int32_t r, int32_t b, float rot = 0,
                         int32_t pwidth = 0, int32_t pcol = 0, int32_t psty = 0, int32_t fcol = 0);
    Outcome L_Rectangle(int32_t l, int32_t t, int32_t r, int32_t b, float rot = 0,
                        int32_t pwidth = 0, int32_t pcol = 0, int32_t psty = 0);
    // Corner i (1 top-left, clockwise) is shaped when character i of hks is "1", as character
    // i of htps says: "0" square, "1" rounded, "2" bevelled, "3" hollowed, "4" notched. hw, vw
    // are the corners' sizes; pen and brush are the properties'.
    Outcome L_DecoBox(int32_t l, int32_t t, int32_t r, int32_t b, const QString& hks,
                      const QString& htps, int32_t hw, int32_t vw);
    Outcome LF_DecoBox(int32_t l, int32_t t, int32_t r, int32_t b, const QString& hks,
                       const QString& htps, int32_t hw, int32_t vw);
    Outcome F_DecoBox(int32_t l, int32_t t, int32_t r, int32_t b, const QString& hks,
                      const QString& htps, int32_t hw, int32_t vw);
    // n corners (3 to 30; otherwise nothing, not even a journal line) on the circle of radius
    // ra about (X1, Y1), standing on an edge, turned by rot degrees.
    Outcome L_Polygon(int32_t X1, int32_t Y1, int32_t n, int32_t ra, float rot = 0,
                      int32_t pwidth = 0, int32_t pcol = 0, int32_t psty = 0);
    Outcome F_Polygon(int32_t X1, int32_t Y1, int32_t n, int32_t ra, float rot = 0,
                      int32_t fcol = 0);
    Outcome LF_Polygon(int32_t X1, int32_t Y1, int32_t n, int32_t ra, float rot = 0,
                       int32_t pwidth = 0, int32_t pcol = 0, int32_t psty = 0, int32_t fcol = 0);
    // n points (3 to 20) on radius ra1, notches on radius ra2.
    Outcome L_Star(int32_t X1, int32_t Y1, int32_t n, int32_t ra1, int32_t ra2, float rot = 0,
                   int32_t pwidth = 0, int32_t pcol = 0, int32_t psty = 0);
    Outcome LF_Star(int32_t X1, int32_t Y1, int32_t n, int32_t ra1, int32_t ra2, float rot = 0,
                    int32_t pwidth = 0, int32_t pcol = 0, int32_t psty = 0, int32_t fcol = 0);
    Outcome F_Star(int32_t X1, int32_t Y1, int32_t n, int32_t ra1, int32_t ra2, float rot = 0,
                   int32_t fcol = 0);
    Outcome L_Line(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t pwidth = 0,
                   int32_t pcol = 0, int32_t psty = 0);
    // A line ln long from (x, y) in direction hk degrees (0 right, 90 down the page).
    Outcome Vector(int32_t x, int32_t y, int32_t ln, float hk, int32_t pwidth = 0, int32_t pcol = 0,
                   int32_t psty = 0);
    // cl columns and rw rows (each at least 1) of whole pixels filling w x h from (x, y).
    Outcome L_Grid(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cl, int32_t rw,
                   int32_t pwidth = 0, int32_t pcol = 0, int32_t psty = 0);
    // cl x rw cells of celw x celh on a FillColor background; tstyle 1 shades the first row,
    // 2 the first column, 3 both.
    Outcome Table(int32_t x, int32_t y, int32_t celw, int32_t celh, int32_t cl, int32_t rw,
                  int32_t tstyle = 0, int32_t pwidth = 0, int32_t pcol = 0, int32_t psty = 0);

    bool isRecording() const { return surface_ != nullptr; }
    QRect metaFrame() const { return metaFrame_; }
    ReferenceDevice& device() const { return *device_; }

private:
    friend struct LeafdrawAccess; // the library's own reach inside, never a caller's

    // Writes a drawing call's record when a report file is open; the page's failure when its
    // file has failed, so that nothing more is drawn on it.
    Outcome journal(const QByteArray& tag, std::initializer_list<JournalField> fields);
    Outcome journalFields(const QByteArray& tag, const QList<JournalField>& fields);
    // Writes the record of a call that draws nothing (a property, a page opened or closed).
    Outcome record(const QByteArray& tag, std::initializer_list<JournalField> fields);
    // Opens a page drawn into the file `path` (none when empty) and on alsoOn_.
    Outcome openPage(const QString& MF, const QString& path, int32_t l, int32_t t, int32_t r,
                     int32_t b);
    Outcome replayLine(const QList<QByteArray>& fields, const ReplayOptions& options);
    Outcome picture(const QString& file, int32_t x, int32_t y, int32_t sc, int kind);
    // The three families' shared steps: a closed shape drawn as L_, F_ or LF_ asks.
    enum class Variant { Outline, Fill, OutlineAndFill };
    void drawClosed(Variant variant, const Shape& shape, const Rect& gradientBox, bool gradient,
                    int32_t pwidth, int32_t pcol, int32_t psty, int32_t fcol);
    Outcome arcFamily(const char* tag, int kind, Variant variant, int32_t x, int32_t y, int32_t r,
                      float sa, float ea, int32_t pwidth, int32_t pcol, int32_t psty, int32_t fcol);
    Outcome rectangleFamily(const char* tag, Variant variant, int32_t l, int32_t t, int32_t r,
                            int32_t b, float rot, int32_t pwidth, int32_t pcol, int32_t psty,
                            int32_t fcol);
    Outcome decoBox(const char* tag, Variant variant, int32_t l, int32_t t, int32_t r, int32_t b,
                    const QString& hks, const QString& htps, int32_t hw, int32_t vw);
    Outcome starFamily(const char* tag, Variant variant, int32_t X1, int32_t Y1, int32_t n,
                       int32_t ra1, int32_t ra2, bool star, float rot, int32_t pwidth, int32_t pcol,
                       int32_t psty, int32_t fcol);
    Outcome setProperty(int32_t& member, int32_t value, const char* name);
    // Closes the page's recording; false when it could not be written out.
    Outcome completePage();

    std::shared_ptr<ReferenceDevice> device_;
    int32_t dotsPerInchX_ = 0, dotsPerInchY_ = 0;
    DrawingState state_;
    QRect metaFrame_;
    std::unique_ptr<PageSurface> surface_;
    std::unique_ptr<DrawingTools> tools_;
    Canvas* alsoOn_ = nullptr;
    QString replayed_; // the journal FromReport is reading, while it reads it
    std::unique_ptr<ReportJournal> report_;
    int32_t pagesClosed_ = 0;
};

} // namespace leafcast

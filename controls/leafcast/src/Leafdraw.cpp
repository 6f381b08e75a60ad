// Leafdraw: records a page of drawing in 0.1 mm as an enhanced metafile, journals every call
// in a report file, and previews and prints the page.
#include "leafcast/Leafdraw.h"

#include "DrawingTools.h"
#include "EmfCanvas.h"
#include "PageSurface.h"
#include "ReportJournal.h"
#include "leafcast/Leafpane.h"
#include "leafcast/PagePicture.h"

#include <cmath>

namespace leafcast {

namespace {

// No std::round comes first, as it does in FittedCanvas::rounded, so what becomes of an exact half
// is left to clampedRound.
int32_t roundEven(double v) {
    return clampedRound(v);
}

} // namespace

// The resolution is read once, from the device settled on just before, and openPage works from
// these copies; a null device stands for the default one.
Leafdraw::Leafdraw(std::shared_ptr<ReferenceDevice> device)
    : device_(device ? std::move(device) : defaultReferenceDevice()),
      dotsPerInchX_(device_->dotsPerInchX()), dotsPerInchY_(device_->dotsPerInchY()),
      report_(std::make_unique<ReportJournal>()) {}

// A page left open is still finished here, without a CloseMeta line in the report, and its outcome
// is dropped because a destructor has nobody to hand it to.
Leafdraw::~Leafdraw() {
    if (surface_) completePage();
    report_->close();
}

Outcome Leafdraw::journal(const QByteArray& tag, std::initializer_list<JournalField> fields) {
    return journalFields(tag, QList<JournalField>(fields));
}

// The line is written before the surface is asked for its failure, so the call that meets a spent
// page is still in the report. With no report open, only the surface can refuse the call.
Outcome Leafdraw::journalFields(const QByteArray& tag, const QList<JournalField>& fields) {
    QString error;
    if (report_->isOpen() && !report_->write(tag, fields, &error))
        return Outcome::failed(LeafError::ReportFileFailed, error);
    // A page past its bound draws nothing more: its calls would cost time and give nothing.
    if (surface_)
        if (const QString failed = surface_->failure(); !failed.isEmpty())
            return Outcome::failed(LeafError::MetafileWriteFailed, failed);
    return {};
}

// Unlike journalFields, this does not look at the surface's failure. CloseMeta and openPage rely
// on that: a page past its bound could otherwise never be completed, since its own failure would
// stop the call that closes it.
Outcome Leafdraw::record(const QByteArray& tag, std::initializer_list<JournalField> fields) {
    QString error;
    if (report_->isOpen() && !report_->write(tag, QList<JournalField>(fields), &error))
        return Outcome::failed(LeafError::ReportFileFailed, error);
    return {};
}

// The member changes before the report is written, so the new value holds even when the outcome is
// a report failure. The value is stored as given, with no range check, and no page need be open.
Outcome Leafdraw::setProperty(int32_t& member, int32_t value, const char* name) {
    member = value;
    return record(name, {ReportJournal::number(value)});
}

Outcome Leafdraw::setGradientType(int32_t value) {
    return setProperty(state_.GradientType, value, "GradientType");
}
Outcome Leafdraw::setGradientAngle(int32_t value) {
    return setProperty(state_.GradientAngle, value, "GradientAngle");
}
Outcome Leafdraw::setGradientFill(bool value) {
    state_.GradientFill = value;
    return record("GradientFill", {ReportJournal::boolean(value)});
}
Outcome Leafdraw::setBeginColor(int32_t value) {
    return setProperty(state_.BeginColor, value, "BeginColor");
}
Outcome Leafdraw::setEndColor(int32_t value) {
    return setProperty(state_.EndColor, value, "EndColor");
}
Outcome Leafdraw::setLineWidth(int32_t value) {
    return setProperty(state_.LineWidth, value, "LineWidth");
}
Outcome Leafdraw::setLineStyle(int32_t value) {
    return setProperty(state_.LineStyle, value, "LineStyle");
}
Outcome Leafdraw::setFillColor(int32_t value) {
    return setProperty(state_.FillColor, value, "FillColor");
}
Outcome Leafdraw::setFillStyle(int32_t value) {
    return setProperty(state_.FillStyle, value, "FillStyle");
}
Outcome Leafdraw::setLineColor(int32_t value) {
    return setProperty(state_.LineColor, value, "LineColor");
}

// An empty name succeeds and changes nothing: a report already open stays open and goes on taking
// records.
Outcome Leafdraw::WithReport(const QString& RF) {
    if (RF.isEmpty()) return {};
    // A report file still open is closed: the new one takes the records from now on.
    QString error;
    // The open page's file is named to the report by identity, the counterpart of the journals
    // openPage hands to EmfCanvas::create. Without a page, or without a file behind it, there may
    // be none to give.
    const std::optional<FileIdentity> page = surface_ ? surface_->fileIdentity() : std::nullopt;
    if (!report_->open(RF, &error, page))
        return Outcome::failed(LeafError::ReportFileFailed, error);
    ReportFile = RF;
    return {};
}

Outcome Leafdraw::OpenMeta(const QString& MF, int32_t l, int32_t t, int32_t r, int32_t b) {
    return openPage(MF, MF, l, t, r, b);
}

// MF is the name the report gets, path the file that is written; OpenMeta passes the same for
// both. The former page is completed before the new file is created, so when creation fails no
// page is open, and MetaFile still names the former file.
Outcome Leafdraw::openPage(const QString& MF, const QString& path, int32_t l, int32_t t, int32_t r,
                           int32_t b) {
    // The corners are logged as the caller gave them, before zeros are replaced by the printable
    // area below.
    if (Outcome logged = record("OpenMeta", {JournalField::path(MF), ReportJournal::number(l),
                                             ReportJournal::number(t), ReportJournal::number(r),
                                             ReportJournal::number(b)});
        !logged.ok())
        return logged;
    // A page still open is completed first, so its file is whole and nothing of it is left.
    if (surface_)
        if (Outcome closed = completePage(); !closed.ok()) return closed;

    // A zero in either r or b asks for the whole printable area, whatever l and t are. Otherwise
    // the frame's shape turns the device, and a square one leaves it as it was. This comes before
    // paperTwips is read, so the paper is asked for after the turn.
    if (r != 0 && b != 0) {
        const int64_t width = int64_t(r) - l, height = int64_t(b) - t;
        if (width > height)
            device_->setOrientation(Orientation::Landscape);
        else if (width < height)
            device_->setOrientation(Orientation::Portrait);
    } else {
        // The printable area in twips as 0.01 mm.
        const QSizeF printable = device_->printableTwips().size();
        l = 0, t = 0;
        // An inch is 1440 twips or 2540 hundredths of a millimetre, hence 254 / 144: 11520 twips
        // (8 inches) give 20320, which is 203.2 mm.
        r = roundEven(printable.width() * 254 / 144);
        b = roundEven(printable.height() * 254 / 144);
    }
    // QRect counts both corners as inside, so its width() is one more than r - l; metawidth and
    // metaheight are therefore taken from the corners themselves.
    metaFrame_ = QRect(QPoint(l, t), QPoint(r, b));
    metawidth = clampedSum(int64_t(r) - l);
    metaheight = clampedSum(int64_t(b) - t);

    const QSizeF paper = device_->paperTwips();
    MetafilePage page;
    page.frame = {l, t, r, b};
    page.dotsPerInchX = dotsPerInchX_, page.dotsPerInchY = dotsPerInchY_;
    // Twips to device pixels: paper 12240 twips wide at 600 dots per inch is 12240 * 600 / 1440 =
    // 5100 pixels.
    page.deviceWidth = roundEven(paper.width() * dotsPerInchX_ / 1440);
    page.deviceHeight = roundEven(paper.height() * dotsPerInchY_ / 1440);
    page.deviceWidthMm = roundEven(paper.width() * 25.4 / 1440);
    page.deviceHeightMm = roundEven(paper.height() * 25.4 / 1440);
    QString error;
    std::unique_ptr<EmfCanvas> file;
    // A file is left out only when the path is empty and there is another canvas to draw on; the
    // surface then gets a null file and draws on alsoOn_ alone.
    if (!path.isEmpty() || !alsoOn_) {
        // Never over the journal being written or read, whatever name or link leads to it.
        file = EmfCanvas::create(path, page, &error, report_->journals());
        if (!file) return Outcome::failed(LeafError::MetafileCreationFailed, error);
    }
    // Lines are drawn within the page and a margin for the widest pens; beyond it nothing shows.
    constexpr int32_t Margin = 1024;
    // Hundredths of a millimetre to pixels, multiplied in 64 bits: at 600 dots per inch r = 25400
    // is 6000 pixels, and the margin takes the edge to 7024.
    const Rect visible{clampedSum(int64_t(l) * dotsPerInchX_ / 2540 - Margin),
                       clampedSum(int64_t(t) * dotsPerInchY_ / 2540 - Margin),
                       clampedSum(int64_t(r) * dotsPerInchX_ / 2540 + Margin),
                       clampedSum(int64_t(b) * dotsPerInchY_ / 2540 + Margin)};
    // Bitmaps show on the page's frame itself; the rest of a box that passes it is left out.
    const Rect frame{clampedSum(int64_t(std::min(l, r)) * dotsPerInchX_ / 2540),
                     clampedSum(int64_t(std::min(t, b)) * dotsPerInchY_ / 2540),
                     clampedSum(int64_t(std::max(l, r)) * dotsPerInchX_ / 2540),
                     clampedSum(int64_t(std::max(t, b)) * dotsPerInchY_ / 2540)};
    surface_ = std::make_unique<PageSurface>(std::move(file), alsoOn_, visible, frame);
    // The tools draw on this surface, so they are made after it and must go before it, as
    // completePage does.
    tools_ =
        std::make_unique<DrawingTools>(*surface_, state_, PixelScale{dotsPerInchX_, dotsPerInchY_});
    tools_->setVisibleArea(visible);
    // Set last, once the page is really open, and to the path written rather than the name logged,
    // because PrintMeta and previewWindow load the page from it.
    MetaFile = path;
    return {};
}

// Needs an open page: surface_ is used unchecked. The surface is let go even when finish fails, so
// no page is finished twice.
Outcome Leafdraw::completePage() {
    tools_.reset();
    QString error;
    const bool written = surface_->finish(&error);
    surface_.reset();
    // A running number, not a handle: the first page closed gives 1, and a page whose writing
    // failed counts too.
    hemf = ++pagesClosed_;
    if (!written) return Outcome::failed(LeafError::MetafileWriteFailed, error);
    return {};
}

Outcome Leafdraw::CloseMeta() {
    // Logged before the check for an open page, so a stray call also leaves its line. If the line
    // cannot be written, the page stays open.
    if (Outcome logged = record("CloseMeta", {}); !logged.ok()) return logged;
    if (!surface_) return Outcome::failed(LeafError::NoMetafileOpen);
    const Outcome closed = completePage();
    // The page is over either way, and with it the report file's page.
    report_->close();
    return closed;
}

// The name is checked before anything is closed, so a page opened without a path gives NoPrintFile
// and stays open. An open page is closed through CloseMeta, which logs it and closes the report,
// because load below needs the finished file.
Outcome Leafdraw::PrintMeta() {
    if (MetaFile.isEmpty()) return Outcome::failed(LeafError::NoPrintFile);
    if (surface_)
        if (Outcome closed = CloseMeta(); !closed.ok()) return closed;
    PagePicture picture;
    if (Outcome loaded = PagePicture::load(MetaFile, &picture); !loaded.ok()) return loaded;
    return device_->print(picture);
}

// A null window means failure, with the reason in outcome, which must not be null. As in
// PrintMeta, an open page is closed first, so previewing ends the drawing of that page.
std::unique_ptr<Leafpane> Leafdraw::previewWindow(QWidget* parent, Outcome* outcome) {
    *outcome = {};
    if (surface_)
        if (Outcome closed = CloseMeta(); !closed.ok()) return *outcome = closed, nullptr;
    PagePicture picture;
    if (Outcome loaded = PagePicture::load(MetaFile, &picture); !loaded.ok())
        return *outcome = loaded, nullptr;
    auto window = std::make_unique<Leafpane>(device_, parent);
    window->showPage(picture);
    return window;
}

Outcome Leafdraw::Preview(QWidget* parent) {
    Outcome outcome;
    std::unique_ptr<Leafpane> window = previewWindow(parent, &outcome);
    // exec returns when the window is closed, and the window is destroyed at the end of this call.
    if (window) window->exec();
    return outcome;
}

QString Outcome::message() const {
    switch (error) {
    case LeafError::None:
        return {};
    case LeafError::MetafileCreationFailed:
        return QStringLiteral("Metafile creation failed");
    case LeafError::NoMetafileOpen:
        return QStringLiteral("Delete metafile error in function clMeta !");
    case LeafError::NoPrintFile:
        return QStringLiteral("No Printfile !");
    case LeafError::MetafileWriteFailed:
        return QStringLiteral("Metafile write failed: %1").arg(detail);
    case LeafError::PictureLoadFailed:
        return QStringLiteral("Metafile cannot be read: %1").arg(detail);
    case LeafError::ReportFileFailed:
        return QStringLiteral("Report file error: %1").arg(detail);
    case LeafError::PrintFailed:
        return QStringLiteral("Printing failed: %1").arg(detail);
    case LeafError::PictureUnreadable:
        return QStringLiteral("Picture cannot be read: %1").arg(detail);
    case LeafError::ScaleZero:
        return QStringLiteral("A picture's scale divisor cannot be 0");
    case LeafError::ReportMissing:
        return QStringLiteral("Report file not found: %1").arg(detail);
    case LeafError::ReplayRefused:
        return QStringLiteral("Replay refused: %1").arg(detail);
    case LeafError::ReplayFieldInvalid:
        return QStringLiteral("Report line cannot be read: %1").arg(detail);
    }
    // Reached only by a value that matches no case above.
    return {};
}

QString Outcome::title() const {
    return error == LeafError::NoPrintFile ? QStringLiteral("PrintMeta") : QString();
}

} // namespace leafcast

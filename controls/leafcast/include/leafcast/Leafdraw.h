// Leafdraw: records a page of drawing in 0.1 mm as an enhanced metafile, journals every call
// in a report file, and previews and prints the page.
#pragma once

#include "leafcast/DrawingState.h"
#include "leafcast/Outcome.h"
#include "leafcast/ReferenceDevice.h"

#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>

class QWidget;

namespace leafcast {

class DrawingTools;
class EmfCanvas;
class Leafpane;
class ReportJournal;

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
    // to landscape, taller than wide to portrait. A page still open is completed first.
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
    // Journals every page, drawing and property call into RF from now on; "" does nothing.
    Outcome WithReport(const QString& RF);

    bool isRecording() const { return page_ != nullptr; }
    QRect metaFrame() const { return metaFrame_; }
    ReferenceDevice& device() const { return *device_; }

    // For the drawing calls: the open page's pen, brush and gradient rules, in its pixels;
    // null while no page is being recorded (a call then draws nothing).
    DrawingTools* pageTools() const { return tools_.get(); }

private:
    // Writes a call's record when a report file is open.
    Outcome journal(const QByteArray& tag, std::initializer_list<QByteArray> fields);
    Outcome setProperty(int32_t& member, int32_t value, const char* name);
    // Closes the page's recording; false when it could not be written out.
    Outcome completePage();

    std::shared_ptr<ReferenceDevice> device_;
    int32_t dotsPerInchX_ = 0, dotsPerInchY_ = 0;
    DrawingState state_;
    QRect metaFrame_;
    std::unique_ptr<EmfCanvas> page_;
    std::unique_ptr<DrawingTools> tools_;
    std::unique_ptr<ReportJournal> report_;
    int32_t pagesClosed_ = 0;
};

} // namespace leafcast

// The printer a page is recorded for and printed on; a virtual one where there is none.
#include "leafcast/ReferenceDevice.h"
#include "leafcast/PagePicture.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace leafcast {

namespace {

// Gives a page its paper size, printable area and resolution, and prints it, through the default
// printer or, where there is none, through a virtual A4 device that writes a PDF file. Both kinds
// report lengths in twips and draw the picture at its own size from the paint origin, scaled by
// the same resolution they report. An inch is 1440 twips or 25.4 mm, so 210 mm come to about
// 11905.5 twips.
constexpr double TwipsPerMm = 1440 / 25.4;

// The picture at its own size: its frame in 0.01 mm on a device of `dpi` dots an inch.
QRectF ownSizeOn(const PagePicture& page, double dpiX, double dpiY) {
    // An inch holds 2540 units of 0.01 mm: a frame 21000 wide at 300 dots an inch is about 2480.3
    // dots.
    return {0, 0, page.frame().width() * dpiX / 2540, page.frame().height() * dpiY / 2540};
}

class PrinterReferenceDevice : public ReferenceDevice {
public:
    explicit PrinterReferenceDevice(const QPrinterInfo& info)
        : printer_(info, QPrinter::HighResolution) {}

    int dotsPerInchX() const override { return printer_.logicalDpiX(); }
    int dotsPerInchY() const override { return printer_.logicalDpiY(); }
    QSizeF paperTwips() const override {
        return printer_.pageLayout().fullRect(QPageLayout::Millimeter).size() * TwipsPerMm;
    }
    QRectF printableTwips() const override {
        // The rectangle is placed relative to the paper's corner, so its top left carries the
        // margins, and position and size are both converted.
        const QRectF mm = printer_.pageLayout().paintRect(QPageLayout::Millimeter);
        return {mm.topLeft() * TwipsPerMm, mm.size() * TwipsPerMm};
    }
    Orientation orientation() const override {
        return printer_.pageLayout().orientation() == QPageLayout::Landscape
                   ? Orientation::Landscape
                   : Orientation::Portrait;
    }
    void setOrientation(Orientation orientation) override {
        printer_.setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    }
    Outcome print(const PagePicture& page) override {
        QPainter painter;
        // Nothing is drawn unless the painter starts; the failure carries the printer's name.
        if (!painter.begin(&printer_))
            return Outcome::failed(LeafError::PrintFailed, printer_.printerName());
        page.draw(painter, ownSizeOn(page, printer_.logicalDpiX(), printer_.logicalDpiY()));
        painter.end();
        return {};
    }

private:
    QPrinter printer_;
};

} // namespace

QSizeF VirtualReferenceDevice::paperTwips() const {
    const QSizeF portrait(210 * TwipsPerMm, 297 * TwipsPerMm);
    // The paper is defined upright, and landscape swaps its sides to 297 by 210 mm.
    return orientation_ == Orientation::Landscape ? portrait.transposed() : portrait;
}

void VirtualReferenceDevice::setOrientation(Orientation orientation) {
    // Setting the orientation already in force is not counted as a change.
    if (orientation != orientation_) ++orientationChanges_;
    orientation_ = orientation;
}

Outcome VirtualReferenceDevice::print(const PagePicture& page) {
    if (printFile_.isEmpty())
        return Outcome::failed(LeafError::PrintFailed, QStringLiteral("no printer is installed"));
    QPdfWriter pdf(printFile_);
    // This has to be the resolution passed to ownSizeOn below, or the picture would come out
    // larger or smaller than its frame.
    pdf.setResolution(DotsPerInch);
    // Empty margins put the painter's origin at the paper's corner, so the picture is not shifted.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                  orientation_ == Orientation::Landscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait,
                                  QMarginsF()));
    QPainter painter;
    if (!painter.begin(&pdf)) return Outcome::failed(LeafError::PrintFailed, printFile_);
    page.draw(painter, ownSizeOn(page, DotsPerInch, DotsPerInch));
    painter.end();
    // Reached only once the painter has started, so a failed attempt leaves no frame in the list.
    printed_.push_back(page.frame());
    return {};
}

std::shared_ptr<ReferenceDevice> defaultReferenceDevice() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) return std::make_shared<PrinterReferenceDevice>(info);
    return std::make_shared<VirtualReferenceDevice>();
}

} // namespace leafcast

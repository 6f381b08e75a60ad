// The printer a page is recorded for and printed on; a virtual one where there is none.
#pragma once

#include "leafcast/Outcome.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

namespace leafcast {

class PagePicture;

enum class Orientation { Portrait = 1, Landscape = 2 };

class ReferenceDevice {
public:
    virtual ~ReferenceDevice() = default;

    virtual int dotsPerInchX() const = 0;
    virtual int dotsPerInchY() const = 0;
    // The whole sheet, and the part of it the device prints on, in twips, as it is turned.
    virtual QSizeF paperTwips() const = 0;
    virtual QRectF printableTwips() const = 0;
    virtual Orientation orientation() const = 0;
    // The face and size of the device's current font, for text that names none: a face that
    // Debian's fonts-urw-base35 provides.
    virtual QString fontName() const { return QStringLiteral("Nimbus Sans"); }
    virtual int fontPoints() const { return 10; }
    virtual void setOrientation(Orientation orientation) = 0;
    // One document of one page: the picture at its own size with its top-left corner at the
    // top-left corner of the printable area.
    virtual Outcome print(const PagePicture& page) = 0;
};

// The stand-in when no printer is installed: 600 dots an inch, A4, printable to the edges.
// It prints into a PDF file when given one; without one a print fails, as there is no printer.
class VirtualReferenceDevice : public ReferenceDevice {
public:
    static constexpr int DotsPerInch = 600;

    int dotsPerInchX() const override { return DotsPerInch; }
    int dotsPerInchY() const override { return DotsPerInch; }
    QSizeF paperTwips() const override;
    QRectF printableTwips() const override { return {QPointF(0, 0), paperTwips()}; }
    Orientation orientation() const override { return orientation_; }
    void setOrientation(Orientation orientation) override;
    Outcome print(const PagePicture& page) override;

    void setPrintFile(const QString& pdfPath) { printFile_ = pdfPath; }
    // The frames of the pages printed so far, in 0.01 mm, and how often it was turned.
    const std::vector<QRect>& printedFrames() const { return printed_; }
    int orientationChanges() const { return orientationChanges_; }

private:
    Orientation orientation_ = Orientation::Portrait;
    QString printFile_;
    std::vector<QRect> printed_;
    int orientationChanges_ = 0;
};

// The system's default printer, or the virtual device when there is none.
std::shared_ptr<ReferenceDevice> defaultReferenceDevice();

} // namespace leafcast

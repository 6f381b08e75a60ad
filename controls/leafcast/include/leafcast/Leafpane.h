// The preview window of a recorded page, with zoom, scrolling, printing and the about box.
#pragma once

#include "leafcast/Outcome.h"
#include "leafcast/PagePicture.h"
#include "leafcast/PreviewLayout.h"

#include <QDialog>
#include <QImage>
#include <memory>

class QScrollBar;
class QToolBar;
class QLabel;

namespace leafcast {

class ReferenceDevice;

class Leafpane : public QDialog {
    Q_OBJECT
public:
    explicit Leafpane(std::shared_ptr<ReferenceDevice> device, QWidget* parent = nullptr);
    ~Leafpane() override;

    // Loads the page and shows it at 100 % in the middle of a sheet of the printer's paper.
    void showPage(const PagePicture& page);
    void zoomIn();
    void zoomOut();
    // Prints the page as PrintMeta does; the window stays open.
    Outcome printPicture();
    void showAbout();

    const PreviewLayout& layout() const { return layout_; }
    const PagePicture& page() const { return page_; }
    QScrollBar* horizontalBar() const { return horizontal_; }
    QScrollBar* verticalBar() const { return vertical_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    double pixelsPerTwip() const;

    std::shared_ptr<ReferenceDevice> device_;
    PagePicture page_;
    PreviewLayout layout_;
    QToolBar* toolbar_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    QLabel* corner_;
    // The page drawn at the size it is shown at: scrolling repaints without replaying it.
    QImage drawnPage_;
};

// The about box: "About Leafcast", the title and the library's version, and an OK button.
class LeafAbout : public QDialog {
    Q_OBJECT
public:
    explicit LeafAbout(QWidget* parent = nullptr);
};

// Shows a failed call's message in a box, as the host's part of the error handling.
void showOutcome(const Outcome& outcome, QWidget* parent = nullptr);

} // namespace leafcast

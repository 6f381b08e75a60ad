// The preview window: where zoom and scrolling put the sheet and the page, the page rendered
// offscreen, printing from the window, and the about box.
#include "DrawingTools.h"
#include "LeafdrawAccess.h"
#include "leafcast/Leafdraw.h"
#include "leafcast/Leafpane.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace leafcast;

namespace {

// A4, 210 x 297 mm, in twips of 1440 to the inch: 210 / 25.4 x 1440 is about 11905.5. The layout
// tests reckon in twips throughout; the window test turns them into pixels where it samples a
// picture.
const QSizeF A4Twips(11905.5, 16837.8);

QPointF centreOf(const QRectF& r) {
    return r.center();
}

} // namespace

TEST(PreviewLayout, ZoomOutGoesHomeAndHidesTheBarsZoomInShowsThemAtZero) {
    PreviewLayout layout;
    layout.load(420, A4Twips, QSizeF(11905.5, 16837.8));
    // The expected home is 250 from the left and 250 below the 420 handed to load. Qt compares
    // QPointF and QSizeF with a small tolerance, so the halves and centres below need not agree to
    // the last bit.
    const QPointF home = layout.home();
    EXPECT_EQ(home, QPointF(250, 670));
    layout.showPage(A4Twips, QSizeF(8000, 6000));
    EXPECT_TRUE(layout.scrollBarsVisible());
    EXPECT_EQ(layout.picture().size(), QSizeF(8000, 6000));
    EXPECT_EQ(centreOf(layout.picture()), centreOf(layout.sheet()));

    layout.scrollHorizontally(10000);
    layout.scrollVertically(15000);
    // Scrolling moves the sheet against the bar values: 250 - 10000 is -9750 across and 670 -
    // 15000 is -14330 down. The picture has to move with it, hence the second look at the centres.
    EXPECT_EQ(layout.sheet().topLeft(), home - QPointF(10000, 15000));
    EXPECT_EQ(centreOf(layout.picture()), centreOf(layout.sheet()));

    // Zooming out while scrolled must drop the offset as well as halve the sizes; otherwise the
    // small sheet would stay out of view with no bars to bring it back.
    layout.zoomOut();
    EXPECT_EQ(layout.sheet().topLeft(), home);
    EXPECT_EQ(layout.sheet().size(), A4Twips * 0.5);
    EXPECT_EQ(layout.picture().size(), QSizeF(4000, 3000));
    EXPECT_EQ(centreOf(layout.picture()), centreOf(layout.sheet()));
    EXPECT_FALSE(layout.scrollBarsVisible());
    EXPECT_EQ(layout.horizontalValue(), 0);
    EXPECT_EQ(layout.verticalValue(), 0);

    layout.zoomIn();
    EXPECT_TRUE(layout.scrollBarsVisible());
    // The 10000 and 15000 from before the zoom are not restored; full size starts again from home.
    EXPECT_EQ(layout.horizontalValue(), 0);
    EXPECT_EQ(layout.sheet().topLeft(), home);
    EXPECT_EQ(layout.sheet().size(), A4Twips);
    EXPECT_EQ(layout.picture().size(), QSizeF(8000, 6000));
}

TEST(PreviewLayout, AnEmptyPictureSitsAsAPointInTheMiddleOfTheSheet) {
    PreviewLayout layout;
    layout.load(420, A4Twips, QSizeF(0, 0));
    layout.showPage(A4Twips, QSizeF(0, 0));
    // With no width and no height, the top left corner of the picture is also its centre, which is
    // why it can be compared with the middle of the sheet.
    EXPECT_TRUE(layout.picture().size().isNull());
    EXPECT_EQ(layout.picture().topLeft(), centreOf(layout.sheet()));
}

TEST(Leafpane, ShowsTheRecordedPageOnTheSheet) {
    QTemporaryDir dir;
    auto device = std::make_shared<VirtualReferenceDevice>();
    Leafdraw draw(device);
    // A landscape page of 100 x 50 mm, filled blue but for a red box in its middle.
    ASSERT_TRUE(draw.OpenMeta(dir.filePath("p.emf"), 0, 0, 10000, 5000).ok());
    // Colours hold red in the low byte, so 0xFF0000 is blue and 0x0000FF is red. Shapes are placed
    // in tenths of a millimetre and the frame in hundredths: 1000 x 500 covers the whole 10000 x
    // 5000 frame.
    LeafdrawAccess::pageTools(draw)->fillShape(
        Shape::rectangle(LeafdrawAccess::pageTools(draw)->scale().box(0, 0, 1000, 500)), 0xFF0000);
    LeafdrawAccess::pageTools(draw)->fillShape(
        Shape::rectangle(LeafdrawAccess::pageTools(draw)->scale().box(400, 200, 600, 300)),
        0x0000FF);
    Outcome outcome;
    std::unique_ptr<Leafpane> window = draw.previewWindow(nullptr, &outcome);
    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
    ASSERT_TRUE(window);
    EXPECT_FALSE(draw.isRecording()); // the preview completed the page first
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(window->page().frame(), QRect(0, 0, 10000, 5000));
    EXPECT_TRUE(window->layout().fullSize());

    window->resize(1600, 1200);
    // grab() paints the window into a pixmap without its having been shown.
    const QImage shot = window->grab().toImage();
    // Twips to pixels: at 96 dpi the factor is 1/15, so 300 twips are 20 pixels.
    const double scale = window->logicalDpiX() / 1440.0;
    const QRectF picture = window->layout().picture();
    // Takes fractions of the picture's width and height. The red box covers 0.4 to 0.6 both ways,
    // so (0.5, 0.5) falls in it and the other two points outside.
    auto at = [&](double fx, double fy) {
        return shot.pixelColor(QPointF((picture.left() + fx * picture.width()) * scale,
                                       (picture.top() + fy * picture.height()) * scale)
                                   .toPoint());
    };
    EXPECT_EQ(at(0.2, 0.2), QColor(Qt::blue));
    EXPECT_EQ(at(0.5, 0.5), QColor(Qt::red));
    EXPECT_EQ(at(0.8, 0.9), QColor(Qt::blue));
    // The sheet is white around the page.
    const QRectF sheet = window->layout().sheet();
    EXPECT_EQ(shot.pixelColor(
                  QPointF((sheet.left() + 300) * scale, (sheet.top() + 300) * scale).toPoint()),
              QColor(Qt::white));

    // The bars follow the zoom.
    EXPECT_FALSE(window->horizontalBar()->isHidden());
    window->zoomOut();
    // isHidden() reads the bar's own state; isVisible() would be false in any case, as the window
    // is not shown in this test.
    EXPECT_TRUE(window->horizontalBar()->isHidden());
    EXPECT_TRUE(window->verticalBar()->isHidden());
    window->zoomIn();
    window->verticalBar()->setValue(7500);
    EXPECT_EQ(window->layout().sheet().top(), window->layout().home().y() - 7500);

    // Scrolled up, the sheet passes under the toolbar, which shows none of it.
    const QToolBar* toolbar = window->findChild<QToolBar*>();
    ASSERT_TRUE(toolbar);
    window->verticalBar()->setValue(0);
    const QImage home = window->grab(toolbar->geometry()).toImage();
    window->verticalBar()->setValue(7500);
    // Without this the two grabs could match merely because the sheet never reached the toolbar.
    ASSERT_LT(window->layout().sheet().top(), 0);
    EXPECT_EQ(window->grab(toolbar->geometry()).toImage(), home);
}

TEST(Leafpane, PrintsLikePrintMetaAndStaysOpen) {
    QTemporaryDir dir;
    auto device = std::make_shared<VirtualReferenceDevice>();
    device->setPrintFile(dir.filePath("out.pdf"));
    Leafdraw draw(device);
    ASSERT_TRUE(draw.OpenMeta(dir.filePath("p.emf"), 0, 0, 8000, 6000).ok());
    Outcome outcome;
    std::unique_ptr<Leafpane> window = draw.previewWindow(nullptr, &outcome);
    ASSERT_TRUE(window);
    // Needed for the isVisible() check after printing, which would fail on a window never shown.
    window->show();
    // Actions are found by object name, which stays apart from the label; the label's trailing
    // spaces are part of what is expected.
    QAction* print = window->findChild<QAction*>(QStringLiteral("Print"));
    ASSERT_TRUE(print);
    EXPECT_EQ(print->text(), QStringLiteral("Print   "));
    print->trigger();
    ASSERT_EQ(device->printedFrames().size(), 1u);
    // The frame goes to the printer in hundredths of a millimetre, as OpenMeta was given it.
    EXPECT_EQ(device->printedFrames()[0], QRect(0, 0, 8000, 6000));
    EXPECT_TRUE(window->isVisible());
    for (const char* key : {"Zoomin", "Zoomout", "About"})
        EXPECT_TRUE(window->findChild<QAction*>(QString::fromLatin1(key))) << key;
}

TEST(LeafAbout, ShowsTitleAndVersionWithAnOkButtonForEnterAndEsc) {
    LeafAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Leafcast"));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
              QStringLiteral(" Leafcast"));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
              QStringLiteral("Version 1.0.0"));
    QPushButton* ok = about.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ASSERT_TRUE(ok);
    // Enter presses a dialog's default button.
    EXPECT_TRUE(ok->isDefault());
    about.show();
    ok->click();
    EXPECT_FALSE(about.isVisible());
}

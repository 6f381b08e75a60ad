// The page lifecycle of Leafdraw on the virtual 600-dpi A4 device: frames and orientation,
// opening over an open page, closing twice, printing, the end of the object, and the journal.
#include "leafcast/Leafdraw.h"
#include "DrawingTools.h"
#include "EmfPlayer.h"
#include "LeafdrawAccess.h"
#include "RecordingCanvas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace leafcast;

namespace {

// Tests construct this before their Leafdraw, so the Leafdraw is destroyed first: a page still
// open is finished while the temporary folder still exists. The device is shared with the
// Leafdraw, which lets a test turn it beforehand and read its counters and printed frames
// afterwards.
struct Fixture {
    QTemporaryDir dir;
    std::shared_ptr<VirtualReferenceDevice> device = std::make_shared<VirtualReferenceDevice>();
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// A file that cannot be opened reads as empty, so an empty result does not tell a missing file
// from one of no bytes.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A whole metafile: a header and an end record, every record sound.
bool completeMetafile(const QString& path) {
    // The verdict comes from playing every record rather than from looking at the bytes; the calls
    // recorded in the sink are dropped.
    RecordingCanvas sink;
    return playMetafile(contents(path), sink);
}

} // namespace

// The wider side decides: 29700 x 21000 gives landscape and 21000 x 29700 portrait. A square frame
// decides nothing, so it is run from both orientations; a fixed default either way would fail one
// of the two.
TEST(LeafdrawPage, FrameTurnsTheDeviceByItsShape) {
    Fixture f;
    Leafdraw draw(f.device);
    struct Case {
        int32_t r, b;
        Orientation before, after;
    } cases[] = {
        {29700, 21000, Orientation::Portrait, Orientation::Landscape},
        {21000, 29700, Orientation::Landscape, Orientation::Portrait},
        {20000, 20000, Orientation::Landscape, Orientation::Landscape},
        {20000, 20000, Orientation::Portrait, Orientation::Portrait},
    };
    // One Leafdraw serves all cases, so each must close its page before the next turns the device
    // by hand.
    for (const Case& c : cases) {
        f.device->setOrientation(c.before);
        ASSERT_TRUE(draw.OpenMeta(f.path("p.emf"), 0, 0, c.r, c.b).ok());
        EXPECT_EQ(f.device->orientation(), c.after) << c.r << " x " << c.b;
        EXPECT_EQ(draw.metawidth, c.r);
        EXPECT_EQ(draw.metaheight, c.b);
        ASSERT_TRUE(draw.CloseMeta().ok());
    }
}

// One missing edge is enough: here the right is 0 and the bottom 9000, further down the right is
// 20000 and the bottom 0. The given left and top, 500 and 700, are dropped too.
TEST(LeafdrawPage, AFrameWithoutRightOrBottomIsThePrintableAreaAndTurnsNothing) {
    Fixture f;
    Leafdraw draw(f.device);
    ASSERT_TRUE(draw.OpenMeta(f.path("a.emf"), 500, 700, 0, 9000).ok());
    // Frames are in hundredths of a millimetre, so A4 is 21000 x 29700. QRect built from two
    // points takes the second as its inclusive corner, and its width() would give 21001; compare
    // corners here, not sizes.
    EXPECT_EQ(draw.metaFrame(), QRect(QPoint(0, 0), QPoint(21000, 29700)));
    EXPECT_EQ(draw.metawidth, 21000);
    EXPECT_EQ(draw.metaheight, 29700);
    ASSERT_TRUE(draw.CloseMeta().ok());
    f.device->setOrientation(Orientation::Landscape);
    // Counted after the test's own turn, so the comparison below covers OpenMeta alone.
    const int turns = f.device->orientationChanges();
    ASSERT_TRUE(draw.OpenMeta(f.path("b.emf"), 0, 0, 20000, 0).ok());
    EXPECT_EQ(draw.metaFrame(), QRect(QPoint(0, 0), QPoint(29700, 21000)));
    EXPECT_EQ(f.device->orientationChanges(), turns);
    EXPECT_EQ(draw.CloseMeta().ok(), true);
}

TEST(LeafdrawPage, DrawsInThePixelsOfTheDeviceAndOnlyWhileAPageIsOpen) {
    Fixture f;
    Leafdraw draw(f.device);
    EXPECT_EQ(LeafdrawAccess::pageTools(draw), nullptr);
    ASSERT_TRUE(draw.OpenMeta(f.path("p.emf")).ok());
    ASSERT_NE(LeafdrawAccess::pageTools(draw), nullptr);
    // Drawing units are tenths of a millimetre: 254 of them are one inch, thus 600 pixels. A
    // single unit is 600 / 254 = 2.36 pixels, which becomes 2.
    EXPECT_EQ(LeafdrawAccess::pageTools(draw)->scale().x(254), 600);
    EXPECT_EQ(LeafdrawAccess::pageTools(draw)->scale().y(1), 2);
    ASSERT_TRUE(draw.CloseMeta().ok());
    EXPECT_EQ(LeafdrawAccess::pageTools(draw), nullptr);
}

TEST(LeafdrawPage, OpeningOverAnOpenPageCompletesTheEarlierOne) {
    Fixture f;
    Leafdraw draw(f.device);
    ASSERT_TRUE(draw.OpenMeta(f.path("first.emf")).ok());
    LeafdrawAccess::pageTools(draw)->fillShape(Shape::rectangle({0, 0, 100, 100}), 0);
    EXPECT_EQ(contents(f.path("first.emf")).size(), 0); // written when the page ends
    ASSERT_TRUE(draw.OpenMeta(f.path("second.emf")).ok());
    EXPECT_TRUE(completeMetafile(f.path("first.emf")));
    // hemf counts pages completed, not opened: the second page is open here, yet only the first
    // has been counted.
    EXPECT_EQ(draw.hemf, 1);
    EXPECT_EQ(draw.MetaFile, f.path("second.emf"));
    ASSERT_TRUE(draw.CloseMeta().ok());
    EXPECT_TRUE(completeMetafile(f.path("second.emf")));
    EXPECT_EQ(draw.hemf, 2);
}

TEST(LeafdrawPage, ASecondCloseReportsAndChangesNothing) {
    Fixture f;
    Leafdraw draw(f.device);
    ASSERT_TRUE(draw.OpenMeta(f.path("p.emf")).ok());
    ASSERT_TRUE(draw.CloseMeta().ok());
    // Taken between the two closes, to show that the second leaves the file's bytes as they were.
    const QByteArray page = contents(f.path("p.emf"));
    const Outcome again = draw.CloseMeta();
    EXPECT_EQ(again.error, LeafError::NoMetafileOpen);
    EXPECT_EQ(again.message(), QStringLiteral("Delete metafile error in function clMeta !"));
    EXPECT_EQ(contents(f.path("p.emf")), page);
    EXPECT_EQ(draw.hemf, 1);
    EXPECT_FALSE(draw.isRecording());

    // Without a page the report file stays open: it has both lines and takes the next ones.
    Leafdraw journaled(f.device);
    ASSERT_TRUE(journaled.WithReport(f.path("r.txt")).ok());
    EXPECT_FALSE(journaled.CloseMeta().ok());
    journaled.setLineWidth(2);
    // Read while the object still holds the report open, so each line must have reached the file
    // by the time its call returns. The failed close is journaled all the same.
    EXPECT_EQ(contents(f.path("r.txt")), QByteArray("CloseMeta\r\nLineWidth_ 2\r\n"));
}

TEST(LeafdrawPage, AFileThatCannotBeCreatedLeavesTheObjectIdle) {
    Fixture f;
    Leafdraw draw(f.device);
    ASSERT_TRUE(draw.OpenMeta(f.path("good.emf")).ok());
    ASSERT_TRUE(draw.CloseMeta().ok());
    const Outcome failed = draw.OpenMeta(f.path("no/such/folder/p.emf"), 0, 0, 10000, 20000);
    EXPECT_EQ(failed.error, LeafError::MetafileCreationFailed);
    EXPECT_EQ(failed.message(), QStringLiteral("Metafile creation failed"));
    EXPECT_FALSE(draw.isRecording());
    // MetaFile changes only once the file is created, unlike the frame members: after a failure it
    // still names the last page that opened.
    EXPECT_EQ(draw.MetaFile, f.path("good.emf"));
    EXPECT_EQ(draw.metawidth, 10000); // the frame members were written already
}

TEST(LeafdrawPage, EndingTheObjectWhileRecordingLeavesAWholeFile) {
    Fixture f;
    {
        // The inner scope ends the object with its page open and no CloseMeta; its destructor has
        // to write the file read below.
        Leafdraw draw(f.device);
        ASSERT_TRUE(draw.OpenMeta(f.path("left.emf")).ok());
        LeafdrawAccess::pageTools(draw)->fillShape(Shape::ellipse({0, 0, 500, 500}), 0x00FF00);
    }
    RecordingCanvas read;
    ASSERT_TRUE(playMetafile(contents(f.path("left.emf")), read));
    ASSERT_EQ(read.drawn().size(), 1u);
    EXPECT_EQ(read.drawn()[0].brush.colour, 0x00FF00u);
}

TEST(LeafdrawPrint, NeedsAPageClosesAnOpenOneAndPrintsItAtItsOwnSize) {
    Fixture f;
    Leafdraw draw(f.device);
    const Outcome nothing = draw.PrintMeta();
    EXPECT_EQ(nothing.error, LeafError::NoPrintFile);
    EXPECT_EQ(nothing.message(), QStringLiteral("No Printfile !"));
    EXPECT_EQ(nothing.title(), QStringLiteral("PrintMeta"));

    ASSERT_TRUE(draw.WithReport(f.path("r.txt")).ok());
    ASSERT_TRUE(draw.OpenMeta(f.path("p.emf"), 0, 0, 10000, 5000).ok());
    // No printer and no file to print into: the page is closed, and the print fails.
    EXPECT_EQ(draw.PrintMeta().error, LeafError::PrintFailed);
    EXPECT_FALSE(draw.isRecording());
    // PrintMeta closes the page through the journaled path, and writes no line of its own after
    // it.
    EXPECT_TRUE(contents(f.path("r.txt")).endsWith("CloseMeta\r\n"));

    f.device->setPrintFile(f.path("printed.pdf"));
    ASSERT_TRUE(draw.OpenMeta(f.path("p.emf"), 0, 0, 10000, 5000).ok());
    ASSERT_TRUE(draw.PrintMeta().ok());
    EXPECT_FALSE(draw.isRecording());
    ASSERT_EQ(f.device->printedFrames().size(), 1u);
    // This QRect form takes a width and a height, unlike the two-point form used for metaFrame()
    // above.
    EXPECT_EQ(f.device->printedFrames()[0], QRect(0, 0, 10000, 5000));
    EXPECT_TRUE(contents(f.path("printed.pdf")).startsWith("%PDF"));

    // A MetaFile that is no metafile is reported, not printed.
    draw.MetaFile = f.path("r.txt");
    EXPECT_EQ(draw.PrintMeta().error, LeafError::PictureLoadFailed);
    // Still the one frame from the successful print: neither failed attempt reached the device's
    // list.
    EXPECT_EQ(f.device->printedFrames().size(), 1u);
}

TEST(LeafdrawJournal, PageAndPropertyCallsWriteTheirLinesFirst) {
    Fixture f;
    Leafdraw draw(f.device);
    // Nothing is journaled before a report file is open, nor for an empty name.
    draw.setLineWidth(7);
    // An empty name succeeds without opening a report.
    EXPECT_TRUE(draw.WithReport(QString()).ok());
    ASSERT_TRUE(draw.WithReport(f.path("r.txt")).ok());
    EXPECT_EQ(draw.ReportFile, f.path("r.txt"));
    draw.setLineWidth(3);
    draw.setGradientFill(true);
    draw.setGradientAngle(-35);
    draw.setBeginColor(0xFF);
    draw.setLineColor(0);
    ASSERT_TRUE(draw.OpenMeta(f.path("p.emf"), 0, 0, 0, 0).ok());
    ASSERT_TRUE(draw.CloseMeta().ok());
    draw.setFillStyle(2); // after the page the report file is closed
    // Numbers keep a place for their sign: 3 is written as " 3" and -35 as "-35". Underscores
    // separate the fields, so one inside the path is written as %5F: a_b.emf becomes a%5Fb.emf.
    const QByteArray expected = "LineWidth_ 3\r\n"
                                "GradientFill_True\r\n"
                                "GradientAngle_-35\r\n"
                                "BeginColor_ 255\r\n"
                                "LineColor_ 0\r\n"
                                "OpenMeta_" +
                                QFile::encodeName(f.path("p.emf")).replace("_", "%5F") +
                                "_ 0_ 0_ 0_ 0\r\n"
                                "CloseMeta\r\n";
    // Comparing the whole file also shows that the width of 7 set before the report and the fill
    // style set after the page left no line.
    EXPECT_EQ(contents(f.path("r.txt")), expected);
    // Every property reads back what was set; the angle draws nothing.
    EXPECT_EQ(draw.LineWidth(), 3);
    EXPECT_EQ(draw.GradientAngle(), -35);
    EXPECT_TRUE(draw.GradientFill());
    EXPECT_EQ(draw.FillStyle(), 2);
}

TEST(LeafdrawJournal, AReportFileThatCannotBeCreatedIsReportedAndNothingIsJournaled) {
    Fixture f;
    Leafdraw draw(f.device);
    const Outcome failed = draw.WithReport(f.path("no/folder/r.txt"));
    EXPECT_EQ(failed.error, LeafError::ReportFileFailed);
    EXPECT_FALSE(failed.detail.isEmpty());
    // A failed report does not block the object: properties and pages work on without a journal.
    EXPECT_TRUE(draw.setLineWidth(2).ok());
    EXPECT_TRUE(draw.OpenMeta(f.path("p.emf")).ok());
}

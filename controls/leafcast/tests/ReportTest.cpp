// The report file: the line each call writes, and the replay of a journal, which draws the
// same page again and writes only where it is allowed to.
#include "EmfPlayer.h"
#include "PageFixture.h"
#include "ReportJournal.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <unistd.h>

using namespace leafcast;

namespace {

// Puts the bytes on disk as they are, replacing what was there. The file is closed when f goes out
// of scope, so a replay that follows reads all of it. A failed ASSERT leaves this helper but not
// the test that called it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Plays the file from header to end and passes on the player's verdict; what it draws goes to a
// canvas that is thrown away.
bool wholeMetafile(const QString& path) {
    RecordingCanvas sink;
    return playMetafile(fileBytes(path), sink);
}

// A page of every kind of call, texts and names with "_" and line breaks among them.
void drawEverything(Leafdraw& d, const QString& folder) {
    // Setters write journal lines just as shapes do, so the replay must bring these settings back
    // before the first shape is drawn.
    d.setLineWidth(2);
    d.setFillColor(0x80FF80);
    d.setFillStyle(FT_Diagcross);
    d.setGradientFill(true);
    d.setGradientType(GR_VerMid);
    d.setBeginColor(0xFF0000);
    d.setEndColor(0x00FFFF);
    d.setGradientAngle(45);
    d.setLineStyle(LT_Solid);
    d.setLineColor(0x000080);
    d.L_Circle(300, 300, 150, 3, 0xFF, 0);
    d.F_Circle(700, 300, 150, 0xFF00);
    d.LF_Circle(1100, 300, 150);
    d.L_Ellipse(1400, 200, 1700, 400, 50);
    d.F_Ellipse(1400, 600, 1700, 700, 20, 0xAA00AA);
    d.LF_Ellipse(200, 600, 500, 700, 20, 1, 0, 2, 0x00AAAA);
    // The fractional angles in this function, such as 12.5, 200.25 and 0.5, are exact in binary,
    // so going through text and back can lose nothing. Keep to such values when adding calls.
    d.L_Arc(700, 700, 150, 12.5f, 200.25f);
    d.L_Chord(1000, 700, 100, 30, 150);
    d.LF_Chord(1200, 700, 100, 22.5f, 270, 2, 0xFF, 0, 0xCCCCFF);
    d.F_Chord(1400, 900, 100, 0, 180);
    d.L_Pie(200, 1000, 100, 90, 0);
    d.LF_Pie(500, 1000, 100, 45, 135, 0, 0xFF0000, 1);
    // The end angle is smaller than the start, as with 90 and 0 in L_Pie above; the journal has to
    // keep the two as given and in this order.
    d.F_Pie(800, 1000, 100, 300, 60, 0x808080);
    d.LF_Box(100, 1200, 400, 1400, 2, 0, 0, 0xFFFF);
    d.F_Box(500, 1200, 800, 1400);
    d.L_Box(900, 1200, 1200, 1400);
    d.L_RoundBox(1300, 1200, 1700, 1400, 80, 60);
    d.F_RoundBox(100, 1500, 400, 1700, 50, 50, 0x0000FF);
    d.LF_RoundBox(500, 1500, 800, 1700, 50, 80, 3, 0x00FF00, 0, 0xFF00FF);
    d.F_Rectangle(900, 1500, 1200, 1700, 30);
    d.LF_Rectangle(1300, 1500, 1600, 1700, -12.5f, 1, 0xFF, 0, 0xFFFF00);
    d.L_Rectangle(100, 1800, 400, 1950, 7.25f);
    d.L_DecoBox(500, 1800, 900, 2000, QStringLiteral("1111"), QStringLiteral("1234"), 40, 30);
    d.LF_DecoBox(1000, 1800, 1400, 2000, QStringLiteral("1010"), QStringLiteral("2222"), 50, 50);
    // The corner strings must come back as text: read as a number, "0110" would turn into 110. The
    // negative size also covers a number written without the leading space.
    d.F_DecoBox(1500, 1800, 1900, 2000, QStringLiteral("0110"), QStringLiteral("3333"), -30, 40);
    d.L_Polygon(300, 2200, 6, 150, 10);
    d.F_Polygon(700, 2200, 7, 150, 0, 0xFF8000);
    d.LF_Polygon(1100, 2200, 5, 150, 0.5f, 2, 0, 0, 0x8000FF);
    d.L_Star(1500, 2200, 5, 150, 60);
    d.LF_Star(300, 2550, 8, 150, 80, 22.5f, 1, 0xFF, 0);
    d.F_Star(700, 2550, 12, 150, 110, 0, 0x00C0C0);
    d.L_Line(1000, 2400, 1900, 2700, 4, 0x0000FF, LT_Dash);
    d.Vector(1000, 2700, 400, -30.5f, 2);
    d.L_Grid(100, 2750, 600, 150, 6, 3);
    d.Table(800, 2750, 200, 50, 4, 3, 3, 1, 0x404040, 0);
    d.setGradientFill(false);
    d.Table(800, 2950, 200, 50, 4, 2, 1);
    // Unescaped, the "_" would split this text into two fields and the line break would cut the
    // journal line in half.
    d.SetText(QStringLiteral("under_score\r\nand break"), 100, 2950, 900, 10);
    d.TextBox(QStringLiteral("Load test_1 载荷 100% ready"), 1400, 2900, 2000, 3100, 0, 12,
              QStringLiteral("Nimbus Roman"), 1, TA_Center + TA_VertCenter, 1);
    // The file must exist before this call, so the caller makes it first. Both its folder and its
    // name contain "_", and a replay reads it from here although its own page goes to another
    // folder.
    d.Emf(QDir(folder).filePath(QStringLiteral("picture_1.emf")), 1600, 100, 4);
}

} // namespace

TEST(ReportFile, TheSampleJournalByteForByte) {
    OpenPage page;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(page.dir.path())); // the page's file lands in the test's folder
    Leafdraw draw(page.device);
    // The journal is started before the page is opened, so that the OpenMeta line is its first.
    ASSERT_TRUE(draw.WithReport(page.path("r.txt")).ok());
    // On a Unix system the drive letter and backslashes are ordinary characters, which makes this
    // one relative file name. The journal has to carry it unchanged.
    draw.OpenMeta(QStringLiteral("C:\\pages\\p1.emf"), 0, 0, 0, 0);
    draw.setLineWidth(3);
    draw.setGradientFill(true);
    draw.L_Box(100, 100, 1900, 2800);
    draw.TextBox(QStringLiteral("Load test"), 200, 150, 1800, 300, 0, 14, QStringLiteral("Arial"),
                 0, 1, 0);
    draw.L_Arc(500, 500, 100, 12.5f, .5f);
    draw.L_Polygon(1000, 1500, 6, 200);
    draw.L_Polygon(1000, 1500, 2, 200); // out of range: no line
    draw.CloseMeta();
    QDir::setCurrent(before);
    // Numbers keep a place for the sign, a space when not negative, while texts such as Arial
    // follow the "_" directly. Arguments left out are written as zeros: L_Box with four gets three
    // more, L_Polygon with four gets four. The line width of 3 set earlier does not show up in the
    // LBox line, whose width was left out.
    EXPECT_EQ(fileBytes(page.path("r.txt")),
              QByteArray("OpenMeta_C:\\pages\\p1.emf_ 0_ 0_ 0_ 0\r\n"
                         "LineWidth_ 3\r\n"
                         "GradientFill_True\r\n"
                         "LBox_ 100_ 100_ 1900_ 2800_ 0_ 0_ 0\r\n"
                         "TextBox_Load test_ 200_ 150_ 1800_ 300_ "
                         "0_ 14_Arial_ 0_ 1_ 0\r\n"
                         "LArc_ 500_ 500_ 100_ 12.5_ .5_ 0_ 0_ 0\r\n"
                         "LPolygon_ 1000_ 1500_ 6_ 200_ 0_ 0_ 0_ 0\r\n"
                         "CloseMeta\r\n"));
}

TEST(ReportFile, NumbersAnglesAndTextsAsWritten) {
    EXPECT_EQ(ReportJournal::number(1200), " 1200");
    EXPECT_EQ(ReportJournal::number(0), " 0");
    EXPECT_EQ(ReportJournal::number(-35), "-35");
    EXPECT_EQ(ReportJournal::single(12.5f), " 12.5");
    // A fraction below one has no zero before its point, and the sign takes the place of the
    // space: " .5" but "-.25".
    EXPECT_EQ(ReportJournal::single(.5f), " .5");
    EXPECT_EQ(ReportJournal::single(-.25f), "-.25");
    EXPECT_EQ(ReportJournal::single(1E20f), " 1E+20");
    EXPECT_EQ(ReportJournal::single(90), " 90");
    // Negative zero must lose its sign, or it would be written as "-0".
    EXPECT_EQ(ReportJournal::single(-0.0f), " 0");
    // "_", line breaks and "%" are escaped; what is not an escape reads as it stands.
    EXPECT_EQ(ReportJournal::text(QStringLiteral("a_b\r\nc 5%")), "a%5Fb%0D%0Ac 5%25");
    // An escape is "%" and the two hex digits of the character's code, 5F for "_". "%" itself has
    // to be escaped, or a text that really contains "%5F" would come back as "_".
    EXPECT_EQ(ReportJournal::unescaped("a%5Fb%0D%0Ac 5%25"), "a_b\r\nc 5%");
    // Neither "%" here starts an escape: the first is followed by a space, and the second has one
    // digit before the text ends. Both stay as they are.
    EXPECT_EQ(ReportJournal::unescaped("50% off %4"), "50% off %4");
}

TEST(Replay, AJournalReplayedDrawsThePageItRecorded) {
    OpenPage picture; // a metafile to place, in a folder named with "_"
    QDir(picture.dir.path()).mkdir(QStringLiteral("in_put"));
    const QString folder = picture.path("in_put");
    {
        Leafdraw small(picture.device);
        ASSERT_TRUE(small.OpenMeta(QDir(folder).filePath("picture_1.emf"), 0, 0, 3000, 2000).ok());
        small.LF_Circle(100, 100, 80, 2, 0xFF, 0, 0xFFFF);
        small.SetText(QStringLiteral("inner"), 50, 50);
        // Closing completes the small metafile, which must be whole before drawEverything places
        // it.
        ASSERT_TRUE(small.CloseMeta().ok());
    }

    OpenPage recorded;
    Leafdraw first(recorded.device);
    RecordingCanvas firstCanvas;
    LeafdrawAccess::drawAlsoOn(first, &firstCanvas);
    ASSERT_TRUE(first.WithReport(QDir(folder).filePath("page_1.txt")).ok());
    ASSERT_TRUE(first.OpenMeta(QDir(folder).filePath("page_1.emf")).ok());
    drawEverything(first, folder);
    ASSERT_TRUE(first.CloseMeta().ok());

    QDir(recorded.dir.path()).mkdir(QStringLiteral("out"));
    // The replay uses the same device as the recording, so a difference between the two pages
    // cannot come from the device.
    Leafdraw second(recorded.device);
    RecordingCanvas secondCanvas;
    LeafdrawAccess::drawAlsoOn(second, &secondCanvas);
    ReplayOptions options;
    options.outputFolder = recorded.path("out");
    const Outcome replayed = second.FromReport(QDir(folder).filePath("page_1.txt"), options);
    ASSERT_TRUE(replayed.ok()) << replayed.message().toStdString();
    EXPECT_FALSE(second.isRecording());

    // Guards the comparison below: two recordings that were empty or broken off early could also
    // be equal.
    ASSERT_GT(firstCanvas.calls().size(), 2000u);
    EXPECT_EQ(secondCanvas.calls().size(), firstCanvas.calls().size());
    EXPECT_TRUE(secondCanvas.calls() == firstCanvas.calls());
    // The page written again is the very file the first one was.
    const QString rewritten = QDir(options.outputFolder).filePath("page_1.emf");
    // This holds as long as nothing in a metafile depends on its path or on the time it was
    // written.
    EXPECT_EQ(fileBytes(rewritten), fileBytes(QDir(folder).filePath("page_1.emf")));
    // MetaFile names the file really written, in the output folder, and not the path that the
    // journal gives.
    EXPECT_EQ(second.MetaFile, rewritten);
}

TEST(Replay, WritesOnlyIntoItsFolderAndNeverOverAFileUnlessAllowed) {
    OpenPage page;
    QDir(page.dir.path()).mkdir(QStringLiteral("out"));
    ReplayOptions options;
    options.outputFolder = page.path("out");
    // There is no CloseMeta line here, so where this journal is replayed with success, its end has
    // to complete the page.
    const QByteArray journal = "OpenMeta_/elsewhere/p.emf_ 0_ 0_ 0_ 0\r\n"
                               "LBox_ 10_ 10_ 50_ 50_ 0_ 0_ 0\r\n";
    writeFile(page.path("j.txt"), journal);
    // Tidied up, out/../../p.emf is ../p.emf, one step above wherever it is resolved, though it
    // begins with a plain folder name.
    writeFile(page.path("climb.txt"), "OpenMeta_out/../../p.emf_ 0_ 0_ 0_ 0\r\nCloseMeta\r\n");
    writeFile(page.path("out/taken.emf"), "keep");
    writeFile(page.path("taken.txt"), "OpenMeta_taken.emf_ 0_ 0_ 0_ 0\r\nCloseMeta\r\n");

    // One object takes all the replays of this test, so each refusal must leave it fit for the
    // next.
    Leafdraw draw(page.device);
    EXPECT_EQ(draw.FromReport(page.path("missing.txt"), options).error, LeafError::ReportMissing);
    // With neither a folder nor a painter the journal plays to no file at all.
    const QStringList files = QDir(page.dir.path()).entryList(QDir::Files);
    EXPECT_TRUE(draw.FromReport(page.path("j.txt"), ReplayOptions{}).ok());
    EXPECT_EQ(QDir(page.dir.path()).entryList(QDir::Files), files);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/elsewhere/p.emf")));
    EXPECT_FALSE(draw.isRecording());
    ReplayOptions nowhere;
    nowhere.outputFolder = page.path("no-such-folder");
    // A folder that does not exist is an error; it is not taken as a wish to play without a file.
    EXPECT_EQ(draw.FromReport(page.path("j.txt"), nowhere).error, LeafError::ReplayRefused);
    EXPECT_EQ(draw.FromReport(page.path("climb.txt"), options).error, LeafError::ReplayRefused);
    EXPECT_FALSE(QFile::exists(QDir(page.dir.path()).filePath("../p.emf")));
    EXPECT_EQ(draw.FromReport(page.path("taken.txt"), options).error, LeafError::ReplayRefused);
    // The refusal has to come before the page's file is opened for writing, since opening would
    // already have emptied it.
    EXPECT_EQ(fileBytes(page.path("out/taken.emf")), "keep");
    options.overwrite = true;
    EXPECT_TRUE(draw.FromReport(page.path("taken.txt"), options).ok());
    // The old content, "keep", is no metafile, so one that plays shows that the file was replaced.
    EXPECT_TRUE(wholeMetafile(page.path("out/taken.emf")));

    // An absolute path lands in the folder under its own name.
    options.overwrite = false;
    ASSERT_TRUE(draw.FromReport(page.path("j.txt"), options).ok());
    EXPECT_TRUE(wholeMetafile(page.path("out/p.emf")));
    // Neither the journal being read nor the one being written becomes a page, even where
    // overwriting is allowed; and the journal being written is not read back into itself.
    options.overwrite = true;
    // This journal lies in the output folder and names itself as its page.
    writeFile(page.path("out/self.txt"), "OpenMeta_self.txt_ 0_ 0_ 0_ 0\r\nCloseMeta\r\n");
    EXPECT_EQ(draw.FromReport(page.path("out/self.txt"), options).error, LeafError::ReplayRefused);
    EXPECT_TRUE(fileBytes(page.path("out/self.txt")).startsWith("OpenMeta_self.txt"));
    ASSERT_TRUE(draw.WithReport(page.path("out/own.txt")).ok());
    writeFile(page.path("ownpage.txt"), "OpenMeta_own.txt_ 0_ 0_ 0_ 0\r\nCloseMeta\r\n");
    EXPECT_EQ(draw.FromReport(page.path("ownpage.txt"), options).error, LeafError::ReplayRefused);
    // Replayed calls are journaled again, so reading this file would add lines to its own end
    // while it is being read.
    EXPECT_EQ(draw.FromReport(page.path("out/own.txt"), options).error, LeafError::ReplayRefused);
}

TEST(Replay, AHardLinkToAJournalIsRefusedAsTheJournalItself) {
    OpenPage page;
    QDir(page.dir.path()).mkdir(QStringLiteral("out"));
    ReplayOptions options;
    options.outputFolder = page.path("out");
    // With overwriting allowed, a refusal below cannot be put down to the page's file already
    // existing.
    options.overwrite = true;
    QByteArray journal = "OpenMeta_hl.emf_ 0_ 0_ 0_ 0\r\n";
    // 3000 lines of 31 bytes make 93,000. A reader taking the file in smaller blocks would still
    // be at work when the page was opened over it, and the rest of the journal would be lost.
    for (int i = 0; i < 3000; ++i) journal += "LBox_ 10_ 10_ 50_ 50_ 0_ 0_ 0\r\n";
    journal += "CloseMeta\r\n";
    writeFile(page.path("out/j.txt"), journal);
    const QByteArray readName = QFile::encodeName(page.path("out/j.txt"));
    // A hard link is a second name for the same file, and resolving paths does not reveal it: both
    // names are already final. The files themselves must be compared, for instance by device and
    // inode.
    ASSERT_EQ(::link(readName.constData(), QFile::encodeName(page.path("out/hl.emf")).constData()),
              0);

    Leafdraw draw(page.device);
    // The journal read, under another name in the output folder.
    EXPECT_EQ(draw.FromReport(page.path("out/j.txt"), options).error, LeafError::ReplayRefused);
    EXPECT_EQ(fileBytes(page.path("out/j.txt")), journal);
    // The journal this object writes, linked under the name of a page being replayed.
    ASSERT_TRUE(draw.WithReport(page.path("own.txt")).ok());
    // The link can be made only now, because WithReport has first to create the journal it points
    // to.
    ASSERT_EQ(::link(QFile::encodeName(page.path("own.txt")).constData(),
                     QFile::encodeName(page.path("out/own.emf")).constData()),
              0);
    writeFile(page.path("ownpage.txt"), "OpenMeta_own.emf_ 0_ 0_ 0_ 0\r\nCloseMeta\r\n");
    EXPECT_EQ(draw.FromReport(page.path("ownpage.txt"), options).error, LeafError::ReplayRefused);
    // The same file is refused as a journal to read too, even under its linked name.
    EXPECT_EQ(draw.FromReport(page.path("out/own.emf"), options).error, LeafError::ReplayRefused);
}

TEST(Replay, APageNameTheSystemWouldReadOtherwiseIsRefusedWithItsLine) {
    OpenPage page;
    QDir(page.dir.path()).mkdir(QStringLiteral("out"));
    ReplayOptions options;
    options.outputFolder = page.path("out");
    writeFile(page.path("out/keep.txt"), "keep");
    writeFile(page.path("outside.txt"), "outside");
    // A symbolic link inside the folder to a file outside it: writing to the name "link" would
    // change outside.txt.
    ASSERT_TRUE(QFile::link(page.path("outside.txt"), page.path("out/link")));
    // A NUL ends the name the system opens early: over a file, through a link, over the journal.
    const struct {
        const char* journal;
        // Given with an explicit length because a QByteArray built from a plain C string stops at
        // the first NUL: "keep.txt", the NUL and ".emf" are 8 + 1 + 4 = 13 bytes.
        QByteArray name;
        // The file that the shortened name would hit, or null if that is the journal itself or
        // there is none; the journal is compared in every case.
        const char* untouched;
    } cases[] = {
        {"keep.txt", QByteArray("keep.txt\0.emf", 13), "out/keep.txt"},
        {"link.txt", QByteArray("link\0.emf", 9), "outside.txt"},
        {"out/self.txt", QByteArray("self.txt\0.emf", 13), nullptr},
        {"bytes.txt", QByteArray("p\xff\xfe.emf"), nullptr}, // no name in the system's encoding
    };
    for (const auto& c : cases) {
        const QByteArray journal =
            "LineWidth_ 2\r\nOpenMeta_" + c.name + "_ 0_ 0_ 0_ 0\r\nCloseMeta\r\n";
        writeFile(page.path(c.journal), journal);
        const QByteArray before = c.untouched ? fileBytes(page.path(c.untouched)) : QByteArray();
        Leafdraw draw(page.device);
        const Outcome refused = draw.FromReport(page.path(c.journal), options);
        EXPECT_EQ(refused.error, LeafError::ReplayRefused) << c.journal;
        // Lines count from 1, and the LineWidth line in front makes OpenMeta the second. A report
        // that always named the first line would fail here.
        EXPECT_TRUE(refused.detail.startsWith(QStringLiteral("line 2:")))
            << refused.detail.toStdString();
        EXPECT_EQ(fileBytes(page.path(c.journal)), journal) << c.journal;
        if (c.untouched) {
            EXPECT_EQ(fileBytes(page.path(c.untouched)), before) << c.journal;
        }
    }
    // The three are keep.txt, link and self.txt, so no refused name left a new file behind. The
    // System filter also counts entries that are not regular files.
    EXPECT_EQ(QDir(page.path("out")).entryList(QDir::Files | QDir::System).size(), 3);
}

TEST(Replay, AFieldThatIsNoNumberStopsItAndThePageIsStillCompleted) {
    OpenPage page;
    QDir(page.dir.path()).mkdir(QStringLiteral("out"));
    ReplayOptions options;
    options.outputFolder = page.path("out");
    writeFile(page.path("bad.txt"), "OpenMeta_p.emf_ 0_ 0_ 0_ 0\r\n"
                                    "LBox_ 10_ 10_ 50_ 50_ 0_ 0_ 0\r\n"
                                    "LBox_ 10_ ten_ 50_ 50_ 0_ 0_ 0\r\n"
                                    "LBox_ 20_ 20_ 50_ 50_ 0_ 0_ 0\r\n");
    Leafdraw draw(page.device);
    RecordingCanvas canvas;
    LeafdrawAccess::drawAlsoOn(draw, &canvas);
    ASSERT_TRUE(draw.WithReport(page.path("own.txt")).ok());
    const Outcome stopped = draw.FromReport(page.path("bad.txt"), options);
    EXPECT_EQ(stopped.error, LeafError::ReplayFieldInvalid);
    EXPECT_TRUE(stopped.message().contains(QStringLiteral("line 3")));
    EXPECT_EQ(canvas.drawn().size(), 1u); // the line before it took effect
    EXPECT_FALSE(draw.isRecording());
    // The page is completed although the replay failed, so its file can still be played.
    EXPECT_TRUE(wholeMetafile(page.path("out/p.emf")));
    // The page's end closed this object's own journal too.
    EXPECT_TRUE(fileBytes(page.path("own.txt")).endsWith("CloseMeta\r\n"));
    // A number beyond the 32-bit range is no number either.
    writeFile(page.path("big.txt"), "LineWidth_ 3000000000\r\n");
    // The largest 32-bit signed value is 2147483647; 3000000000 must be refused rather than
    // wrapped to a negative width.
    EXPECT_EQ(draw.FromReport(page.path("big.txt"), options).error, LeafError::ReplayFieldInvalid);
}

TEST(Replay, ValuesConvertAndLinesOfTheWrongShapeArePassedOver) {
    OpenPage page;
    QDir(page.dir.path()).mkdir(QStringLiteral("out"));
    ReplayOptions options;
    options.outputFolder = page.path("out");
    // Passed over are closemeta in the wrong case, CloseMeta with a field too many, the blank line
    // and the LBox with two fields instead of seven. Had either of the first two closed the page,
    // the arc would come after its end. The TextBox line has an empty font name between two "_",
    // and the last line ends in a bare line feed.
    writeFile(page.path("j.txt"), "OpenMeta_p.emf_ 0_ 0_ 0_ 0\r\n"
                                  "closemeta\r\n"
                                  "CloseMeta_\r\n"
                                  "\r\n"
                                  "LBox_ 1_ 2\r\n"
                                  "LineWidth_ 3.5\r\n"
                                  "GradientFill_-1\r\n"
                                  "LArc_ 500_ 500_ 100_ 12.5_ .5_ 0_ 0_ 0\r\n"
                                  "TextBox_50% off_ 0_ 0_ 500_ 100_ 0_ 0__ 0_ 0_ 0\r\n"
                                  "LineColor_ 255\n");
    Leafdraw draw(page.device);
    RecordingCanvas canvas;
    LeafdrawAccess::drawAlsoOn(draw, &canvas);
    ASSERT_TRUE(draw.WithReport(page.path("again.txt")).ok());
    ASSERT_TRUE(draw.FromReport(page.path("j.txt"), options).ok());
    // Halves go to the even neighbour: 3.5 becomes 4 here, and 2.5 becomes 2 at the end of the
    // test, where rounding up would give 3.
    EXPECT_EQ(draw.LineWidth(), 4);
    EXPECT_TRUE(draw.GradientFill());
    EXPECT_EQ(draw.LineColor(), 255);
    EXPECT_FALSE(draw.isRecording()); // no CloseMeta line, the page is completed all the same

    // The arc keeps its fraction: its points are those of 12.5 and 0.5 degrees.
    OpenPage direct;
    direct.draw.L_Arc(500, 500, 100, 12.5f, .5f);
    const auto arcs = [](const RecordingCanvas& c) {
        // Picks out the shapes alone, so the line width and gradient set by the journal do not
        // count against the page drawn directly.
        std::vector<Shape> out;
        for (const auto& d : c.drawn())
            if (d.shape.kind == Shape::Kind::Arc) out.push_back(d.shape);
        return out;
    };
    EXPECT_EQ(arcs(canvas), arcs(direct.canvas));
    bool textRead = false;
    for (const auto& call : canvas.calls())
        textRead = textRead || call.text == QStringLiteral("50% off");
    EXPECT_TRUE(textRead); // a file written without escapes reads as it was
    // Replayed calls are journaled again, angles as they were.
    EXPECT_TRUE(fileBytes(page.path("again.txt")).contains("LArc_ 500_ 500_ 100_ 12.5_ .5_"));
    // The new journal holds the width as converted, not the 3.5 that was read.
    EXPECT_TRUE(fileBytes(page.path("again.txt")).contains("LineWidth_ 4\r\n"));

    writeFile(page.path("half.txt"), "LineWidth_ 2.5\r\n");
    ASSERT_TRUE(draw.FromReport(page.path("half.txt"), options).ok());
    EXPECT_EQ(draw.LineWidth(), 2);
}

TEST(Replay, APageCanBeDrawnFromItsJournalOntoAPainterWithoutAFile) {
    OpenPage page;
    writeFile(page.path("j.txt"), "OpenMeta_p.emf_ 0_ 0_ 1000_ 1000\r\n"
                                  "FBox_ 0_ 0_ 100_ 100_ 255\r\n"
                                  "CloseMeta\r\n");
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the drawing object first and then the painter, so painting is
        // finished before the pixels are read.
        QPainter painter(&image);
        ReplayOptions options;
        options.painter = &painter;
        Leafdraw draw(page.device);
        ASSERT_TRUE(draw.FromReport(page.path("j.txt"), options).ok());
    }
    // The box of 100 tenths of a millimetre fills the 10 mm page, and 255 is red. The page is not
    // stretched to the image: (280, 280) lies beyond it and keeps the white background.
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(280, 280), QColor(Qt::white));
    EXPECT_EQ(QDir(page.dir.path()).entryList(QDir::Files).size(), 2); // the fixture's page and j
}

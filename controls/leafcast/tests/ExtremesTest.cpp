// Calls at the ends of the 32-bit range: nothing wraps round, and what lies off the page is not
// drawn onto it.
#include "EmfCanvas.h"
#include "EmfPlayer.h"
#include "PageFixture.h"

#include <QImage>
#include <algorithm>
#include <climits>

using namespace leafcast;

namespace {

// Every drawing call, its numbers taken in turn from `next` (a picture file for the pictures).
template <typename Next>
void drawEveryCall(Leafdraw& d, Next n, const QString& picture, const QString& bitmap) {
    // Results are dropped on purpose: with such numbers a call may refuse or draw, and either will
    // do here. C++ leaves the order in which arguments are evaluated open, so which parameter gets
    // which value can differ between compilers.
    d.L_Circle(n(), n(), n(), n(), n(), n());
    d.F_Circle(n(), n(), n(), n());
    d.LF_Circle(n(), n(), n(), n(), n(), n(), n());
    d.L_Ellipse(n(), n(), n(), n(), n(), n(), n(), n());
    d.F_Ellipse(n(), n(), n(), n(), n(), n());
    d.LF_Ellipse(n(), n(), n(), n(), n(), n(), n(), n(), n());
    // A float cannot hold INT32_MAX exactly: it becomes 2147483648, one past the largest int32_t,
    // so the angles also test any conversion back to an integer.
    d.L_Arc(n(), n(), n(), float(n()), float(n()), n(), n(), n());
    d.L_Chord(n(), n(), n(), float(n()), float(n()), n(), n(), n());
    d.LF_Chord(n(), n(), n(), float(n()), float(n()), n(), n(), n(), n());
    d.F_Chord(n(), n(), n(), float(n()), float(n()), n());
    d.L_Pie(n(), n(), n(), float(n()), float(n()), n(), n(), n());
    d.LF_Pie(n(), n(), n(), float(n()), float(n()), n(), n(), n(), n());
    d.F_Pie(n(), n(), n(), float(n()), float(n()), n());
    d.LF_Box(n(), n(), n(), n(), n(), n(), n(), n());
    d.F_Box(n(), n(), n(), n(), n());
    d.L_Box(n(), n(), n(), n(), n(), n(), n());
    d.L_RoundBox(n(), n(), n(), n(), n(), n(), n(), n(), n());
    d.F_RoundBox(n(), n(), n(), n(), n(), n(), n());
    d.LF_RoundBox(n(), n(), n(), n(), n(), n(), n(), n(), n(), n());
    d.F_Rectangle(n(), n(), n(), n(), float(n()), n());
    d.LF_Rectangle(n(), n(), n(), n(), float(n()), n(), n(), n(), n());
    d.L_Rectangle(n(), n(), n(), n(), float(n()), n(), n(), n());
    d.L_DecoBox(n(), n(), n(), n(), QStringLiteral("1111"), QStringLiteral("1234"), n(), n());
    d.LF_DecoBox(n(), n(), n(), n(), QStringLiteral("1111"), QStringLiteral("1234"), n(), n());
    d.F_DecoBox(n(), n(), n(), n(), QStringLiteral("1111"), QStringLiteral("1234"), n(), n());
    d.L_Polygon(n(), n(), 5, n(), float(n()), n(), n(), n());
    d.F_Polygon(n(), n(), 5, n(), float(n()), n());
    d.LF_Polygon(n(), n(), 5, n(), float(n()), n(), n(), n(), n());
    d.L_Star(n(), n(), 5, n(), n(), float(n()), n(), n(), n());
    d.LF_Star(n(), n(), 5, n(), n(), float(n()), n(), n(), n(), n());
    d.F_Star(n(), n(), 5, n(), n(), float(n()), n());
    d.L_Line(n(), n(), n(), n(), n(), n(), n());
    d.Vector(n(), n(), n(), float(n()), n(), n(), n());
    d.L_Grid(n(), n(), n(), n(), n(), n(), n(), n(), n());
    d.Table(n(), n(), n(), n(), n(), n(), n(), n(), n(), n());
    d.SetText(QStringLiteral("x"), n(), n(), n(), 10);
    // The cast keeps the low 16 bits, so INT32_MAX arrives as -1 and INT32_MIN as 0.
    d.TextBox(QStringLiteral("x y"), n(), n(), n(), n(), n(), 10, {}, n(), int16_t(n()), 1);
    d.Emf(picture, n(), n(), 1);
    d.Bitmap(bitmap, n(), n(), 1);
    d.Emf(picture, n(), n(), n());
}

// The pictures the calls take, in the page's folder.
struct ExtremePage : OpenPage {
    // Checks here are EXPECT and not ASSERT, because a fatal assertion returns from its function
    // and cannot stand in a constructor.
    ExtremePage() {
        QString error;
        auto emf = EmfCanvas::create(
            path("p.emf"), MetafilePage{{0, 0, 5000, 2500}, 600, 600, 4961, 7016, 210, 297},
            &error);
        // This fills the picture's frame: 5000 by 2500 hundredths of a millimetre at 600 dots an
        // inch is 1181 by 591 pixels.
        emf->draw(Shape::rectangle({0, 0, 1181, 591}));
        EXPECT_TRUE(emf->finish(&error));
        QImage bitmap(8, 8, QImage::Format_RGB32);
        bitmap.fill(Qt::red);
        EXPECT_TRUE(bitmap.save(path("b.png")));
    }
    // Whether anything drawn since `from` reaches into the page's first `extent` pixels.
    bool drawsOnPage(size_t from, int32_t extent) const {
        // The smaller edge decides, so boxes with swapped edges are judged alike. There is no
        // lower bound: INT32_MAX + 100 wrapped round would be -2147483549, which counts as
        // reaching the page and so gets caught.
        auto reaches = [extent](int32_t a, int32_t b) { return std::min(a, b) <= extent; };
        for (size_t i = from; i < canvas.calls().size(); ++i) {
            const RecordingCanvas::Call& c = canvas.calls()[i];
            using Kind = RecordingCanvas::Call::Kind;
            // Stays false for kinds of call other than images, text and shapes. Shapes without
            // points are judged by their box, the others by having one point within the extent on
            // both axes.
            bool onPage = false;
            if (c.kind == Kind::Image)
                onPage = reaches(c.target.left, c.target.right) &&
                         reaches(c.target.top, c.target.bottom);
            else if (c.kind == Kind::Text)
                onPage = c.origin.x <= extent && c.origin.y <= extent;
            else if (c.kind == Kind::Draw && c.shape.points.empty())
                onPage = reaches(c.shape.box.left, c.shape.box.right) &&
                         reaches(c.shape.box.top, c.shape.box.bottom);
            else if (c.kind == Kind::Draw)
                for (const Point& p : c.shape.points)
                    onPage = onPage || (p.x <= extent && p.y <= extent);
            if (onPage) return true;
        }
        return false;
    }
};

} // namespace

TEST(Extremes, APictureFarOffThePageStaysOffIt) {
    ExtremePage page;
    // Taken after the fixture is built, so that only calls made by this test are judged.
    const size_t from = page.canvas.calls().size();
    EXPECT_TRUE(page.draw.Emf(page.path("p.emf"), INT32_MAX, INT32_MAX).ok());
    EXPECT_TRUE(page.draw.Bitmap(page.path("b.png"), INT32_MAX, INT32_MAX).ok());
    // The origin itself is in range here, but adding anything above 100 to it is not.
    EXPECT_TRUE(page.draw.Emf(page.path("p.emf"), INT32_MAX - 100, INT32_MAX - 100, -1).ok());
    // Lines of text below the last one the range holds stay there too.
    EXPECT_TRUE(
        page.draw
            .TextBox(QStringLiteral("one two three four"), 0, INT32_MAX - 10, 100, INT32_MAX, 0, 10)
            .ok());
    // Without this the next check would pass on an empty recording, as drawsOnPage is false when
    // nothing was added.
    EXPECT_GT(page.canvas.calls().size(), from);
    EXPECT_FALSE(page.drawsOnPage(from, 20000));
}

TEST(Extremes, EveryCallAtTheEndsOfTheRangeKeepsToItsArithmetic) {
    // Seen by the sanitizer build: every sum is worked out without overflow, every conversion
    // within its type. The ends come in a different order to each round.
    const std::vector<int32_t> values{INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1, 0, 1, -1};
    // One round for each value: the start moves on by one, so a given draw from the list meets all
    // seven values over the seven rounds. Keep the two counts equal when adding a value.
    for (int round = 0; round < 7; ++round) {
        size_t at = size_t(round);
        // Captures the position by reference, so the copy passed to drawEveryCall advances the
        // same counter and the OpenMeta call below carries on from there.
        const auto next = [&] { return values[at++ % values.size()]; };
        ExtremePage page;
        // With the gradient off, outlined shapes would skip the gradient's step and colour
        // arithmetic.
        page.draw.setGradientFill(true);
        drawEveryCall(page.draw, next, page.path("p.emf"), page.path("b.png"));
        // Must come before the file is read back, since closing is what completes it.
        EXPECT_TRUE(page.draw.CloseMeta().ok());
        RecordingCanvas played; // the page's file holds records a reader takes
        EXPECT_TRUE(playMetafile(fileBytes(page.path("page.emf")), played)) << round;
        Leafdraw frame(page.device);
        // A frame with such edges may be refused, which is no failure; once opened, though, it
        // must take an ordinary box and close properly.
        if (frame.OpenMeta(page.path("q.emf"), next(), next(), next(), next()).ok()) {
            frame.L_Box(0, 0, 100, 100);
            EXPECT_TRUE(frame.CloseMeta().ok());
        }
    }
}

// Text in a box without blanks to break at: Chinese lines break between ideographs as Chinese
// typesetting allows, a word wider than the box is broken, and nothing is drawn outside the box.
#include "EmfPlayer.h"
#include "PageFixture.h"
#include "PainterCanvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

using namespace leafcast;

namespace {

using Call = RecordingCanvas::Call;

// The box 100,100,800,600 on the 600 dots-an-inch page, in pixels.
constexpr Rect Box{236, 236, 1890, 1417};

// texts and origins run in parallel: index i in both is the same drawn line. height is taken from
// the last line and stays 0 when no text was drawn.
struct BoxLines {
    QStringList texts;
    std::vector<Point> origins;
    bool clippedToBox = true; // every line drawn with the box as the clip in force
    int32_t height = 0;
};

// Draws on a fresh page and replays its recorded calls in order, carrying the clip along, so each
// text call is judged by the clip in force at that moment. A size of 0 leaves the choice to the
// page.
BoxLines drawInBox(const QString& text, int32_t fs = 0) {
    OpenPage page;
    const size_t from = page.canvas.calls().size();
    EXPECT_TRUE(page.draw.TextBox(text, 100, 100, 800, 600, 0, fs).ok());
    BoxLines out;
    std::optional<Shape> clip;
    for (size_t i = from; i < page.canvas.calls().size(); ++i) {
        const Call& call = page.canvas.calls()[i];
        if (call.kind == Call::Kind::ClipTo) clip = call.shape;
        if (call.kind == Call::Kind::ClearClip) clip.reset();
        if (call.kind != Call::Kind::Text) continue;
        out.texts << call.text;
        out.origins.push_back(call.origin);
        out.height = call.style.height;
        // A line drawn with no clip at all clears the flag too, not just one drawn under a
        // different clip.
        if (!(clip && *clip == Shape::rectangle(Box))) out.clippedToBox = false;
    }
    EXPECT_FALSE(clip) << "the clip of the text is left in force";
    return out;
}

// Measures with the pixel height the lines were drawn at. QFont ignores a pixel size of 0, so at
// least one line must have been drawn.
double advance(const BoxLines& lines, const QString& text) {
    QFont font(QStringLiteral("Nimbus Sans"));
    font.setPixelSize(lines.height);
    return QFontMetricsF(font).horizontalAdvance(text);
}

// No blanks or punctuation, and one UTF-16 unit per character, so that size() and an index count
// whole ideographs.
const QString Ideographs =
    QStringLiteral("基桩静载试验数据记录表荷载等级位移沉降观测时间读数计算结果"
                   "报告打印预览完成");

} // namespace

TEST(TextWrap, ChineseWithoutBlanksBreaksBetweenIdeographsWithinTheBox) {
    ASSERT_EQ(Ideographs.size(), 37);
    const BoxLines lines = drawInBox(Ideographs);
    ASSERT_GT(lines.texts.size(), 1) << lines.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines.texts.join(QString()), Ideographs);
    for (qsizetype i = 0; i < lines.texts.size(); ++i) {
        const Point origin = lines.origins[size_t(i)];
        EXPECT_EQ(origin.x, Box.left);
        EXPECT_GE(origin.y, Box.top);
        EXPECT_LT(origin.y, Box.bottom);
        // The box is 1890 - 236 = 1654 pixels wide; the extra pixel allows for fractional
        // advances.
        EXPECT_LE(advance(lines, lines.texts[i]), Box.right - Box.left + 1) << i;
    }
}

TEST(TextWrap, NoLineStartsWithAClosingMarkNorEndsWithAnOpeningOne) {
    // Marks moved through every place of the text, so that some fall where a line would end.
    const QString closing = QStringLiteral("。，、」）》！？");
    const QString opening = QStringLiteral("「（《");
    // The first shift ideographs carry no marks, which moves all that follows: a shift of 5 drops
    // the marks after i = 3 and i = 4, so the rest sits two places earlier.
    for (int shift = 0; shift < 24; ++shift) {
        QString text = Ideographs.left(shift);
        for (qsizetype i = shift; i < Ideographs.size(); ++i) {
            text += Ideographs[i];
            // The closing mark goes in before the opening one. At i = 24 both are due and give 。「,
            // a pair that may be split between lines. The text begins and ends with an ideograph
            // (i = 36 adds no mark), so its own ends cannot break the rule.
            if (i % 5 == 4) text += closing[i % closing.size()];
            if (i % 7 == 3) text += opening[i % opening.size()];
        }
        // With shift 0, 37 ideographs and 12 marks make 49 characters, doubled to 98.
        text += text; // long enough for several lines
        const BoxLines lines = drawInBox(text);
        ASSERT_GT(lines.texts.size(), 1);
        EXPECT_EQ(lines.texts.join(QString()), text);
        for (const QString& line : lines.texts) {
            EXPECT_FALSE(closing.contains(line.front())) << shift << " " << line.toStdString();
            EXPECT_FALSE(opening.contains(line.back())) << shift << " " << line.toStdString();
            EXPECT_LE(advance(lines, line), Box.right - Box.left + 1) << line.toStdString();
        }
    }
}

TEST(TextWrap, AWordWiderThanTheBoxIsBrokenAndNothingPassesTheBox) {
    const struct {
        const char* what;
        QString text;
        bool fits; // all of it has room in the box
    } cases[] = {
        {"one long word", QString(60, QLatin1Char('W')), true},
        {"a long word among short ones",
         QStringLiteral("load ") + QString(50, QLatin1Char('8')) + QStringLiteral(" kN test"),
         true},
        {"more lines than the box holds", QString(400, QChar(0x8F7D)), false}, // 载
    };
    for (const auto& c : cases) {
        const BoxLines lines = drawInBox(c.text, 14);
        // Without a line the loop below would check nothing, and an empty joined text would pass
        // as the start of any text.
        ASSERT_FALSE(lines.texts.isEmpty()) << c.what;
        // The line cut by the box's bottom is drawn with the box as its clip.
        if (!c.fits) {
            EXPECT_TRUE(lines.clippedToBox) << c.what;
        }
        QString joined;
        for (qsizetype i = 0; i < lines.texts.size(); ++i) {
            EXPECT_LE(advance(lines, lines.texts[i]), Box.right - Box.left + 1)
                << c.what << " " << lines.texts[i].toStdString();
            EXPECT_LT(lines.origins[size_t(i)].y, Box.bottom) << c.what;
            joined += lines.texts[i];
        }
        // A blank at a line break need not be drawn, so both sides are compared without blanks.
        QString unbroken = c.text;
        unbroken.remove(QLatin1Char(' '));
        joined.remove(QLatin1Char(' '));
        // Text that is too long must show its beginning, unbroken and in order, and leave out some
        // of its end.
        if (c.fits)
            EXPECT_EQ(joined, unbroken) << c.what;
        else
            EXPECT_TRUE(unbroken.startsWith(joined) && joined.size() < unbroken.size()) << c.what;
    }
}

TEST(TextWrap, TheWrittenPageShowsTheTextInsideItsBoxAlone) {
    // At 100 dots an inch the box 100,100,800,600 is the pixels 39,39 to 315,236.
    OpenPage page(100, 100);
    ASSERT_TRUE(page.draw
                    .TextBox(QString(400, QChar(0x8F7D)) + QString(60, QLatin1Char('W')), 100, 100,
                             800, 600, 0, 14)
                    .ok());
    // The metafile is closed before its bytes are read back below.
    ASSERT_TRUE(page.draw.CloseMeta().ok());
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are examined.
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        QString error;
        ASSERT_TRUE(playMetafile(fileBytes(page.path("page.emf")), canvas, &error))
            << error.toStdString();
    }
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
            // One pixel of tolerance on each side of the box. Columns 317 to 399 and rows 238 to
            // 399 remain to catch text that runs over.
            const bool inBox = x >= 38 && x <= 316 && y >= 38 && y <= 237;
            (inBox ? inside : outside) += 1;
        }
    // Keeps a blank page from passing the check on the outside.
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(outside, 0);
}

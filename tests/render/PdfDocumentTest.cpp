// The program's PDF writer read back with poppler: numbers as the content writes them, glyphs
// that read back as drawn whatever their codes (the string delimiters and escape among them) and
// stand where they were placed, pictures stored once with their transparency, pens and fills.
#include "render/PdfDocument.h"
#include "render/Fonts.h"
#include "render/PainterSurface.h"
#include "render/ShapedTexts.h"
#include "support/GuiTestApp.h"
#include "support/PdfText.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double TwipsPerPoint = 20;
const QSizeF A4Points(595.3, 841.9);

bool written(PdfDocument& pdf, const QString& path) {
    const std::optional<QByteArray> bytes = pdf.finish();
    QFile f(path);
    return bytes && f.open(QIODevice::WriteOnly) && f.write(*bytes) == bytes->size();
}

// The page rendered by poppler at `dpi`.
QImage rendered(const QString& pdf, int dpi) {
    QProcess p;
    const QString stem = pdf + u"-page"_s;
    p.start(u"pdftoppm"_s, {u"-r"_s, QString::number(dpi), u"-png"_s, u"-singlefile"_s, pdf, stem});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QImage(stem + u".png"_s);
}

// What poppler says about the file on its error stream (nothing for a sound file).
QString complaints(const QString& pdf) {
    QProcess p;
    p.start(u"pdfinfo"_s, {pdf});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardError()) + (p.exitCode() ? u"exit"_s : QString());
}

struct Word {
    QString text;
    double xMin, yMin;
};

// The words of the file with the left and top of their boxes, in points.
std::vector<Word> words(const QString& pdf) {
    QProcess p;
    p.start(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(
        uR"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="[-0-9.]+" yMax="[-0-9.]+">([^<]*)</word>)re"_s);
    std::vector<Word> found;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        found.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return found;
}

} // namespace

TEST(PdfNumbers, AreWrittenToThreeDecimalsWithoutTrailingZeros) {
    const std::pair<double, const char*> cases[] = {{0, "0"},
                                                    {1440, "1440"},
                                                    {-1440, "-1440"},
                                                    {0.05, "0.05"},
                                                    {12.3456, "12.346"},
                                                    {-0.4, "-0.4"},
                                                    {0.0004, "0"},
                                                    {-0.0004, "0"},
                                                    {2.9999, "3"},
                                                    {841.89, "841.89"},
                                                    {1e20, "0"},
                                                    {std::nan(""), "0"},
                                                    {123456789.125, "123456789.125"}};
    for (const auto& [value, text] : cases) {
        std::string out;
        appendPdfNumber(out, value);
        EXPECT_EQ(out, text) << value;
    }
}

TEST(PdfDocument, GlyphsReadBackAsDrawnWhateverTheirCodes) {
    guiTestApp();
    // More than a hundred glyphs of one face, so that the file's codes take the values of the
    // string delimiters, the escape and a carriage return; Chinese and Latin faces alike.
    QString latin;
    for (char16_t c = u'!'; c <= u'~'; ++c) latin.append(QChar(c));
    const QString chinese = u"试桩编号荷载沉降位移曲线静载试验检测报告日期工程名称单位结构"_s;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"codes.pdf"_s);
    PdfDocument pdf(u"VRT"_s);
    PageSurface& page = pdf.beginPage(A4Points, TwipsPerPoint);
    useSearchableFaces(); // as the reports draw: the installed face names some glyphs wrongly
    QFont font(u"宋体"_s);
    font.setPixelSize(200);
    const QList<QString> lines{latin.left(47), latin.mid(47), chinese};
    for (int i = 0; i < lines.size(); ++i)
        page.text(QPointF(1440, 1440 + 600 * i), 0, lines[i], font, Qt::black);
    ASSERT_TRUE(written(pdf, path));
    EXPECT_EQ(complaints(path), QString());
    const QString text =
        pdftext::pdfText(path, {.layout = false}).remove(QRegularExpression(u"\\s"_s));
    EXPECT_EQ(text, latin + chinese);
}

TEST(PdfDocument, GlyphsStandWhereTheyWerePlaced) {
    guiTestApp();
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(240);
    ShapedTexts shaper(font);
    const ShapedText& shaped = shaper.shape(u"Wall"_s);
    ASSERT_FALSE(shaped.runs.empty());
    const PlacedGlyphs& run = shaped.runs.front();
    // The word drawn at its natural places, then spread out glyph by glyph, then on a second
    // line further left than the first: every glyph starts where it was put.
    struct Placed {
        QPointF origin;
        double spread;
    };
    const Placed placed[] = {{{1440, 2000}, 0}, {{4000, 2000}, 37.5}, {{2000, 3000}, -11.25}};
    QTemporaryDir dir;
    const QString path = dir.filePath(u"places.pdf"_s);
    PdfDocument pdf(u"VRT"_s);
    PageSurface& page = pdf.beginPage(A4Points, TwipsPerPoint);
    QList<quint32> glyphs;
    QList<QPointF> positions;
    for (const Placed& p : placed)
        for (qsizetype i = 0; i < run.glyphs.size(); ++i) {
            glyphs.append(run.glyphs[i]);
            positions.append(run.positions[i] + p.origin + QPointF(p.spread * double(i), 0));
        }
    page.glyphs(run.font, glyphs, positions, Qt::black);
    ASSERT_TRUE(written(pdf, path));
    const std::vector<Word> found = words(path);
    // pdftotext splits a word whose glyphs stand apart: each glyph's left edge is checked
    // against the word it begins.
    std::vector<double> lefts;
    for (const Placed& p : placed)
        for (qsizetype i = 0; i < run.glyphs.size(); ++i)
            lefts.push_back((run.positions[i].x() + p.origin.x() + p.spread * double(i)) /
                            TwipsPerPoint);
    ASSERT_FALSE(found.empty());
    QString all;
    for (const Word& w : found) {
        all += w.text;
        const auto near = std::find_if(lefts.begin(), lefts.end(),
                                       [&](double x) { return std::fabs(x - w.xMin) < 0.05; });
        EXPECT_NE(near, lefts.end()) << w.text.toStdString() << " at " << w.xMin;
    }
    EXPECT_EQ(all, u"WallWallWall"_s);
}

TEST(PdfDocument, PicturesAreStoredOnceWithTheirTransparency) {
    guiTestApp();
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) picture.setPixelColor(x, y, Qt::red);
    QTemporaryDir dir;
    const QString signature = dir.filePath(u"signature.png"_s);
    ASSERT_TRUE(picture.save(signature));
    const QString path = dir.filePath(u"pictures.pdf"_s);
    PdfDocument pdf(u"VRT"_s);
    for (int i = 0; i < 2; ++i) {
        PageSurface& page = pdf.beginPage(A4Points, TwipsPerPoint);
        page.setPen({Qt::blue, 200, PenStyle::Solid}); // under the picture's clear half
        page.strokeLines({QLineF(4400, 2880, 7000, 2880)});
        page.image(QRectF(1440, 1440, 1440 * 4, 1440 * 2), signature);
        page.image(QRectF(0, 0, 1440, 1440), dir.filePath(u"none.png"_s)); // no such file
    }
    ASSERT_TRUE(written(pdf, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("/Subtype /Image"), 2); // the picture and its mask, once
    const QImage page = rendered(path, 72);
    ASSERT_FALSE(page.isNull());
    // At 72 dpi a point is a pixel: the picture spans 72..360 by 72..216.
    EXPECT_EQ(page.pixelColor(100, 144), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(300, 144), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(300, 100), QColor(Qt::white));
    EXPECT_EQ(complaints(path), QString());
}

TEST(PdfDocument, PensAndFillsAreDrawnAsSet) {
    guiTestApp();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"pens.pdf"_s);
    PdfDocument pdf(u"VRT"_s);
    PageSurface& page = pdf.beginPage(A4Points, TwipsPerPoint);
    page.setPen({Qt::blue, 40, PenStyle::Solid});
    page.strokeLines({QLineF(1440, 1440, 7200, 1440)});
    page.setPen({Qt::black, 40, PenStyle::Dash});
    page.strokeLines({QLineF(1440, 2880, 7200, 2880)});
    page.setPen({Qt::black, 20, PenStyle::Solid});
    page.circles({{QPointF(4000, 6000), 600}}, Qt::green);
    ASSERT_TRUE(written(pdf, path));
    const QImage image = rendered(path, 72);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(200, 72), QColor(Qt::blue));
    // The dashes: four widths of ink, two of paper (a width is 2 pt here).
    int ink = 0, paper = 0;
    for (int x = 80; x < 350; ++x) (image.pixelColor(x, 144).lightness() < 128 ? ink : paper)++;
    EXPECT_GT(ink, paper);
    EXPECT_GT(paper, 20);
    EXPECT_EQ(image.pixelColor(200, 300), QColor(Qt::green)); // the circle's fill
    EXPECT_LT(image.pixelColor(200, 270).lightness(), 100);   // its outline at the top
}

TEST(PdfDocument, ATextStandsWhereAPainterPutsIt) {
    guiTestApp();
    installFontSubstitutions();
    // A chart text of Latin letters and Chinese from a fallback face, whose layout line is taller
    // than the font's own: drawn on a PDF page and by QPainter, the ink lies in the same place.
    QFont font(u"Tahoma"_s);
    font.setPixelSize(40);
    const QString text = u"Q-s 曲线"_s;
    const QPointF topLeft(100, 100);
    const double ascent = QFontMetricsF(font).ascent();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"text.pdf"_s);
    PdfDocument pdf(u"VRT"_s);
    pdf.beginPage(QSizeF(400, 300), 1).text(topLeft, ascent, text, font, Qt::black);
    ASSERT_TRUE(written(pdf, path));
    const QImage printed = rendered(path, 72);
    QImage painted(400, 300, QImage::Format_RGB32);
    painted.fill(Qt::white);
    {
        QPainter painter(&painted);
        PainterSurface surface(painter);
        surface.text(topLeft, ascent, text, font, Qt::black);
    }
    const auto inkBox = [](const QImage& image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
        return box;
    };
    const QRect a = inkBox(printed), b = inkBox(painted);
    ASSERT_FALSE(a.isEmpty());
    EXPECT_LE(std::abs(a.top() - b.top()), 1);
    EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1);
    EXPECT_LE(std::abs(a.left() - b.left()), 1);
    EXPECT_LE(std::abs(a.right() - b.right()), 1);
}

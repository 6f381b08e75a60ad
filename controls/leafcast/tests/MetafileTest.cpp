// The enhanced metafile a page is written to: its header, and its records read back give the
// very calls the page drew.
#include "DrawingTools.h"
#include "EmfCanvas.h"
#include "EmfPlayer.h"
#include "RecordingCanvas.h"
#include "leafcast/Leafdraw.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <uemf.h>

using namespace leafcast;

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The types of the records, in order.
std::vector<uint32_t> recordTypes(const QByteArray& bytes) {
    std::vector<uint32_t> types;
    for (qsizetype at = 0; at + 8 <= bytes.size();) {
        const auto* emr = reinterpret_cast<const U_EMR*>(bytes.constData() + at);
        types.push_back(emr->iType);
        at += emr->nSize ? emr->nSize : bytes.size();
    }
    return types;
}

// Where the first record of `type` starts; -1 when there is none.
qsizetype recordOffset(const QByteArray& bytes, uint32_t type) {
    for (qsizetype at = 0; at + 8 <= bytes.size();) {
        const auto* emr = reinterpret_cast<const U_EMR*>(bytes.constData() + at);
        if (emr->iType == type) return at;
        if (emr->nSize == 0) break;
        at += emr->nSize;
    }
    return -1;
}

// A page of every kind of call the canvas takes, through the drawing rules where they apply.
void drawSamplePage(Canvas& canvas) {
    DrawingState state;
    state.GradientFill = true;
    state.GradientType = GR_HorMid;
    state.BeginColor = 0x0000FF;
    state.FillStyle = FT_Cros;
    DrawingTools tools(canvas, state, PixelScale{600, 600});
    tools.outlineShape(Shape::roundRect({100, 100, 900, 500}, 80, 60), {40, 40, 380, 210},
                       {3, 0x008000, 0}, true);
    tools.fillShape(Shape::ellipse({1000, 100, 1500, 600}), 0xFF0000);
    tools.outlineAndFillShape(Shape::polygon({{100, 700}, {600, 700}, {350, 1100}, {100, 700}}), {},
                              0);
    tools.outlineShape(
        Shape::arc(Shape::Kind::Pie, {1000, 700, 1400, 1100}, {1400, 900}, {1200, 700}), {},
        {2, 0, LT_Dash}, false);
    // Points beyond 16 bits take the 32-bit records.
    tools.outlineShape(Shape::polyline({{0, 0}, {40000, 1200}}), {}, {}, false);
    // Curves, open and as a filled area, and a clip of the canvas's own.
    const std::vector<Point> curve{{100, 1600}, {300, 1500}, {500, 1700}, {700, 1600},
                                   {600, 1800}, {200, 1800}, {100, 1600}};
    tools.outlineShape(Shape::bezier(curve, false), {}, {}, false);
    canvas.clipTo(Shape::ellipse({800, 1500, 1200, 1900}));
    tools.outlineAndFillShape(Shape::bezier(curve, true), {}, 0);
    canvas.clipTo(Shape::bezier(curve, true));
    tools.fillShape(Shape::rectangle({100, 1500, 700, 1800}), 0xFF);
    canvas.clearClip();
    canvas.text({200, 1300}, QStringLiteral("Load test 载荷"),
                TextStyle{QStringLiteral("DejaVu Sans"), 60, 700, 0, false, true, 0x0000FF});
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    picture.setPixelColor(2, 1, QColor(200, 100, 50));
    canvas.image({1600, 1300, 1900, 1500}, picture);
}

} // namespace

TEST(Metafile, HeaderCarriesTheFrameAndTheReferenceDevice) {
    QTemporaryDir dir;
    auto device = std::make_shared<VirtualReferenceDevice>();
    Leafdraw draw(device);
    const QString path = dir.filePath("page.emf");
    ASSERT_TRUE(draw.OpenMeta(path, 1000, 2000, 19000, 27000).ok());
    ASSERT_TRUE(draw.CloseMeta().ok());
    const QByteArray bytes = contents(path);
    const std::optional<MetafilePage> page = metafileHeader(bytes);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->frame, (Rect{1000, 2000, 19000, 27000}));
    EXPECT_EQ(page->deviceWidth, 4961); // A4 at 600 dots an inch
    EXPECT_EQ(page->deviceHeight, 7016);
    EXPECT_EQ(page->deviceWidthMm, 210);
    EXPECT_EQ(page->deviceHeightMm, 297);
    EXPECT_EQ(page->dotsPerInchX, 600);
    // One unit a pixel, transparent backgrounds, and the end.
    EXPECT_EQ(recordTypes(bytes),
              (std::vector<uint32_t>{U_EMR_HEADER, U_EMR_SETMAPMODE, U_EMR_SETBKMODE, U_EMR_EOF}));
    const auto* header = reinterpret_cast<const U_EMRHEADER*>(bytes.constData());
    EXPECT_EQ(header->nBytes, uint32_t(bytes.size()));
    EXPECT_EQ(header->nRecords, 4u);

    // A landscape frame turns the device before the file is made: its page is landscape too.
    ASSERT_TRUE(draw.OpenMeta(path, 0, 0, 29700, 21000).ok());
    ASSERT_TRUE(draw.CloseMeta().ok());
    const std::optional<MetafilePage> turned = metafileHeader(contents(path));
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->deviceWidth, 7016);
    EXPECT_EQ(turned->deviceHeight, 4961);
    EXPECT_EQ(turned->deviceWidthMm, 297);
}

TEST(Metafile, ReadBackGivesTheCallsThePageDrew) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sample.emf");
    RecordingCanvas direct;
    drawSamplePage(direct);
    {
        QString error;
        std::unique_ptr<EmfCanvas> emf = EmfCanvas::create(
            path, MetafilePage{{0, 0, 21000, 29700}, 600, 600, 4961, 7016, 210, 297}, &error);
        ASSERT_TRUE(emf) << error.toStdString();
        drawSamplePage(*emf);
        ASSERT_TRUE(emf->finish(&error)) << error.toStdString();
    }
    const QByteArray bytes = contents(path);
    RecordingCanvas read;
    QString error;
    ASSERT_TRUE(playMetafile(bytes, read, &error)) << error.toStdString();

    ASSERT_EQ(read.drawn().size(), direct.drawn().size());
    for (size_t i = 0; i < direct.drawn().size(); ++i) {
        const auto& a = direct.drawn()[i];
        const auto& b = read.drawn()[i];
        EXPECT_EQ(b.shape, a.shape) << i;
        EXPECT_EQ(b.pen, a.pen) << i;
        EXPECT_EQ(b.brush, a.brush) << i;
        EXPECT_EQ(b.clip, a.clip) << i;
    }
    auto callsOf = [](const RecordingCanvas& c, RecordingCanvas::Call::Kind kind) {
        std::vector<RecordingCanvas::Call> out;
        for (const auto& call : c.calls())
            if (call.kind == kind) out.push_back(call);
        return out;
    };
    EXPECT_EQ(callsOf(read, RecordingCanvas::Call::Kind::Text),
              callsOf(direct, RecordingCanvas::Call::Kind::Text));
    EXPECT_EQ(callsOf(read, RecordingCanvas::Call::Kind::Image),
              callsOf(direct, RecordingCanvas::Call::Kind::Image));

    // The record kinds a reader meets, the gradient's 16-bit lines and the long line's 32-bit.
    const std::vector<uint32_t> types = recordTypes(bytes);
    for (uint32_t type :
         {U_EMR_ROUNDRECT, U_EMR_ELLIPSE, U_EMR_POLYGON16, U_EMR_PIE, U_EMR_POLYLINE16,
          U_EMR_POLYLINE, U_EMR_SELECTCLIPPATH, U_EMR_RESTOREDC, U_EMR_EXTTEXTOUTW,
          U_EMR_STRETCHDIBITS, U_EMR_POLYBEZIER16, U_EMR_STROKEANDFILLPATH})
        EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << type;
    // Every pen and brush made is deleted again: the page leaves no object behind.
    const auto made = std::count_if(types.begin(), types.end(), [](uint32_t t) {
        return t == U_EMR_CREATEPEN || t == U_EMR_CREATEBRUSHINDIRECT ||
               t == U_EMR_EXTCREATEFONTINDIRECTW;
    });
    const auto deleted = std::count(types.begin(), types.end(), uint32_t(U_EMR_DELETEOBJECT));
    EXPECT_EQ(made, deleted);
}

TEST(Metafile, APageCutShortIsNoWholeMetafile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.emf");
    {
        std::unique_ptr<EmfCanvas> emf = EmfCanvas::create(
            path, MetafilePage{{0, 0, 21000, 29700}, 600, 600, 4961, 7016, 210, 297}, nullptr);
        ASSERT_TRUE(emf);
        emf->draw(Shape::rectangle({0, 0, 10, 10}));
    }
    const QByteArray whole = contents(path);
    RecordingCanvas read;
    EXPECT_TRUE(playMetafile(whole, read));
    EXPECT_FALSE(playMetafile(whole.left(whole.size() - 20), read));
    EXPECT_FALSE(playMetafile(QByteArray("not a metafile at all, not at all"), read));
}

TEST(Metafile, TextAsksForATrueTypeFontOfTheDefaultCharacterSet) {
    QTemporaryDir dir;
    const QString path = dir.filePath("font.emf");
    {
        std::unique_ptr<EmfCanvas> emf = EmfCanvas::create(
            path, MetafilePage{{0, 0, 21000, 29700}, 600, 600, 4961, 7016, 210, 297}, nullptr);
        ASSERT_TRUE(emf);
        emf->text({10, 10}, QStringLiteral("abc"), TextStyle{QStringLiteral("Sans"), 40});
    }
    const QByteArray bytes = contents(path);
    const qsizetype fontAt = recordOffset(bytes, U_EMR_EXTCREATEFONTINDIRECTW);
    ASSERT_GT(fontAt, 0);
    const U_LOGFONT& font =
        reinterpret_cast<const U_EMREXTCREATEFONTINDIRECTW*>(bytes.constData() + fontAt)
            ->elfw.elfLogFont;
    EXPECT_EQ(font.lfOutPrecision, U_OUT_TT_ONLY_PRECIS);
    EXPECT_EQ(font.lfCharSet, U_DEFAULT_CHARSET);
    EXPECT_EQ(font.lfHeight, -40);
    EXPECT_EQ(font.lfWeight, 400);
}

TEST(Metafile, ARecordShorterThanItsKindOrPointingOutsideItselfIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sound.emf");
    {
        std::unique_ptr<EmfCanvas> emf = EmfCanvas::create(
            path, MetafilePage{{0, 0, 21000, 29700}, 600, 600, 4961, 7016, 210, 297}, nullptr);
        ASSERT_TRUE(emf);
        emf->text({10, 10}, QStringLiteral("abc"), TextStyle{QStringLiteral("Sans"), 40});
    }
    const QByteArray sound = contents(path);
    const QByteArray end = sound.right(20); // the end record
    const QByteArray body = sound.left(sound.size() - 20);
    auto record = [](uint32_t type, QByteArray rest) {
        QByteArray r(8, 0);
        reinterpret_cast<U_EMR*>(r.data())->iType = type;
        r += rest;
        reinterpret_cast<U_EMR*>(r.data())->nSize = uint32_t(r.size());
        return r;
    };
    // A pen record of no more than its type and size.
    RecordingCanvas read;
    EXPECT_FALSE(playMetafile(body + record(U_EMR_CREATEPEN, {}) + end, read));
    // A text whose characters lie past the record's end.
    const qsizetype textAt = recordOffset(sound, U_EMR_EXTTEXTOUTW);
    ASSERT_GT(textAt, 0);
    EXPECT_TRUE(playMetafile(sound, read));
    QByteArray stretched = sound;
    auto* text = reinterpret_cast<U_EMREXTTEXTOUTW*>(stretched.data() + textAt);
    text->emrtext.nChars = 100000;
    EXPECT_FALSE(playMetafile(stretched, read));
}

TEST(Metafile, AClipChangedOrLeftKeepsThePenBrushAndFontInUse) {
    // The clip of the file is its saved state: going back to the page's clip must not take the
    // objects selected since back with it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clips.emf"));
    const Pen first{PenSolid, 1, 0xFF}, second{PenSolid, 3, 0xFF00};
    const Brush plain{Brush::Kind::Solid, 0, 0x123456}, hatched{Brush::Kind::Hatched, 2, 0xFF};
    const TextStyle style{QStringLiteral("Nimbus Sans"), 40, 700, 0, false, false, 0xFF0000};
    const Shape a = Shape::rectangle({0, 0, 500, 500}), b = Shape::rectangle({100, 100, 400, 400});
    {
        auto emf = EmfCanvas::create(
            path, MetafilePage{{0, 0, 10000, 10000}, 254, 254, 1000, 1000, 100, 100}, nullptr);
        ASSERT_TRUE(emf);
        emf->setPen(first), emf->setBrush(plain);
        emf->clipTo(a);
        emf->draw(Shape::rectangle({1, 1, 2, 2}));
        emf->setPen(second), emf->setBrush(hatched);
        emf->text({10, 10}, QStringLiteral("x"), style);
        emf->clipTo(b);
        emf->draw(Shape::rectangle({3, 3, 4, 4}));
        emf->text({20, 20}, QStringLiteral("y"), style);
        emf->clearClip();
        emf->draw(Shape::rectangle({5, 5, 6, 6}));
        ASSERT_TRUE(emf->finish(nullptr));
    }
    RecordingCanvas read;
    ASSERT_TRUE(playMetafile(contents(path), read));
    const auto& drawn = read.drawn();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].pen, first);
    EXPECT_EQ(drawn[0].brush, plain);
    EXPECT_EQ(drawn[0].clip, a);
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(drawn[i].pen, second) << i;
        EXPECT_EQ(drawn[i].brush, hatched) << i;
    }
    EXPECT_EQ(drawn[1].clip, b);
    EXPECT_FALSE(drawn[2].clip);
    std::vector<TextStyle> texts;
    for (const auto& call : read.calls())
        if (call.kind == RecordingCanvas::Call::Kind::Text) texts.push_back(call.style);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], texts[0]);
    EXPECT_EQ(texts[1].weight, 700);
}

TEST(Metafile, APenOrBrushIsSelectedOnceWhileItHolds) {
    // A thousand lines each in its call's pen, given back after it; then boxes whose pen and brush
    // change between every other one. Each line costs its record alone (a pen made, selected and
    // deleted around each before, 3.9 times the bytes), and a pen or brush is written where it
    // changes.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.emf"));
    auto page =
        EmfCanvas::create(path, {{0, 0, 21000, 29700}, 600, 600, 4961, 7016, 210, 297}, nullptr);
    ASSERT_TRUE(page);
    DrawingState state;
    DrawingTools tools(*page, state, PixelScale{600, 600});
    for (int i = 0; i < 1000; ++i)
        tools.outlineShape(Shape::polyline({{i, 100}, {i + 50, 200}}), {}, {2, 0xFF, 0}, false);
    for (int i = 0; i < 10; ++i)
        tools.outlineAndFillShape(Shape::rectangle({100, 300, 200, 400}), {1 + i / 2, 0, 0},
                                  0x00FF00 + i / 2);
    ASSERT_TRUE(page->finish(nullptr));
    const std::vector<uint32_t> types = recordTypes(contents(path));
    auto count = [&](uint32_t type) { return std::count(types.begin(), types.end(), type); };
    EXPECT_EQ(count(U_EMR_POLYLINE16), 1000);
    // One pen for the lines, five for the boxes; five brushes.
    EXPECT_EQ(count(U_EMR_CREATEPEN), 6);
    EXPECT_EQ(count(U_EMR_CREATEBRUSHINDIRECT), 5);
    // Each line is its 36 bytes, and the page's header, objects and end a few hundred more.
    EXPECT_LE(QFileInfo(path).size(), 1000 * 36 + 2048);
}

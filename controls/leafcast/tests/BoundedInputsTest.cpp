// Hostile inputs of every record kind that sizes an allocation or a write, in enhanced and Windows
// metafiles and in journals: each is placed on a page (or replayed) in a child under an address
// space limit, and the page's bytes and the memory it took stay within a stated multiple of it.
#include "EmfCanvas.h"
#include "MemoryLimit.h"
#include "NoCanvas.h"
#include "PictureRecords.h"
#include "ReportJournal.h"
#include "WmfPlayer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <functional>
#include <sys/resource.h>
#include <uemf.h>

using namespace leafcast;

namespace {

constexpr uint32_t SrcCopy = 0x00CC0020;
constexpr qint64 MB = qint64(1) << 20;
// The pixels of the page a bitmap stretched over a picture covers: 100 mm a side of an enhanced
// metafile, an inch of a Windows one, at 600 dots an inch.
constexpr qint64 EmfBox = qint64(2362) * 2362, WmfBox = qint64(600) * 600;

// A clip of `points` points left as it is under `lines` lines: each line must not cost the clip.
QByteArray keptClipPicture(int points, int lines) {
    QList<QByteArray> records = clipPathRecords(points);
    records << emfRecord(U_EMR_MOVETOEX, {100, 100});
    for (int i = 0; i < lines; ++i)
        records << emfRecord(U_EMR_LINETO, {uint32_t(100 + i % 800), uint32_t(900 - i % 797)});
    return emfWith(records);
}

// A closed figure of `points` points made the clip, then moved a pixel before each of `shapes`
// rectangles drawn under it.
QByteArray movedClipPicture(int points, int shapes) {
    QList<QByteArray> records = clipPathRecords(points);
    for (int i = 0; i < shapes; ++i) {
        records << emfRecord(U_EMR_OFFSETCLIPRGN, {uint32_t(i % 2 ? -1 : 1), 0});
        records << emfRecord(U_EMR_RECTANGLE, {100, 100, 900, 900});
    }
    return emfWith(records);
}

// A run-length bitmap of `bits` bits a pixel whose header claims `width` x `height` pixels and
// whose runs end at once (the end of the bitmap), with its table of sixteen colours.
QByteArray claimingDib(int bits, int width, int height) {
    QByteArray dib = littleEndian({40, uint32_t(width), uint32_t(height), 1 | uint32_t(bits) << 16,
                                   bits == 8 ? 1u : 2u, 2, 0, 0, 16, 0});
    for (int i = 0; i < 16; ++i) dib += littleEndian({0x00808080});
    return dib + QByteArray::fromHex("0001");
}

// A bitmap of runs of 8 bits a pixel that fill each of its rows, in as few bytes as runs may.
QByteArray filledRunsDib(int width, int height) {
    QByteArray dib =
        littleEndian({40, uint32_t(width), uint32_t(height), 1 | 8u << 16, 1, 0, 0, 0, 16, 0});
    for (int i = 0; i < 16; ++i) dib += littleEndian({uint32_t(0x00101010 * i)});
    QByteArray row;
    for (int x = 0; x < width; x += 255)
        row.append(char(std::min(255, width - x))).append(char(x % 16));
    row.append('\0').append('\0');
    for (int y = 0; y < height; ++y) dib += row;
    return dib + QByteArray::fromHex("0001");
}

// Stretched into a page-sized box of a `box` x `box` picture.
QByteArray emfStretched(const QByteArray& dib, int width, int height, uint32_t box = 1000) {
    const uint32_t info = 40 + 64, w = uint32_t(width), h = uint32_t(height);
    return emfRecord(U_EMR_STRETCHDIBITS,
                     {0, 0, box, box, 0, 0, 0, 0, w, h, 80, info, 80 + info,
                      uint32_t(dib.size()) - info, 0, SrcCopy, box, box},
                     dib);
}

// An enhanced metafile of 400 x 400 mm (9449 pixels of the page a side), 4000 pixels of its own.
QByteArray largeEmfWith(const QList<QByteArray>& records) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("frame.emf"));
    if (auto emf = EmfCanvas::create(
            path, MetafilePage{{0, 0, 40000, 40000}, 254, 254, 4000, 4000, 400, 400}, nullptr);
        !emf || !emf->finish(nullptr))
        return {};
    const QByteArray whole = fileBytes(path);
    QByteArray out = whole.left(whole.size() - 20);
    for (const QByteArray& r : records) out += r;
    return out + whole.right(20);
}

std::pair<uint16_t, QByteArray> wmfStretched(const QByteArray& dib, int width, int height) {
    return {0x0F43, words16({int(SrcCopy & 0xFFFF), int(SrcCopy >> 16), 0, height, width, 0, 0,
                             1000, 1000, 0, 0},
                            dib)};
}

QByteArray wmfPens(int count) {
    QList<std::pair<uint16_t, QByteArray>> records;
    for (int i = 0; i < count; ++i) records.push_back({0x02FA, words16({0, 1, 0, i & 0xFF, 0})});
    return wmfWith(records);
}

// A journal of `boxes` outline boxes the size of the page, a gradient behind each.
QByteArray gradientJournal(int boxes) {
    QByteArray j = "GradientFill_True\r\nOpenMeta_page.emf_ 0_ 0_ 0_ 0\r\n";
    for (int i = 0; i < boxes; ++i) j += "LBox_ 0_ 0_ 21000_ 29700_ 1_ 0_ 0\r\n";
    return j + "CloseMeta\r\n";
}

// One polyline of `points` points.
QByteArray longPolyline(int points) {
    std::vector<uint32_t> fields{0, 0, 1000, 1000, uint32_t(points)};
    for (int i = 0; i < points; ++i) fields.push_back(pair16(int16_t(i % 1000), int16_t(i % 997)));
    return emfWith({emfRecord(U_EMR_POLYLINE16, fields)});
}

// `count` pens made under handles of their own, none deleted, and a line drawn with the last.
QByteArray emfPens(int count) {
    QList<QByteArray> records;
    for (int i = 0; i < count; ++i)
        records << emfRecord(U_EMR_CREATEPEN, {uint32_t(i + 1), 0, 1, 0, uint32_t(i & 0xFF)});
    records << emfRecord(U_EMR_SELECTOBJECT, {uint32_t(count)});
    records << emfRecord(U_EMR_LINETO, {500, 500});
    return emfWith(records);
}

// A clip of `points` points saved, a small one drawn under, and the large one brought back by a
// restore with a shape under it, `times` times.
QByteArray restoredClips(int points, int times) {
    QByteArray clip = movedClipPicture(points, 0);
    QByteArray more;
    for (int i = 0; i < times; ++i)
        for (const QByteArray& r :
             {emfRecord(U_EMR_SAVEDC, {}), emfRecord(U_EMR_BEGINPATH, {}),
              emfRecord(U_EMR_RECTANGLE, {400, 400, 600, 600}), emfRecord(U_EMR_ENDPATH, {}),
              emfRecord(U_EMR_SELECTCLIPPATH, {U_RGN_COPY}),
              emfRecord(U_EMR_RECTANGLE, {100, 100, 900, 900}),
              emfRecord(U_EMR_RESTOREDC, {uint32_t(-1)}),
              emfRecord(U_EMR_RECTANGLE, {100, 100, 900, 900})})
            more += r;
    return clip.insert(clip.size() - 20, more);
}

QByteArray wmfPolygon(int points) {
    QList<int> words{points};
    for (int i = 0; i < points; ++i) words << i % 1000 << i % 997;
    QByteArray params;
    for (int v : words) params.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
    return wmfWith({{0x0324, params}});
}

// `count` texts of one character each.
QByteArray wmfTexts(int count) {
    QList<std::pair<uint16_t, QByteArray>> records;
    for (int i = 0; i < count; ++i)
        records.push_back({0x0521, words16({1, 'a' + i % 26, 100 + i % 800, 100 + i % 700})});
    return wmfWith(records);
}

// A journal is replayed into a folder, or into one and onto a painter of a page at 300 dots an
// inch.
enum class Input { Emf, Wmf, Journal, JournalPainted };

struct Hostile {
    const char* name;
    Input kind;
    std::function<QByteArray()> make;
    // The page may hold `pageTimes` the input's bytes and `pageBeside` more; the child's
    // address space may grow by `memoryTimes` the input and `memoryBeside` besides.
    qint64 pageTimes, pageBeside, memoryTimes, memoryBeside;
    LeafError outcome;   // what placing or replaying it gives
    const char* skipped; // the records it passes over, if any
    int seconds;
};

// The most memory the process has held, in bytes.
qint64 peakMemory() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

qint64 bytesIn(const QString& folder) {
    qint64 total = 0;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files)) total += f.size();
    return total;
}

// Places or replays the input; true when the outcome is the expected one and the page is within
// its bound. Everything it makes it removes, also in a child that ends without unwinding.
bool withinBound(const Hostile& h, const QByteArray& input) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    QDir().mkdir(out);
    const QString source = dir.filePath(h.kind == Input::Emf   ? QStringLiteral("in.emf")
                                        : h.kind == Input::Wmf ? QStringLiteral("in.wmf")
                                                               : QStringLiteral("in.txt"));
    if (!writeFile(source, input)) return false;
    Outcome outcome;
    if (h.kind == Input::JournalPainted) {
        QImage sheet(2480, 3508, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        ReplayOptions options;
        options.painter = &painter;
        options.outputFolder = out;
        outcome = Leafdraw(std::make_shared<VirtualReferenceDevice>()).FromReport(source, options);
    } else if (h.kind == Input::Journal) {
        ReplayOptions options;
        options.outputFolder = out;
        outcome = Leafdraw(std::make_shared<VirtualReferenceDevice>()).FromReport(source, options);
    } else {
        Leafdraw draw(std::make_shared<VirtualReferenceDevice>());
        if (!draw.OpenMeta(out + QStringLiteral("/page.emf")).ok()) return false;
        outcome =
            h.kind == Input::Emf ? draw.Emf(source, 100, 100, 1) : draw.Wmf(source, 100, 100, 1);
        if (const Outcome closed = draw.CloseMeta(); !closed.ok()) outcome = closed;
    }
    const qint64 page = bytesIn(out), bound = h.pageTimes * input.size() + h.pageBeside;
    const bool skipped = h.skipped ? outcome.skippedRecords.contains(QLatin1String(h.skipped))
                                   : outcome.skippedRecords.isEmpty();
    if (outcome.error != h.outcome || page > bound || !skipped) {
        std::fprintf(stderr, "%s: outcome %d (%s), page %lld bytes, bound %lld, passed over %s\n",
                     h.name, int(outcome.error), qPrintable(outcome.message()), page, bound,
                     qPrintable(QStringList(outcome.skippedRecords.keys()).join(u' ')));
        return false;
    }
    return true;
}

// Places or replays each input in a child of its own. The memory is measured as the peak the
// child held; its address space may grow by twice the bound and 256 MB more, so that an
// allocation past the bound is made (and seen) rather than refused by the system and passed over,
// and the machine is kept safe.
void expectWithinBounds(const std::vector<Hostile>& table) {
    for (const Hostile& h : table) {
        SCOPED_TRACE(h.name);
        const QByteArray input = h.make();
        const qint64 memory = h.memoryTimes * input.size() + h.memoryBeside;
        LEAF_FITS_WITHIN(2 * memory / MB + 256, h.seconds, [&] {
            const qint64 before = peakMemory();
            const bool within = withinBound(h, input);
            const qint64 grown = peakMemory() - before;
            if (grown > memory)
                std::fprintf(stderr, "%s: %lld bytes of memory, bound %lld\n", h.name, grown,
                             memory);
            return within && grown <= memory;
        });
    }
}

} // namespace

TEST(BoundedInputs, EnhancedMetafileRecordsStayWithinAMultipleOfTheirInput) {
    using E = LeafError;
    expectWithinBounds({
        // A clip of 20,000 points moved 8,000 times, each time with a shape under it: 400 KB.
        {"EMR_OFFSETCLIPRGN under a large clip", Input::Emf,
         [] { return movedClipPicture(20000, 8000); }, 32, 16 * MB, 32, 64 * MB,
         E::PictureUnreadable, nullptr, 20},
        // The same clip moved 200 times: within what its clips may cost, drawn.
        {"EMR_OFFSETCLIPRGN within the clip bound", Input::Emf,
         [] { return movedClipPicture(2000, 200); }, 32, 16 * MB, 32, 64 * MB, E::None, nullptr,
         20},
        // Headers of 2^26 pixels whose runs fill none (276 MB each once): what the escapes pass
        // over costs nothing, and the bitmap is held at the size of its box (2362 pixels a side
        // on the page), a byte a pixel as it is decoded and three on the page.
        {"EMR_STRETCHDIBITS of runs of 8 bits", Input::Emf,
         [] { return emfWith({emfStretched(claimingDib(8, 8192, 8192), 8192, 8192)}); }, 0,
         3 * EmfBox + MB, 0, 64 * MB + 8 * EmfBox, E::None, nullptr, 20},
        {"EMR_STRETCHDIBITS of runs of 4 bits", Input::Emf,
         [] { return emfWith({emfStretched(claimingDib(4, 8192, 8192), 8192, 8192)}); }, 0,
         3 * EmfBox + MB, 0, 64 * MB + 8 * EmfBox, E::None, nullptr, 20},
        // Runs that fill 8192 x 8192 pixels (560 KB), drawn at their size (1 GB before): held at a
        // byte a pixel while they are decoded, and written into the page as they are read.
        {"EMR_STRETCHDIBITS of filled runs at its size", Input::Emf,
         [] { return largeEmfWith({emfStretched(filledRunsDib(8192, 8192), 8192, 8192, 4000)}); },
         384, MB, 512, 64 * MB, E::None, nullptr, 20},
        // And drawn into a smaller box: no more than its pixels at a byte each, and the box.
        // (Scaled before, it took a copy of four bytes a pixel.)
        {"EMR_STRETCHDIBITS of filled runs in a smaller box", Input::Emf,
         [] { return emfWith({emfStretched(filledRunsDib(8192, 8192), 8192, 8192)}); }, 384, MB,
         128, 96 * MB, E::None, nullptr, 20},
        // Four such bitmaps of 7,000 x 9,000 pixels, each stretched over the picture: four boxes.
        {"EMR_STRETCHDIBITS runs over the page", Input::Emf,
         [] {
             const QByteArray one = emfStretched(claimingDib(8, 7000, 9000), 7000, 9000);
             return emfWith({one, one, one, one});
         },
         0, 12 * EmfBox + MB, 0, 64 * MB + 32 * EmfBox, E::None, nullptr, 20},
        // Records of many points or objects: as many on the page as in the picture.
        {"EMR_POLYLINE16 of a million points", Input::Emf, [] { return longPolyline(1000000); }, 4,
         MB, 32, 64 * MB, E::None, nullptr, 20},
        {"EMR_CREATEPEN of 200,000 pens", Input::Emf, [] { return emfPens(200000); }, 32, MB, 32,
         64 * MB, E::None, nullptr, 20},
        // A clip of 200,000 points in force under 25,000 lines (1.2 MB): the clip is written
        // once, and the lines cost no look at its points (7 s before).
        {"EMR_LINETO under a clip left as it is", Input::Emf,
         [] { return keptClipPicture(200000, 25000); }, 32, 16 * MB, 32, 64 * MB, E::None, nullptr,
         2},
        // A clip of 20,000 points brought back 4,000 times by a restore after another, each time
        // under a shape: each restore costs the clip's points, and the picture is refused.
        {"EMR_RESTOREDC of a large clip", Input::Emf, [] { return restoredClips(20000, 4000); }, 32,
         16 * MB, 32, 64 * MB, E::PictureUnreadable, nullptr, 20},
    });
}

TEST(BoundedInputs, WindowsMetafileRecordsStayWithinAMultipleOfTheirInput) {
    using E = LeafError;
    expectWithinBounds({
        // Held at the size of their box, an inch on the page (600 pixels a side).
        {"META_STRETCHDIB of runs of 8 bits", Input::Wmf,
         [] { return wmfWith({wmfStretched(claimingDib(8, 8192, 8192), 8192, 8192)}); }, 0,
         3 * WmfBox + MB, 0, 64 * MB + 8 * WmfBox, E::None, nullptr, 20},
        {"META_STRETCHDIB of runs of 4 bits", Input::Wmf,
         [] { return wmfWith({wmfStretched(claimingDib(4, 8192, 8192), 8192, 8192)}); }, 0,
         3 * WmfBox + MB, 0, 64 * MB + 8 * WmfBox, E::None, nullptr, 20},
        {"META_POLYGON of 30,000 points", Input::Wmf, [] { return wmfPolygon(30000); }, 8, MB, 32,
         64 * MB, E::None, nullptr, 20},
        // Texts of a character each: the font they are drawn in is written once, not for each.
        {"META_TEXTOUT of one character", Input::Wmf, [] { return wmfTexts(50000); }, 32, MB, 32,
         64 * MB, E::None, nullptr, 20},
        // 200,000 pens in the object table: 3.2 MB, 45 s before.
        {"META_CREATEPENINDIRECT", Input::Wmf, [] { return wmfPens(200000); }, 32, MB, 32, 64 * MB,
         E::None, nullptr, 10},
    });
}

TEST(BoundedInputs, JournalLinesStayWithinTheirBounds) {
    using E = LeafError;
    expectWithinBounds({
        // 5,000 page-sized gradient boxes (160 KB) write more than a page may hold: the page
        // fails and its file stays empty. Memory: the page's bound and the input.
        {"LBox with a gradient", Input::Journal, [] { return gradientJournal(5000); }, 0, 0, 32,
         qint64(PageSizeLimit) + 128 * MB, E::MetafileWriteFailed, nullptr, 60},
        // On a painter each of these boxes costs a page of pixels: past what a page may paint,
        // the page fails as one past its bytes does, its file empty (20 s for 100 boxes before).
        {"LBox with a gradient on a painter", Input::JournalPainted,
         [] { return gradientJournal(100); }, 0, 0, 32, 256 * MB, E::MetafileWriteFailed, nullptr,
         10},
        {"LBox with a gradient on a painter within its bound", Input::JournalPainted,
         [] { return gradientJournal(4); }, 0, 8 * MB, 32, 256 * MB, E::None, nullptr, 10},
        // Grids and tables of two thousand million lines: only those on the page are drawn.
        {"LGrid of 2^31 columns", Input::Journal,
         [] {
             return QByteArray("OpenMeta_page.emf_ 0_ 0_ 0_ 0\r\nLGrid_ 0_ 0_ 2000_ 2000_ "
                               "2147483647_ 2147483647_ 1_ 0_ 0\r\nCloseMeta\r\n");
         },
         0, 4 * MB, 0, 64 * MB, E::None, nullptr, 20},
        {"Table of 2^31 cells a side", Input::Journal,
         [] {
             return QByteArray("OpenMeta_page.emf_ 0_ 0_ 0_ 0\r\nTable_ 0_ 0_ 10_ 10_ "
                               "2147483647_ 2147483647_ 3_ 1_ 0_ 0\r\nCloseMeta\r\n");
         },
         0, 4 * MB, 0, 64 * MB, E::None, nullptr, 20},
        // A text line of 32 MB is refused before it is read whole.
        {"TextBox of 32 MB", Input::Journal,
         [] {
             return "OpenMeta_page.emf_ 0_ 0_ 0_ 0\r\nTextBox_" + QByteArray(32 * MB, 'a') +
                    "_ 0_ 0_ 1000_ 1000_ 0_ 10_Arial_ 0_ 0_ 0\r\nCloseMeta\r\n";
         },
         0, MB, 2, 64 * MB, E::ReplayFieldInvalid, nullptr, 20},
    });
}

TEST(BoundedInputs, AClipMovedUnderShapesThroughAJournalIsRefused) {
    // The picture of a clip moved before each shape, placed by a journal line.
    const QByteArray picture = movedClipPicture(20000, 8000);
    LEAF_FITS_WITHIN(64 + 32 * picture.size() / MB, 20, [&] {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out"));
        QDir().mkdir(out);
        const QString emf = dir.filePath(QStringLiteral("clip.emf"));
        const QString journal = dir.filePath(QStringLiteral("page.txt"));
        if (!writeFile(emf, picture) ||
            !writeFile(journal, "OpenMeta_page.emf_ 0_ 0_ 0_ 0\r\nEmf_" + ReportJournal::path(emf) +
                                    "_ 100_ 100_ 1\r\nCloseMeta\r\n"))
            return false;
        ReplayOptions options;
        options.outputFolder = out;
        const Outcome replayed =
            Leafdraw(std::make_shared<VirtualReferenceDevice>()).FromReport(journal, options);
        return replayed.error == LeafError::PictureUnreadable &&
               replayed.detail.startsWith(QStringLiteral("line 2:")) && bytesIn(out) < 64 * 1024;
    });
}

TEST(BoundedInputs, TheWindowsObjectTableTakesEachPlaceWithoutAWalk) {
    // Made and deleted in turn, pens take the lowest free place, as the format numbers them: a
    // pen made after the second of three is deleted is selected by the second's number.
    QList<std::pair<uint16_t, QByteArray>> records;
    for (int colour : {0x11, 0x22, 0x33})
        records.push_back({0x02FA, words16({0, 1, 0, colour, 0})});
    records.push_back({0x01F0, words16({1})});
    records.push_back({0x02FA, words16({0, 1, 0, 0x44, 0})});
    records.push_back({0x012D, words16({1})});
    records.push_back({0x0213, words16({500, 500})}); // a line to
    RecordingCanvas drawn;
    ASSERT_TRUE(playWindowsMetafile(wmfWith(records), drawn));
    ASSERT_FALSE(drawn.calls().empty());
    ASSERT_FALSE(drawn.drawn().empty());
    EXPECT_EQ(drawn.drawn().back().pen.colour, 0x44u);

    // 200,000 pens and as many made after deleting each: linear in the table, well under a
    // second where every create walked it for most of a minute.
    QList<std::pair<uint16_t, QByteArray>> many;
    for (int i = 0; i < 200000; ++i) many.push_back({0x02FA, words16({0, 1, 0, i & 0xFF, 0})});
    for (int i = 0; i < 200000; i += 2) {
        many.push_back({0x01F0, words16({i})});
        many.push_back({0x02FA, words16({0, 1, 0, 1, 0})});
    }
    const QByteArray bytes = wmfWith(many);
    QElapsedTimer timer;
    timer.start();
    NoCanvas nowhere;
    EXPECT_TRUE(playWindowsMetafile(bytes, nowhere));
    EXPECT_LT(timer.elapsed(), 2000);
}

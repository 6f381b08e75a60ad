// Charts as enhanced metafiles, read back record by record: the header a word processor sizes
// the picture by, the window mapped onto the chart surface, UTF-16 fonts and texts; and the
// order in which the Word export falls back to other picture formats.
#include "render/EnhancedMetafile.h"
#include "render/WordPictures.h"

#include <QtEndian>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

struct EmfRecord {
    uint32_t type;
    QByteArray body; // after the type and size
    int32_t at(int offset) const { return qFromLittleEndian<int32_t>(body.constData() + offset); }
    uint32_t word(int offset) const {
        return qFromLittleEndian<uint32_t>(body.constData() + offset);
    }
    int16_t half(int offset) const { return qFromLittleEndian<int16_t>(body.constData() + offset); }
    // UTF-16 units from `offset` of the whole record.
    QString utf16(int offset, int units) const {
        QString s;
        for (int i = 0; i < units; ++i)
            s += QChar(qFromLittleEndian<uint16_t>(body.constData() + offset - 8 + 2 * i));
        return s;
    }
};

// The records of the file; empty when a size runs past the end or the last is not EOF.
std::vector<EmfRecord> emfRecords(const QByteArray& bytes) {
    std::vector<EmfRecord> records;
    qsizetype at = 0;
    while (at + 8 <= bytes.size()) {
        const uint32_t type = qFromLittleEndian<uint32_t>(bytes.constData() + at);
        const uint32_t size = qFromLittleEndian<uint32_t>(bytes.constData() + at + 4);
        if (size < 8 || size % 4 != 0 || at + qsizetype(size) > bytes.size()) return {};
        records.push_back({type, bytes.mid(at + 8, size - 8)});
        at += size;
    }
    if (at != bytes.size() || records.empty() || records.back().type != 14) return {};
    return records;
}

const EmfRecord* findEmfRecord(const std::vector<EmfRecord>& records, uint32_t type, int nth = 0) {
    for (const EmfRecord& r : records)
        if (r.type == type && nth-- == 0) return &r;
    return nullptr;
}

constexpr uint32_t EmrHeader = 1, EmrPolylineTo16 = 89, EmrSetWindowExtEx = 9, EmrMoveToEx = 27,
                   EmrLineTo = 54, EmrCreatePen = 38, EmrEllipse = 42,
                   EmrExtCreateFontIndirectW = 82, EmrExtTextOutW = 84, EmrSetTextColor = 24;

// The Q-s window (y up) with a line, a marker, a curve of three segments and a title in 宋体.
DisplayList enhancedChart() {
    ChartCanvas c;
    c.setWindow(-150, 1200, 1300, -1300);
    c.setPenColour({255, 0, 0});
    c.setPenWidth(2);
    c.line(0, 0, 1000, 1000);
    c.setFillColour({0, 0, 255});
    c.circle(500, 500, 7);
    c.moveTo(0, 0);
    c.lineTo(100, 200);
    c.lineTo(200, 300);
    c.lineTo(300, 350);
    c.setTextColour({0, 128, 0});
    c.setFont(QStringLiteral("宋体"), 40);
    c.text(500, 1150, QStringLiteral("Q-s 曲线"));
    return c.displayList();
}

} // namespace

TEST(EnhancedMetafile, HeaderGivesTheChartSurfaceAndTheFileItsSize) {
    const QByteArray bytes = chartEnhancedMetafile(enhancedChart());
    const std::vector<EmfRecord> records = emfRecords(bytes);
    ASSERT_GT(records.size(), 10u);
    const EmfRecord& h = records.front();
    ASSERT_EQ(h.type, EmrHeader);
    // Bounds in device units (twips) and frame in hundredths of a millimetre, inclusive.
    EXPECT_EQ(std::vector<int32_t>({h.at(0), h.at(4), h.at(8), h.at(12)}),
              std::vector<int32_t>({0, 0, 12999, 13649}));
    EXPECT_EQ(std::vector<int32_t>({h.at(16), h.at(20), h.at(24), h.at(28)}),
              std::vector<int32_t>({0, 0, 22930, 24076}));
    EXPECT_EQ(h.word(32), 0x464D4520u);              // " EMF"
    EXPECT_EQ(h.word(40), uint32_t(bytes.size()));   // file size
    EXPECT_EQ(h.word(44), uint32_t(records.size())); // record count
    // Device pixels over millimetres: 1440 dots an inch, so logical twips map one to one.
    EXPECT_NEAR(h.at(64) / (h.at(72) / 25.4), 1440, 1);
    const EmfRecord* ext = findEmfRecord(records, EmrSetWindowExtEx);
    ASSERT_TRUE(ext);
    EXPECT_EQ(ext->at(0), MetafileWidthTwips);
    EXPECT_EQ(ext->at(4), MetafileHeightTwips);
}

TEST(EnhancedMetafile, DrawingIsMappedOntoTheSurfaceWithUtf16FontsAndTexts) {
    const std::vector<EmfRecord> records = emfRecords(chartEnhancedMetafile(enhancedChart()));
    ASSERT_FALSE(records.empty());
    // The drawing fills the surface as on a report page: points land where the page's
    // placement of the picture on the surface puts them.
    const DisplayList chart = enhancedChart();
    const QRectF target =
        placedTarget(chart, QRectF(0, 0, MetafileWidthTwips, MetafileHeightTwips));
    const double perUnit = target.width() / 1300, perUnitY = target.height() / 1300;
    const auto at = [&](double x, double y) {
        return QPoint(qRound(target.left() + (x + 150) * perUnit),
                      qRound(target.top() + (1200 - y) * perUnitY));
    };
    const auto near = [](QPoint a, QPoint b) {
        return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1;
    };
    const EmfRecord* move = findEmfRecord(records, EmrMoveToEx);
    const EmfRecord* line = findEmfRecord(records, EmrLineTo);
    ASSERT_TRUE(move && line);
    EXPECT_TRUE(near(QPoint(move->at(0), move->at(4)), at(0, 0)));
    EXPECT_TRUE(near(QPoint(line->at(0), line->at(4)), at(1000, 1000)));
    const EmfRecord* pen = findEmfRecord(records, EmrCreatePen);
    ASSERT_TRUE(pen); // handle, style, width, colour
    EXPECT_EQ(pen->at(8), qRound(2 * perUnit));
    EXPECT_EQ(pen->body.mid(16, 3), QByteArray("\xff\x00\x00", 3));
    const EmfRecord* marker = findEmfRecord(records, EmrEllipse);
    ASSERT_TRUE(marker);
    EXPECT_NEAR(marker->at(0), at(500, 500).x() - 7 * perUnit, 1);
    EXPECT_NEAR(marker->at(8), at(500, 500).x() + 7 * perUnit, 1);

    // The three segments after the marker's move are one polyline from the current position.
    const EmfRecord* curveStart = findEmfRecord(records, EmrMoveToEx, 1);
    const EmfRecord* curve = findEmfRecord(records, EmrPolylineTo16);
    ASSERT_TRUE(curveStart && curve);
    EXPECT_TRUE(near(QPoint(curveStart->at(0), curveStart->at(4)), at(0, 0)));
    ASSERT_EQ(curve->word(16), 3u);
    EXPECT_TRUE(near(QPoint(curve->half(20), curve->half(22)), at(100, 200)));
    EXPECT_TRUE(near(QPoint(curve->half(28), curve->half(30)), at(300, 350)));

    const EmfRecord* font = findEmfRecord(records, EmrExtCreateFontIndirectW);
    ASSERT_TRUE(font); // handle, then the LOGFONT: height first, face name at 28
    EXPECT_EQ(font->at(4), -qRound(40 * std::min(perUnit, perUnitY)));
    EXPECT_EQ(font->utf16(8 + 4 + 28, 3), QStringLiteral("宋体") + QChar(0));
    const EmfRecord* colour = findEmfRecord(records, EmrSetTextColor);
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->body.left(3), QByteArray("\x00\x80\x00", 3));

    const EmfRecord* text = findEmfRecord(records, EmrExtTextOutW);
    ASSERT_TRUE(text); // bounds, mode, scales, then the text: reference, count, offset, options
    const QString label = QStringLiteral("Q-s 曲线");
    EXPECT_TRUE(near(QPoint(text->at(28), text->at(32)), at(500, 1150)));
    ASSERT_EQ(text->word(36), uint32_t(label.size()));
    EXPECT_EQ(text->utf16(int(text->word(40)), int(label.size())), label);
    // One advance per character, each wider than nothing, the wide ones widest.
    const int dx = int(text->word(64)) - 8;
    ASSERT_LE(dx + 4 * label.size(), text->body.size());
    for (int i = 0; i < label.size(); ++i) EXPECT_GT(text->word(dx + 4 * i), 0u) << i;
    EXPECT_GT(text->word(dx + 4 * 5), text->word(dx + 4 * 0));
}

TEST(EnhancedMetafile, WordChartsFallBackFromEmfToWmfToPng) {
    const DisplayList chart = enhancedChart();
    const auto made = [](const char* bytes) {
        return [bytes](const DisplayList&) { return QByteArray(bytes); };
    };
    const auto failed = [](const DisplayList&) { return QByteArray(); };
    struct Case {
        std::vector<PictureFormat> formats;
        QString kind;
        QByteArray bytes;
    };
    const std::vector<Case> cases{
        {{{"emf", made("E")}, {"wmf", made("W")}, {"png", made("P")}}, "emf", "E"},
        {{{"emf", failed}, {"wmf", made("W")}, {"png", made("P")}}, "wmf", "W"},
        {{{"emf", failed}, {"wmf", failed}, {"png", made("P")}}, "png", "P"},
        {{{"emf", failed}, {"wmf", failed}, {"png", failed}}, "", ""},
    };
    for (const Case& c : cases) {
        const EncodedPicture picture = encodeInFirstFormat(chart, c.formats);
        EXPECT_EQ(picture.kind, c.kind);
        EXPECT_EQ(picture.bytes, c.bytes);
    }
    const EncodedPicture word = encodeChartForWord(chart);
    EXPECT_EQ(word.kind, "emf");
    EXPECT_EQ(word.bytes, chartEnhancedMetafile(chart));
}

TEST(EnhancedMetafile, DrawingPastTheWindowIsTakenIntoThePicture) {
    // A picture shows nothing beyond its frame, and what is drawn spans it: an axis name drawn
    // past the window's right edge narrows the chart so that the name stays whole; a curve that
    // runs far past the axes takes in no more than a quarter of the window on that side.
    struct Case {
        const char* what;
        double labelX, curveEndX;
        int axisEndX; // where the axis's end (x = 1000) lands, in twips
    };
    const int w = MetafileWidthTwips;
    const Case cases[] = {
        {"drawing inside the window", 500, 1000, w},
        {"axis name past the right edge", 1040, 1000, 0},
        {"curve far past the right edge", 500, 5000, qRound(w * 1000 / 1250.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChartCanvas canvas;
        canvas.setWindow(0, 0, 1000, 1000);
        canvas.line(0, 0, 1000, 0);
        canvas.line(0, 0, c.curveEndX, 500);
        canvas.setFont(QStringLiteral("宋体"), 40);
        canvas.text(c.labelX, 10, QStringLiteral("Q(kN)"));
        const std::vector<EmfRecord> records =
            emfRecords(chartEnhancedMetafile(canvas.displayList()));
        const EmfRecord* axisEnd = findEmfRecord(records, EmrLineTo);
        const EmfRecord* text = findEmfRecord(records, EmrExtTextOutW);
        ASSERT_TRUE(axisEnd && text);
        EXPECT_EQ(findEmfRecord(records, EmrMoveToEx)->at(0), 0); // the left edge stays
        if (c.axisEndX > 0) {
            EXPECT_NEAR(axisEnd->at(0), c.axisEndX, 1);
        } else {
            EXPECT_LT(axisEnd->at(0), w);
            // The name's estimated right end (0.7 of its font height a character) fits.
            // The font's height by the smaller of the two scales.
            const QRectF shown = placedShown(canvas.displayList(), double(MetafileHeightTwips) / w);
            const double high =
                40 * std::min(MetafileHeightTwips / shown.height(), w / shown.width());
            EXPECT_LE(text->at(28) + 0.7 * 5 * high / 2, w + 2);
        }
    }
}

#include "support/ChildPeak.h"
#include "support/DocxEntries.h"

#include <QTemporaryDir>

TEST(EnhancedMetafile, ChartsAreMeasuredInTheFacesTheyNameOnEveryLocale) {
    // The pictures name Tahoma, which the program sets in DejaVu Sans: their texts' advances
    // are that face's on a Chinese desktop too, where fontconfig offered Noto Sans CJK for the
    // name and LibreOffice drew the labels crowded. The Word document's pictures of one test are
    // the same under both locales.
    QTemporaryDir dir;
    std::map<QString, QByteArray> pictures[2];
    const char* locales[] = {"C.UTF-8", "zh_CN.UTF-8"};
    for (int i = 0; i < 2; ++i) {
        const std::string out = dir.filePath(QStringLiteral("report%1.docx").arg(i)).toStdString();
        const std::string locale = locales[i];
        ASSERT_GE(childPeakMiB({VRT_DUMP_TOOL, "--force", "--report", "docx", out,
                                VRT_FIXTURES "/files/slow-test.vrt"},
                               {"LANG=" + locale, "LC_ALL=" + locale, "LC_CTYPE=" + locale,
                                "LANGUAGE=", "FC_LANG="}),
                  0)
            << locale;
        for (const auto& [name, bytes] :
             ::testsupport::readDocxEntries(QString::fromStdString(out)))
            if (name.startsWith(QStringLiteral("word/media/"))) pictures[i][name] = bytes;
    }
    ASSERT_FALSE(pictures[0].empty());
    EXPECT_EQ(pictures[0].size(), pictures[1].size());
    for (const auto& [name, bytes] : pictures[0]) {
        ASSERT_TRUE(pictures[1].count(name)) << name.toStdString();
        EXPECT_TRUE(pictures[1].at(name) == bytes) << name.toStdString();
    }
}

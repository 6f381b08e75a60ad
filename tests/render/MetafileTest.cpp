// Charts saved as Windows metafiles: the records the word processor reads back, and a reader
// (libwmf's wmf2svg) that draws them.
#include "render/Metafile.h"

#include "core/base/GbkText.h"
#include "support/SvgGlyphs.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

struct WmfRecord {
    uint16_t function;
    QByteArray params;
    int16_t word(int i) const { return qFromLittleEndian<int16_t>(params.constData() + 2 * i); }
};

// The records after the placeable and the standard header; empty when the framing is broken.
std::vector<WmfRecord> wmfRecords(const QByteArray& bytes) {
    std::vector<WmfRecord> records;
    qsizetype at = 22 + 18;
    while (at + 6 <= bytes.size()) {
        const uint32_t words = qFromLittleEndian<uint32_t>(bytes.constData() + at);
        const uint16_t function = qFromLittleEndian<uint16_t>(bytes.constData() + at + 4);
        if (words < 3 || at + qsizetype(words) * 2 > bytes.size()) return {};
        records.push_back({function, bytes.mid(at + 6, words * 2 - 6)});
        at += words * 2;
        if (function == 0) break; // end of file
    }
    if (at != bytes.size()) return {};
    return records;
}

const WmfRecord* findWmfRecord(const std::vector<WmfRecord>& records, uint16_t function,
                               int nth = 0) {
    for (const WmfRecord& r : records)
        if (r.function == function && nth-- == 0) return &r;
    return nullptr;
}

// The Q-s window: a line from (0, 0) to (1000, 1000), y up, a marker and a title.
DisplayList metafileChart() {
    ChartCanvas c;
    c.setWindow(-150, 1200, 1300, -1300);
    c.setPenColour({255, 0, 0});
    c.setPenWidth(2);
    c.line(0, 0, 1000, 1000);
    c.setFillColour({0, 0, 255});
    c.circle(500, 500, 7);
    c.setTextColour({0, 128, 0});
    c.setFont(QStringLiteral("Tahoma"), 40);
    c.text(500, 1150, QStringLiteral("Q-s 曲线"));
    return c.displayList();
}

constexpr uint16_t MetaLineTo = 0x0213, MetaMoveTo = 0x0214, MetaEllipse = 0x0418,
                   MetaExtTextOut = 0x0A32, MetaCreatePen = 0x02FA, MetaCreateFont = 0x02FB,
                   MetaWindowExt = 0x020C;

} // namespace

TEST(Metafile, ChartRecordsMapTheWindowOntoThePicture) {
    const QByteArray bytes = chartMetafile(metafileChart());
    ASSERT_GT(bytes.size(), 40);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(bytes.constData()), 0x9AC6CDD7u); // placeable
    EXPECT_EQ(qFromLittleEndian<uint16_t>(bytes.constData() + 14), 1440);   // units an inch
    const std::vector<WmfRecord> records = wmfRecords(bytes);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().function, 0);

    const WmfRecord* ext = findWmfRecord(records, MetaWindowExt);
    ASSERT_TRUE(ext);
    EXPECT_EQ(ext->word(0), MetafileHeightTwips); // parameters come y first
    EXPECT_EQ(ext->word(1), MetafileWidthTwips);
    // The drawing fills the surface as on a report page: points land where the page's
    // placement of the picture on the surface puts them.
    const DisplayList chart = metafileChart();
    const QRectF target =
        placedTarget(chart, QRectF(0, 0, MetafileWidthTwips, MetafileHeightTwips));
    const auto at = [&](double x, double y) {
        return QPoint(qRound(target.left() + (x + 150) * target.width() / 1300),
                      qRound(target.top() + (1200 - y) * target.height() / 1300));
    };
    const WmfRecord* move = findWmfRecord(records, MetaMoveTo);
    const WmfRecord* line = findWmfRecord(records, MetaLineTo);
    ASSERT_TRUE(move && line);
    EXPECT_NEAR(move->word(1), at(0, 0).x(), 1);
    EXPECT_NEAR(move->word(0), at(0, 0).y(), 1);
    EXPECT_NEAR(line->word(1), at(1000, 1000).x(), 1);
    EXPECT_NEAR(line->word(0), at(1000, 1000).y(), 1);
    // What is drawn spans the surface: the line from one side to the other, the title on top.
    EXPECT_LT(move->word(1), MetafileWidthTwips / 10);
    EXPECT_GT(line->word(1), MetafileWidthTwips * 9 / 10);
    const WmfRecord* pen = findWmfRecord(records, MetaCreatePen);
    ASSERT_TRUE(pen);
    EXPECT_EQ(pen->word(1), qRound(2 * target.width() / 1300));
    EXPECT_EQ(pen->params.mid(6, 3), QByteArray("\xff\x00\x00", 3));
    const WmfRecord* marker = findWmfRecord(records, MetaEllipse);
    ASSERT_TRUE(marker); // bottom, right, top, left
    EXPECT_NEAR(marker->word(3), at(500, 500).x() - 7 * target.width() / 1300, 1);
    EXPECT_NEAR(marker->word(1), at(500, 500).x() + 7 * target.width() / 1300, 1);
    const WmfRecord* font = findWmfRecord(records, MetaCreateFont);
    ASSERT_TRUE(font); // 40 units at the smaller scale, as a character height
    EXPECT_EQ(font->word(0), -qRound(40 * std::min(target.width(), target.height()) / 1300));
    const WmfRecord* text = findWmfRecord(records, MetaExtTextOut);
    ASSERT_TRUE(text); // y, x, length, options, the string, an advance for each byte
    const QByteArray gbk = encodeGbk(QStringLiteral("Q-s 曲线"));
    EXPECT_EQ(text->word(2), gbk.size());
    EXPECT_EQ(text->word(3), 0);
    EXPECT_EQ(text->params.mid(8, gbk.size()), gbk);
    // A character of two bytes advances by its first: the wide ones widest, the second bytes 0.
    const int dx = (8 + int(gbk.size()) + 1) / 2;
    ASSERT_EQ(text->params.size(), 2 * (dx + gbk.size()));
    for (int b : {0, 1, 2, 3}) EXPECT_GT(text->word(dx + b), 0) << b;
    EXPECT_GT(text->word(dx + 4), text->word(dx));
    EXPECT_EQ(text->word(dx + 5), 0);
    EXPECT_GT(text->word(dx + 6), 0);
    EXPECT_EQ(text->word(dx + 7), 0);

    // A Chinese face name is written in the texts' code page, not as question marks.
    ChartCanvas song;
    song.setFont(QStringLiteral("宋体"), 40);
    song.text(0, 0, QStringLiteral("s"));
    const std::vector<WmfRecord> songRecords = wmfRecords(chartMetafile(song.displayList()));
    const WmfRecord* songFont = findWmfRecord(songRecords, MetaCreateFont);
    ASSERT_TRUE(songFont);
    EXPECT_EQ(songFont->params.mid(18, 5), encodeGbk(QStringLiteral("宋体")) + '\0');
}

TEST(Metafile, SavedChartIsReadBackAndAFailedSaveIsTold) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tempsq.wmf"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older chart");
    old.close();
    EXPECT_EQ(saveChartMetafile(metafileChart(), path), QString());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), chartMetafile(metafileChart()));

    const QString reader = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    if (reader.isEmpty()) {
        ADD_FAILURE() << "wmf2svg (libwmf-bin, scripts/setup) is needed to read metafiles back";
    } else {
        QProcess p;
        p.start(reader, {path});
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QString svg = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(svg.contains(QStringLiteral("<svg"))) << svg.toStdString();
        EXPECT_TRUE(svg.contains(QStringLiteral("<line")) ||
                    svg.contains(QStringLiteral("<path")) ||
                    svg.contains(QStringLiteral("<polyline")))
            << svg.toStdString();
        EXPECT_TRUE(svg.contains(QStringLiteral("<ellipse"))) << svg.toStdString();
        EXPECT_TRUE(vrt::testsupport::svgGlyphs(svg).contains(QStringLiteral("Q-s")))
            << svg.toStdString();
    }

    EXPECT_FALSE(
        saveChartMetafile(metafileChart(), dir.filePath(QStringLiteral("no/such.wmf"))).isEmpty());
}

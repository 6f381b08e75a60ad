// Comparing the Q-s curve with other files: a compared file is reduced to its levels by the open
// test's schedule in a table of its own, takes the next slot, is drawn with its name and with what
// the open says of the file, and is refused in the open's words when the open does not open it;
// the open test never changes.
#include "core/charts/CurveCompare.h"
#include "core/charts/ChartContext.h"
#include "core/charts/CurveViews.h"
#include "core/charts/NamedCurves.h"
#include "core/files/OpenFile.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/ChartCanvas.h"
#include "support/DamagedFixture.h"
#include "support/OpenedFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>

using namespace vrt;
using namespace Qt::StringLiterals;

namespace {

const QString SlowTestPath = QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt");

bool drawsText(const DisplayList& list, const QString& text) {
    for (const QString& line : displayListText(list))
        if (line.contains(text)) return true;
    return false;
}

TEST(CurveCompare, AComparedFileIsReducedToItsLevelsAndTheOpenTestStaysAsItWas) {
    auto s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    const RowTable before = s->test.RecordTable;
    const auto levelsBefore = s->derived.LevelSummary;

    ComparedCurve curve;
    ASSERT_FALSE(readComparedCurve(*s, SlowTestPath, curve));
    // The file compared with itself: its levels are those of its own level summary.
    const struct {
        double load, level, cumulative, minutes, cumulativeMinutes;
    } expected[] = {
        {400, 0.73, 0.73, 30, 30}, {800, 0.68, 1.41, 30, 60}, {400, -0.21, 1.20, 60, 120}};
    ASSERT_EQ(curve.points.size(), std::size(expected));
    for (std::size_t i = 0; i < curve.points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(curve.points[i].Load, expected[i].load);
        EXPECT_NEAR(curve.points[i].LevelSettlement, expected[i].level, 1e-5);
        EXPECT_NEAR(curve.points[i].CumulativeSettlement, expected[i].cumulative, 1e-5);
        EXPECT_EQ(curve.points[i].Duration, expected[i].minutes);
        EXPECT_EQ(curve.points[i].CumulativeDuration, expected[i].cumulativeMinutes);
    }
    EXPECT_EQ(curve.maxLoad, 800.0f);
    EXPECT_EQ(curve.name, QStringLiteral("S-12"));
    for (int r = 0; r < RowTable::RowCount; ++r) ASSERT_EQ(s->test.RecordTable[r], before[r]) << r;
    EXPECT_EQ(s->derived.LevelSummary.size(), levelsBefore.size());
    EXPECT_FALSE(s->DataModified);
}

TEST(CurveCompare, ASingleLevelGivesOnePointWhoseLevelSettlementIsItsCumulative) {
    RowTable t;
    const float rows[][3] = {{0, 200, 0.4f}, {5, 200, 0.5f}, {30, 200, 0.62f}};
    for (int r = 0; r < 3; ++r) {
        t[r].LsTime.setAscii(QByteArray::number(int(rows[r][0])).constData());
        t[r].Values[Value::LsLoad] = rows[r][1];
        t[r].Values[Value::LsDisplacement] = rows[r][2];
    }
    const ComparedCurve curve = reduceComparedRows(t);
    ASSERT_EQ(curve.points.size(), 1u);
    EXPECT_FLOAT_EQ(curve.points[0].CumulativeSettlement, 0.62f);
    EXPECT_FLOAT_EQ(curve.points[0].LevelSettlement, 0.62f);
    EXPECT_EQ(curve.points[0].Duration, 30);
    EXPECT_TRUE(reduceComparedRows(RowTable{}).points.empty()); // no load-settlement rows
}

// A compared reading without a gauge reading keeps its row, without a displacement: its level
// settles at its last row that has one and is held until its last row.
TEST(CurveCompare, ALevelSettlesAtItsLastRowWithADisplacementAndIsHeldToItsLast) {
    RowTable t;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float rows[][3] = {
        {0, 200, 0.4f}, {5, 200, 0.5f}, {30, 200, nan}, {0, 400, nan}, {15, 400, 1.1f}};
    for (int r = 0; r < 5; ++r) {
        t[r].LsTime.setAscii(QByteArray::number(int(rows[r][0])).constData());
        t[r].Values[Value::LsLoad] = rows[r][1];
        t[r].Values[Value::LsDisplacement] = rows[r][2];
    }
    t[5].LsTime.setAscii(LsEndMark);
    const ComparedCurve curve = reduceComparedRows(t);
    ASSERT_EQ(curve.points.size(), 2u);
    EXPECT_FLOAT_EQ(curve.points[0].CumulativeSettlement, 0.5f);
    EXPECT_EQ(curve.points[0].Duration, 30);
    EXPECT_FLOAT_EQ(curve.points[1].CumulativeSettlement, 1.1f);
    EXPECT_FLOAT_EQ(curve.points[1].LevelSettlement, 0.6f);
    EXPECT_EQ(curve.points[1].Duration, 15);
    EXPECT_EQ(curve.points[1].CumulativeDuration, 45);
}

QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    return path;
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The sound test with its readings damaged by `damage`, saved as the program saves it.
QString savedDamaged(const QTemporaryDir& dir, const char* name,
                     const std::function<void(RowTable&)>& damage) {
    return reopenedDamaged(dir, u"slow-test.vrt"_s, QString::fromLatin1(name),
                           [&damage](Session& s) { damage(s.test.RecordTable); })
        .path;
}

enum class Compared { Silently, WithTheNotice, Refused };

// A damaged file of each kind, compared alone and all together: the comparison says of each what
// the open says of it (the open's refusal, or the notice of what it doubts) and draws a file the
// open opens with a notice; records unlike their kind are left out, as the append and the batch
// leave them out; a sound file is compared without a word.
TEST(CurveCompare, AFileIsRefusedOrDrawnWithWhatTheOpenSaysOfIt) {
    QTemporaryDir dir;
    const auto at = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    const QByteArray sound = bytesOf(SlowTestPath);
    QByteArray noise(5000, '\0');
    quint32 seed = 3;
    for (char& c : noise) c = char((seed = seed * 1103515245u + 12345u) >> 24);
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("pipe.vrt")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.vrt")));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(VRT_FIXTURES "/files/horizontal-pairs.vwy"), at("g2.vrt")));
    const struct {
        QString path;
        Compared how;
        QString said; // a part of what the open says of the file
    } cases[] = {
        {writeFile(at("P1.vrt"), sound), Compared::Silently, {}},
        {writeFile(at("cut.vrt"), sound.left(40 * RecordRow::DiskSize + 100)),
         Compared::WithTheNotice, u"的中间结束"_s},
        {savedDamaged(dir, "nan.vrt",
                      [](RowTable& t) {
                          t[3].Values[Value::Gauge1 + 1] = std::numeric_limits<float>::quiet_NaN();
                      }),
         Compared::WithTheNotice, u"个读数不是有效数值"_s},
        {savedDamaged(dir, "untimed.vrt", [](RowTable& t) { t[4].Time.setText(u"99:99"); }),
         Compared::WithTheNotice, u"“99:99”"_s},
        {writeFile(at("random.vrt"), noise), Compared::Refused, u"的记录不像 .vrt 格式的记录"_s},
        {at("g2.vrt"), Compared::Refused, u"的记录不像 .vrt 格式的记录"_s},
        {at("pipe.vrt"), Compared::Refused, u"不是普通文件"_s},
        {at("missing.vrt"), Compared::Refused, u"当前文件不存在，路径错误！"_s},
        {at("folder.vrt"), Compared::Refused, u"当前文件为空！"_s},
        {writeFile(at("empty.vrt"), {}), Compared::Refused, u"当前文件为空！"_s},
        {writeFile(at("huge.vrt"), QByteArray(3302 * RecordRow::DiskSize, ' ')), Compared::Refused,
         u"文件超长！"_s},
        // A name of no data file that names nothing: the open's words, not the comparison's
        // refusal of a kind it draws no curve of.
        {at("missing.txt"), Compared::Refused, u"当前文件不存在，路径错误！"_s},
    };

    auto s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    QStringList paths, lines;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const ReadOutcome open = openRecordFile(c.path, *s, OpenEntry::ByName);
        const QString name = QFileInfo(c.path).fileName();
        QString expected;
        if (open.outcome != OpenOutcome::Opened)
            expected = notOpenedText(open);
        else if (open.doubts.unlikeItsKind())
            expected = open.doubts.unlikeItsKindNotice() + u"\n文件"_s + name + u"没有对比。"_s;
        else
            expected = open.notice();
        ASSERT_EQ(open.outcome == OpenOutcome::Opened && !open.doubts.unlikeItsKind(),
                  c.how != Compared::Refused);
        ASSERT_EQ(expected.isEmpty(), c.how == Compared::Silently);
        EXPECT_TRUE(expected.contains(c.said)) << expected.toStdString();

        ChartContext context;
        ScriptedAsker asker;
        asker.expectFile(u"打开文件"_s, c.path);
        const CommandResult result = CompareCurves(*s, context, asker);
        EXPECT_EQ(result.message.text.toStdString(), expected.toStdString());
        EXPECT_EQ(result.message.icon, expected.isEmpty() ? Icon::None : Icon::Exclamation);
        EXPECT_EQ(result.changed(), c.how != Compared::Refused);
        EXPECT_EQ(s->view.CompareCount, c.how == Compared::Refused ? 1 : 2);
        closeComparison(s->view, context, true);
        paths << c.path;
        if (!expected.isEmpty()) lines << expected;
    }

    // Chosen together: each file said in the order chosen, the files the open opens drawn.
    ChartContext context;
    ScriptedAsker asker;
    asker.expectFile(u"打开文件"_s, paths.join(u'\n'));
    const CommandResult result = CompareCurves(*s, context, asker);
    EXPECT_EQ(result.message.text.toStdString(), lines.join(u'\n').toStdString());
    EXPECT_EQ(s->view.CompareCount, 5);
    EXPECT_EQ(s->view.CompareSlotFileNames[4], u"untimed.vrt"_s);
    EXPECT_FALSE(s->DataModified);
}

// A file the open opens with a notice but whose readings give no level draws nothing: the
// engineer is told both.
TEST(CurveCompare, AFileWithoutLevelsIsRefusedWithTheOpensNoticeOfIt) {
    QTemporaryDir dir;
    const QString saved = savedDamaged(dir, "saved.vrt", [](RowTable& t) {
        for (int r = 0; r < RowTable::RowCount; ++r) t[r].Time.setAscii(ReadingEndMark);
    });
    const QString path =
        writeFile(dir.filePath(u"P9.vrt"_s), bytesOf(saved).left(70 * RecordRow::DiskSize + 7));
    auto s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    const ReadOutcome open = openRecordFile(path, *s, OpenEntry::ByName);
    ASSERT_EQ(open.outcome, OpenOutcome::Opened) << open.message.toStdString();
    ASSERT_TRUE(open.doubts.cutShort());

    ChartContext context;
    ScriptedAsker asker;
    asker.expectFile(u"打开文件"_s, path);
    const CommandResult result = CompareCurves(*s, context, asker);
    EXPECT_EQ(result.message.text.toStdString(),
              (open.notice() + u"\n文件P9.vrt没有可对比的数据！"_s).toStdString());
    EXPECT_FALSE(result.changed());
    EXPECT_EQ(s->view.CompareCount, 1);
}

// A file of a kind whose tests draw no Q-s curve of the open test's kind is named and left out.
TEST(CurveCompare, AFileOfAFamilysOwnKindIsLeftOut) {
    auto s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    ChartContext context;
    ScriptedAsker asker;
    asker.expectFile(u"打开文件"_s, QStringLiteral(VRT_FIXTURES "/files/horizontal-pairs.vwy"));
    const CommandResult result = CompareCurves(*s, context, asker);
    EXPECT_EQ(result.message.text, u"文件horizontal-pairs.vwy：只能对比vrt、vmk或vhn数据文件！"_s);
    EXPECT_FALSE(result.changed());
    EXPECT_EQ(s->view.CompareCount, 1);
}

TEST(CurveCompare, CurvesTakeTheSlotsInTurnAndTheTwentiethCurveReplacesTheLast) {
    ViewState view;
    ChartContext context;
    const auto curveNamed = [](int i) {
        ComparedCurve c;
        c.points = {LevelSummaryRow{100.0 * i, 1, 1, 0, 0, 0}};
        c.maxLoad = 100.0f * i;
        c.name = QStringLiteral("P%1").arg(i);
        return c;
    };
    addComparedCurve(view, context, curveNamed(1));
    EXPECT_TRUE(context.CompareActive);
    EXPECT_EQ(view.CompareCount, 2);
    addComparedCurve(view, context, curveNamed(2));
    EXPECT_TRUE(context.CompareActive2);
    EXPECT_EQ(view.CompareCount, 3);
    for (int i = 3; i <= 19; ++i) addComparedCurve(view, context, curveNamed(i));
    EXPECT_EQ(view.CompareCount, 20);
    EXPECT_EQ(view.CompareSlotNames[19], QStringLiteral("P19"));
    addComparedCurve(view, context, curveNamed(20));
    EXPECT_EQ(view.CompareCount, 20);
    EXPECT_EQ(view.CompareSlotNames[19], QStringLiteral("P20"));
    EXPECT_EQ(context.ComparePoints[16][0].Load, 2000);
    EXPECT_EQ(context.CompareSlotMaxLoads[19], 2000.0f);

    view.CompareSlotNames[0] = QStringLiteral("S-12");
    closeComparison(view, context, /*testOpen=*/true);
    EXPECT_FALSE(context.CompareActive || context.CompareActive2);
    EXPECT_EQ(view.CompareCount, 1);
    EXPECT_EQ(view.CompareSlotNames[0], QStringLiteral("S-12"));
    EXPECT_TRUE(view.CompareSlotNames[1].isEmpty());
    addComparedCurve(view, context, curveNamed(7)); // a new comparison starts at slot 1
    EXPECT_EQ(view.CompareCount, 2);
}

TEST(CurveCompare, CurvesThatShareAPileNumberAreNamedByTheirFiles) {
    ViewState view;
    view.CompareSlotNames[0] = QStringLiteral("S-1 "); // the open test, as its header has it
    ChartContext context;
    const auto curve = [](const char* pile, const char* file) {
        ComparedCurve c;
        c.points = {LevelSummaryRow{100, 1, 1, 0, 0, 0}};
        c.maxLoad = 100;
        c.name = QString::fromLatin1(pile);
        c.fileName = QString::fromLatin1(file);
        return c;
    };
    const auto names = [&view] {
        QStringList out;
        for (int k = 1; k < view.CompareCount; ++k) out << view.CompareSlotNames[std::size_t(k)];
        return out;
    };
    addComparedCurve(view, context, curve("S-2", "a.vrt"));
    addComparedCurve(view, context, curve("S-3", "b.vrt"));
    EXPECT_EQ(names(), (QStringList{"S-2", "S-3"}));
    // A later file of the same pile number renames the earlier one too.
    addComparedCurve(view, context, curve("S-2", "c.vrt"));
    EXPECT_EQ(names(), (QStringList{"a.vrt", "S-3", "c.vrt"}));
    // The open test's pile number: the compared curve is named by its file, the open test keeps
    // its own name.
    addComparedCurve(view, context, curve("S-1", "d.vrt"));
    EXPECT_EQ(names(), (QStringList{"a.vrt", "S-3", "c.vrt", "d.vrt"}));
    EXPECT_EQ(view.CompareSlotNames[0], QStringLiteral("S-1 "));

    closeComparison(view, context, /*testOpen=*/true);
    addComparedCurve(view, context, curve("S-2", "e.vrt")); // the closed curves are gone
    EXPECT_EQ(names(), (QStringList{"S-2"}));
}

TEST(CurveCompare, SeveralFilesAreComparedFromOneChoiceUpToTheRoomOnTheChart) {
    auto s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 1; i <= 21; ++i) {
        paths << dir.filePath(QStringLiteral("P%1.vrt").arg(i));
        ASSERT_TRUE(QFile::copy(SlowTestPath, paths.back()));
    }
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a test");
    }
    ChartContext context;
    // Two files and one that cannot be compared: the two are, the third is named as refused.
    ScriptedAsker asker;
    asker.expectFile(QStringLiteral("打开文件"), QStringList{paths[0], text, paths[1]}.join(u'\n'));
    CommandResult result = CompareCurves(*s, context, asker);
    EXPECT_EQ(result.change, Change::View);
    EXPECT_EQ(result.curve, 1);
    EXPECT_EQ(result.message.text,
              QStringLiteral("文件notes.txt：只能对比vrt、vmk或vhn数据文件！"));
    EXPECT_EQ(s->view.CompareCount, 3);
    // Every file holds the open test's pile number: each curve is named by its file.
    EXPECT_EQ(s->view.CompareSlotNames[1], QStringLiteral("P1.vrt"));
    EXPECT_EQ(s->view.CompareSlotNames[2], QStringLiteral("P2.vrt"));

    // Nineteen more files: seventeen find room, the last two are named as left out.
    ScriptedAsker more;
    more.expectFile(QStringLiteral("打开文件"), paths.mid(2).join(u'\n'));
    result = CompareCurves(*s, context, more);
    EXPECT_EQ(s->view.CompareCount, 20);
    EXPECT_EQ(s->view.CompareSlotNames[19], QStringLiteral("P19.vrt"));
    EXPECT_EQ(result.message.text, QStringLiteral("曲线对比最多19个文件，其余2个文件未对比。"));
    EXPECT_EQ(result.message.icon, Icon::Exclamation);

    // With the chart full one file takes the last curve's place, as a single choice always did.
    ScriptedAsker last;
    last.expectFile(QStringLiteral("打开文件"), paths[20]);
    result = CompareCurves(*s, context, last);
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_EQ(s->view.CompareCount, 20);
    EXPECT_EQ(s->view.CompareSlotNames[19], QStringLiteral("P21.vrt"));
    EXPECT_FALSE(s->DataModified);
}

// Identical curves of several files end at one point: their names stand apart, stacked as level
// labels are, each written once, on the Q-s chart and the uplift chart.
TEST(CurveCompare, NamesOfCurvesEndingAtOnePointStandApart) {
    auto s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 1; i <= 19; ++i) {
        paths << dir.filePath(QStringLiteral("P%1.vrt").arg(i));
        ASSERT_TRUE(QFile::copy(SlowTestPath, paths.back()));
    }
    ChartContext context;
    ScriptedAsker asker;
    asker.expectFile(QStringLiteral("打开文件"), paths.join(u'\n'));
    CompareCurves(*s, context, asker);
    ASSERT_EQ(s->view.CompareCount, 20);
    QStringList names;
    for (int k = 0; k < s->view.CompareCount; ++k)
        names << s->view.CompareSlotNames[std::size_t(k)].trimmed();

    ChartCanvas qs, uplift;
    showCurve(*s, QsCurve, context, qs);
    showNamedCurve(*s, u"uplift-qs", context, uplift);
    for (const ChartCanvas* canvas : {&qs, &uplift}) {
        SCOPED_TRACE(canvas == &qs ? "Q-s" : "uplift");
        const std::optional<QRectF> window = canvas->displayList().window();
        ASSERT_TRUE(window);
        const double down = window->height() < 0 ? -1 : 1;
        const double xPerY = std::fabs(window->width() / window->height());
        double font = 30;
        std::vector<std::pair<QString, QRectF>> boxes;
        for (const DrawCall& c : canvas->calls()) {
            if (c.kind == DrawCall::Kind::Font) font = c.a;
            if (c.kind != DrawCall::Kind::Text || !names.contains(c.text)) continue;
            const double half = textWidthInEms(c.text) * font * xPerY / 2;
            boxes.emplace_back(
                c.text, QRectF(QPointF(c.a - half, c.b), QPointF(c.a + half, c.b + down * font))
                            .normalized());
        }
        ASSERT_EQ(boxes.size(), std::size_t(names.size()));
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(
                    boxes[i].second.adjusted(0.5, 0.5, -0.5, -0.5).intersects(boxes[j].second))
                    << boxes[i].first.toStdString() << " / " << boxes[j].first.toStdString();
    }
}

TEST(CurveCompare, TheComparedCurveIsDrawnWithItsNameOnTheQsChartUntilClosed) {
    auto s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    ChartContext context;
    ScriptedAsker asker;
    asker.expectFile(QStringLiteral("打开文件"), SlowTestPath);
    const CommandResult result = CompareCurves(*s, context, asker);
    EXPECT_EQ(result.change, Change::View);
    EXPECT_EQ(result.curve, 1);
    EXPECT_EQ(result.undo, UndoStep::None);
    EXPECT_FALSE(s->DataModified);
    ChartCanvas canvas;
    showCurve(*s, QsCurve, context, canvas);
    EXPECT_TRUE(drawsText(canvas.calls(), QStringLiteral("S-12")));
    EXPECT_TRUE(drawsText(canvas.calls(), QStringLiteral("pen-colour #000080"))); // slot 1

    CloseCurveCompare(*s, context);
    ChartCanvas after;
    showCurve(*s, QsCurve, context, after);
    EXPECT_FALSE(drawsText(after.calls(), QStringLiteral("S-12")));
    EXPECT_FALSE(drawsText(after.calls(), QStringLiteral("pen-colour #000080")));
}

} // namespace

namespace {

// The tests whose charts draw no compared curve (the self-balanced series share the first two
// slots' storage, horizontal tests have no Q-s chart): their menus do not offer the comparison,
// and the command asks nothing, says nothing and changes nothing.
TEST(CurveCompare, TestsWithoutTheComparisonAreLeftAlone) {
    for (const char* file : {"selfbalanced-311.zph", "horizontal-rows.vwy"}) {
        SCOPED_TRACE(file);
        auto s = openFixture(file);
        ASSERT_TRUE(s);
        const int count = s->view.CompareCount;
        ChartContext context;
        ScriptedAsker asker; // fails on any question
        EXPECT_EQ(CompareCurves(*s, context, asker), CommandResult{});
        EXPECT_TRUE(asker.log.isEmpty()) << asker.log.join(u'\n').toStdString();
        EXPECT_EQ(s->view.CompareCount, count);
        EXPECT_FALSE(context.CompareActive);
        EXPECT_FALSE(s->DataModified);
    }
}

} // namespace

// Typing into every cell of a later level's start, in every family: an edit that would join the
// level to the one above, or count its readings under another load, asks first and says so; No
// leaves the test as it was; Yes does what the question said; every other cell leaves the levels.
#include "core/tables/AfterEdit.h"

#include "RecordTestFixture.h"
#include "LsViewFixture.h"
#include "SelfBalancedRowsFixture.h"
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/model/HorizontalSummary.h"
#include "core/model/Recompute.h"
#include "core/platform/Asker.h"
#include "core/platform/ToolStates.h"
#include "core/tables/TableViews.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vrt;

namespace {

constexpr int G = 2; // grid row of table row 0

// Answers every question with `answer` and keeps what was asked.
struct LoggingAsker : Asker {
    explicit LoggingAsker(Answer a) : answer(a) {}
    Answer ask(const QString&, const QString& text, Buttons, Answer preferred, Icon) override {
        asked << text;
        preferredAnswers.push_back(preferred);
        return answer;
    }
    void tell(const QString&, const QString& text, Icon) override { told << text; }
    QString openFileName(const QString&, const QString&, int) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&, int, int*) override {
        return {};
    }
    Answer answer;
    QStringList asked, told;
    std::vector<Answer> preferredAnswers;
};

// The levels of the test as its family's summary holds them: each level's load and cumulative
// displacement.
std::vector<QStringList> summaryLevels(const Session& s) {
    std::vector<QStringList> levels;
    if (s.test.DataKind == DataKindCode::Horizontal) {
        for (const HorizontalLevelRow& level : s.derived.LevelSummarySP)
            levels.push_back({QString::number(double(level.Load)), level.LowerLoading});
        return levels;
    }
    for (const LevelSummaryRow& level : s.derived.LevelSummary)
        levels.push_back({QString::number(level.Load), QString::number(level.CumulativeSettlement)});
    return levels;
}

QStringList loadsOf(const std::vector<QStringList>& levels) {
    QStringList loads;
    for (const QStringList& level : levels) loads << level.value(0);
    return loads;
}

// One family's test with its record grid shown and the row of its second level's start.
struct FamilyCase {
    const char* name;
    std::function<std::unique_ptr<Session>()> make;
    int startRow;   // grid row of the second level's start
    const char* secondLoad; // the second level's load as shown
    int loadCol = 1;
    int timeCol = -1;  // typing a time there would make the start a reading
    int cycleCol = -1; // typing another cycle there would join the level to the one above
    const char* time = "10:33";
};

std::unique_ptr<Session> ordinary(int code, int layout = Layout::Vrt) {
    recordtests::RecordTest t(
        {
            {"--:--", 100, {}},
            {"08:00", 100, {0.21f, 0.22f, 0.23f, 0.24f}},
            {"08:15", 100, {0.31f, 0.32f, 0.33f, 0.34f}},
            {"--:--", 200, {}},
            {"09:00", 200, {0.61f, 0.62f, 0.63f, 0.64f}},
            {"09:15", 200, {0.71f, 0.72f, 0.73f, 0.74f}},
            {"--:--", 300, {}},
            {"10:00", 300, {1.01f, 1.02f, 1.03f, 1.04f}},
            {"10:15", 300, {1.11f, 1.12f, 1.13f, 1.14f}},
        },
        layout, code);
    recompute(*t.s);
    return std::move(t.s);
}

std::unique_ptr<Session> selfBalanced() {
    return selfbalancedtests::levelsTest(
        {{100, {"08:00", "08:15"}}, {200, {"09:00", "09:15"}}, {300, {"10:00", "10:15"}}});
}

std::unique_ptr<Session> horizontal() {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/H1.vwy");
    s->test.DataKind = DataKindCode::Horizontal;
    s->test.LoadStep = 40;
    const struct {
        const char* time;
        float load;
        int cycle;
    } rows[] = {{"08:00", 40, 1}, {"08:06", 40, 2}, {"08:12", 40, 3}, {"08:20", 80, 1},
                {"08:26", 80, 2}, {"08:32", 80, 3}, {"08:40", 120, 1}, {"08:46", 120, 2}};
    int i = 0;
    for (const auto& row : rows) {
        RecordRowSP& r = s->test.RecordTableSP.at(std::size_t(i));
        r.Time.setText(QString::fromLatin1(row.time));
        r.Load = row.load;
        r.Cycle = static_cast<std::int16_t>(row.cycle);
        r.Gauges.fill(1.0f + 0.1f * float(i));
        ++i;
    }
    s->test.RowCountSP = s->test.ReadingCount = i;
    s->test.RecordTableSP.at(std::size_t(i)).Load = RecordRowSP::EmptyLoad;
    recomputeHorizontal(*s);
    return s;
}

GridModel recordGridOf(Session& s) {
    GridModel grid;
    ToolStates tools;
    showRecordTable(s, {}, grid, tools);
    return grid;
}

std::vector<FamilyCase> families() {
    return {
        {"compression", [] { return ordinary(5); }, G + 3, "200", 1, 2},
        {"uplift", [] { return ordinary(13); }, G + 3, "200", 1, 2},
        {"plate", [] { return ordinary(15); }, G + 3, "200", 1, 2},
        {"anchor single cycle", [] { return ordinary(21); }, G + 3, "200", 1, 2},
        {"anchor cycles", [] { return ordinary(20); }, G + 3, "200", 1, 2},
        {"oil-pressure layout", [] { return ordinary(5, Layout::VrtOil); }, G + 3, "200", 1, 3},
        {"self-balanced", selfBalanced, G + 3, "200", 1, 2},
        {"horizontal", horizontal, G + 3, "80", 1, -1, 3},
    };
}

// What an edit of the cell did: the questions asked, and the test and its levels after it.
struct Outcome {
    QStringList asked;
    CommandResult result;
    std::vector<QStringList> levels;
    bool testUnchanged = false;
};

Outcome typeInto(const FamilyCase& family, int col, const QString& text, Answer answer) {
    std::unique_ptr<Session> s = family.make();
    GridModel grid = recordGridOf(*s);
    const StoredTest before = s->test;
    LoggingAsker asker(answer);
    grid.setEditedText(family.startRow, col, text);
    Outcome out;
    out.result = afterCellEdit(*s, grid, family.startRow, col, asker);
    out.asked = asker.asked;
    for (const Answer preferred : asker.preferredAnswers) EXPECT_EQ(preferred, Answer::No);
    out.levels = summaryLevels(*s);
    out.testUnchanged = s->test == before;
    return out;
}

TEST(LevelStartEdits, EveryCellOfALaterLevelStartInEveryFamily) {
    for (const FamilyCase& family : families()) {
        SCOPED_TRACE(family.name);
        const std::unique_ptr<Session> fresh = family.make();
        const std::vector<QStringList> levels = summaryLevels(*fresh);
        ASSERT_EQ(levels.size(), 3u);
        GridModel shown = recordGridOf(*fresh);
        for (int col = 1; col < shown.cols(); ++col) {
            SCOPED_TRACE(col);
            const bool time = col == family.timeCol, cycle = col == family.cycleCol,
                       load = col == family.loadCol;
            const QString text = time    ? QString::fromLatin1(family.time)
                                 : cycle ? QStringLiteral("4")
                                 : load  ? QStringLiteral("250")
                                         : QStringLiteral("1.5");
            const bool asks = time || cycle || load;

            // No: the test and its levels stay as they were, and nothing is to be undone.
            const Outcome no = typeInto(family, col, text, Answer::No);
            if (!asks) {
                EXPECT_TRUE(no.asked.isEmpty()) << no.asked.join(u'|').toStdString();
                EXPECT_EQ(loadsOf(no.levels), loadsOf(levels));
                continue;
            }
            EXPECT_TRUE(no.testUnchanged);
            EXPECT_EQ(no.levels, levels);
            EXPECT_NE(no.result.undo, UndoStep::Push);
            // A cycle that would leave the levels unnumbered is refused with its reason.
            if (cycle && no.asked.isEmpty()) {
                EXPECT_FALSE(no.result.message.text.isEmpty());
                continue;
            }
            ASSERT_EQ(no.asked.size(), 1);

            // Yes: what the question said.
            const Outcome yes = typeInto(family, col, text, Answer::Yes);
            ASSERT_EQ(yes.asked, no.asked);
            const QString& question = yes.asked.front();
            EXPECT_EQ(yes.result.undo, UndoStep::Push);
            if (load) {
                EXPECT_TRUE(question.contains(
                    QStringLiteral("由 %1 改为 250").arg(QLatin1String(family.secondLoad))))
                    << question.toStdString();
                EXPECT_TRUE(question.contains(u"2 条读数")) << question.toStdString();
                ASSERT_EQ(yes.levels.size(), 3u);
                EXPECT_EQ(yes.levels[1].value(0), u"250");
            } else {
                EXPECT_TRUE(question.contains(u"第 2 级")) << question.toStdString();
                EXPECT_TRUE(question.contains(u"并入上一级")) << question.toStdString();
                EXPECT_EQ(yes.levels.size(), 2u); // the level joined the one above
                EXPECT_NE(loadsOf(yes.levels).indexOf(loadsOf(levels)[1]), 1);
            }
        }
    }
}

// A load typed into a level start that every reading of the level carries already, or the
// readings' own loads typed over the start, changes no reading's level: no question. So is the
// last level of a test whose start stands alone.
TEST(LevelStartEdits, ALoadItsReadingsCarryAsksNothing) {
    const Outcome same = typeInto(families().front(), 1, QStringLiteral("200"), Answer::No);
    EXPECT_TRUE(same.asked.isEmpty());
    EXPECT_TRUE(same.testUnchanged);

    recordtests::RecordTest bare({{"--:--", 100, {}}, {"08:00", 100, {0.2f}}, {"--:--", 200, {}}});
    LoggingAsker asker(Answer::No);
    bare.grid.setEditedText(G + 2, 1, u"300");
    const CommandResult out = afterCellEdit(*bare.s, bare.grid, G + 2, 1, asker);
    EXPECT_TRUE(asker.asked.isEmpty());
    EXPECT_TRUE(out.changed());
    EXPECT_EQ(bare.s->test.RecordTable[2].Values[Value::Load], 300);
}

// The question says which way the level goes when the typed load passes the level above.
TEST(LevelStartEdits, ALoadBelowTheLevelAboveSaysTheLevelBecomesAnUnloadingLevel) {
    const Outcome down = typeInto(families().front(), 1, QStringLiteral("50"), Answer::No);
    ASSERT_EQ(down.asked.size(), 1);
    EXPECT_TRUE(down.asked[0].contains(u"低于上一级的 100 kN，本级将成为卸载级"))
        << down.asked[0].toStdString();
}

// A test without readings, typed into in its load-settlement view: a level's first row is its
// row at 0 minutes, and other minutes there join the level to the one above.
TEST(LevelStartEdits, TheFirstRowOfALoadSettlementLevel) {
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        lsview::LsView v({{100, {"0", "5", "15"}}, {200, {"0", "5", "15"}}});
        ASSERT_EQ(v.t.s->derived.LevelSummary.size(), 2u);
        const StoredTest before = v.t.s->test;
        LoggingAsker asker(answer);
        v.t.grid.setEditedText(G + 3, 2, u"20");
        const CommandResult out = afterCellEdit(*v.t.s, v.t.grid, G + 3, 2, asker);
        ASSERT_EQ(asker.asked.size(), 1);
        EXPECT_TRUE(asker.asked[0].startsWith(u"第 2 级（200 kN）的首行历时改为 20 分钟后"))
            << asker.asked[0].toStdString();
        EXPECT_TRUE(asker.asked[0].contains(u"本行和本级的 2 条读数都将并入上一级（100 kN）"));
        if (answer == Answer::No) {
            EXPECT_TRUE(v.t.s->test == before);
            EXPECT_FALSE(out.changed());
        } else {
            EXPECT_EQ(v.t.s->derived.LevelSummary.size(), 1u);
        }
    }
}

} // namespace

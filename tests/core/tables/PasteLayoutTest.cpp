// Rows copied from one record grid go into another only where the columns mean the same: grids
// of one width whose columns hold other things (the self-balanced layouts of code 61 and of the
// other codes, loads in kN and in kPa) refuse them and keep the test as it was.
#include "core/tables/ClipboardRows.h"

#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "support/OpenedFixture.h"
#include "support/RecordDesk.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vrt;

namespace paste_layout_tests {

namespace {

constexpr int Reading = 3; // grid row of the second reading of the first level in each fixture

struct Copied {
    QString text, layout;
};

Copied copyReadings(const char* fixture, const std::function<void(Session&)>& change) {
    std::unique_ptr<Session> s = openFixture(fixture);
    if (!s) return {};
    if (change) change(*s);
    const GridModel grid = ringrun::shownTable(*s, 1);
    const ClipboardOutcome out = EditCopy(grid, {Reading, Reading + 1}, false);
    return {out.clipboardText.value_or(QString()), out.clipboardLayout};
}

void kilopascals(Session& s) {
    s.test.LoadInKn = false;
}
void codeEighty(Session& s) {
    s.test.StandardCode = 80;
}

} // namespace

TEST(PasteLayout, RowsGoOnlyIntoAGridOfTheSameHeadings) {
    const struct {
        const char* from;
        std::function<void(Session&)> fromChange;
        const char* into;
        std::function<void(Session&)> intoChange;
        bool taken;
        const char* refusal;
    } cases[] = {
        {"selfbalanced-code61.zph",
         {},
         "selfbalanced-oil.zph",
         codeEighty,
         false,
         "剪贴板中的行复制自列的排列不同的记录表：其第7列是“各表读数(mm) 位移3↓”，"
         "记录表第7列是“各表读数(mm) 位移3↑”，未粘贴。"},
        {"selfbalanced-oil.zph",
         codeEighty,
         "selfbalanced-code61.zph",
         {},
         false,
         "剪贴板中的行复制自列的排列不同的记录表：其第7列是“各表读数(mm) 位移3↑”，"
         "记录表第7列是“各表读数(mm) 位移3↓”，未粘贴。"},
        {"slow-test.vrt",
         {},
         "slow-test.vrt",
         kilopascals,
         false,
         "剪贴板中的行复制自列的排列不同的记录表：其第1列是“荷载(kN)”，记录表第1列是“荷载(kPa)”，"
         "未粘贴。"},
        {"selfbalanced-oil.zph", {}, "selfbalanced-oil.zph", codeEighty, true, ""},
        {"selfbalanced-code61.zph", {}, "selfbalanced-code61.zph", {}, true, ""},
        {"slow-test.vrt", {}, "slow-test.vrt", {}, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " into " + c.into);
        const Copied copied = copyReadings(c.from, c.fromChange);
        ASSERT_FALSE(copied.text.isEmpty());
        for (bool insert : {false, true}) {
            SCOPED_TRACE(insert ? "paste before" : "paste over");
            std::unique_ptr<Session> s = openFixture(c.into);
            ASSERT_TRUE(s);
            if (c.intoChange) c.intoChange(*s);
            const Session before = s->duplicate();
            GridModel grid = ringrun::shownTable(*s, 1);
            grid.setCurrent(Reading, 1);
            const GridModel gridBefore = grid;
            const ClipboardOutcome out =
                insert ? EditPasteInsert(*s, grid, copied.text, true, copied.layout)
                       : EditPaste(*s, grid, copied.text, true, copied.layout);
            EXPECT_EQ(out.result.changed(), c.taken);
            if (c.taken) continue;
            EXPECT_EQ(out.result.message.text, QString::fromUtf8(c.refusal));
            EXPECT_TRUE(out.CopyPending); // the rows may still go into a test of their layout
            EXPECT_TRUE(s->test.RecordTable == before.test.RecordTable);
            EXPECT_EQ(s->test.ReadingCount, before.test.ReadingCount);
            EXPECT_FALSE(s->DataModified);
            for (int r = 0; r < grid.rows(); ++r)
                for (int col = 0; col < grid.cols(); ++col)
                    ASSERT_EQ(grid.text(r, col), gridBefore.text(r, col)) << r << ", " << col;
        }
    }
}

} // namespace paste_layout_tests

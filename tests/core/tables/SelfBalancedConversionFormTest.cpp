// The conversion dialog's work on a self-balanced test: the boxes it opens with, the checks that
// refuse and change nothing, the parameters stored in the header as one undo step without the
// file being written, and the header items the pile type does not check left alone.
#include "core/families/selfbalanced/SelfBalancedConversionForm.h"
#include "core/app/CommandRegistry.h"
#include "core/app/CommandRunner.h"
#include "core/app/CoreCommands.h"
#include "core/base/VbNumber.h"
#include "core/charts/CurveViews.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/ToolStates.h"
#include "core/tables/UndoHistory.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/DataFileBytes.h"

#include <functional>
#include <memory>

using namespace vrt;

namespace selfbalanced_conversion_form_tests {

namespace {

using Items = std::array<const char*, ConversionParameterCount>;

// The self-balanced fixture copied into `dir` and opened from there, its rows 61 to 66 set.
std::unique_ptr<Session> openedCopy(const QTemporaryDir& dir, const Items& items) {
    // The fixture is copied so that a test may save over its file. The items are set only after
    // opening: they are in the session, while the copy on disk keeps its own until a test saves.
    const QString path = dir.filePath(QStringLiteral("Z1.zph"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/selfbalanced-311.zph"), path));
    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome read = openRecordFile(path, previous, OpenEntry::ByName);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened);
    // EXPECT_EQ does not end the function, so a failed opening gets here without a session. The
    // null goes to the caller, which has to assert on it before use.
    if (!read.session) return nullptr;
    for (int k = 0; k < ConversionParameterCount; ++k)
        setHeaderText(read.session->test.RecordTable, 61 + k, Field::A,
                      QString::fromUtf8(items[std::size_t(k)]));
    return std::move(read.session);
}

// A session made in memory with nothing but the six header items and a path that is not opened
// here. It is enough for the checks and the storing, while tests that convert real levels need
// openedCopy.
std::unique_ptr<Session> headerTest(const Items& items) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/Z1.zph");
    for (int k = 0; k < ConversionParameterCount; ++k)
        setHeaderText(s->test.RecordTable, 61 + k, Field::A,
                      QString::fromUtf8(items[std::size_t(k)]));
    return s;
}

QStringList storedItems(const Session& s) {
    QStringList items;
    for (int k = 0; k < ConversionParameterCount; ++k)
        items << headerText(s.test.RecordTable, 61 + k, Field::A);
    return items;
}

// Fills the boxes in the order of header rows 61 to 66: L, Ep, Ap, W, γ and γ2. The texts are
// passed on untouched, blanks included, so that the form's own trimming and checks are what gets
// tested.
ConversionEntries entries(const Items& boxes, bool uplift) {
    ConversionEntries e;
    for (std::size_t k = 0; k < boxes.size(); ++k) e.boxes[k] = QString::fromUtf8(boxes[k]);
    e.uplift = uplift;
    return e;
}

// Valid texts written as the boxes show them. Stored, the first five become 12, 3E+07, 0.5, 100
// and 0.8.
constexpr Items Typed = {"12", "30000000", "0.500", "100.00", "0.8", "1.0"};

// The dialog as a command, its buttons pressed by `press`.
class DialogCommand : public Command {
public:
    explicit DialogCommand(std::function<void(ConversionForm&)> press) : press_(std::move(press)) {}
    // One form lives for the whole run and its result is returned once, after all presses. That is
    // why several saves in one dialog reach the runner as one command.
    CommandResult run(Session& s, Asker& asker) override {
        ConversionForm form(s, asker);
        press_(form);
        return form.result();
    }

private:
    std::function<void(ConversionForm&)> press_;
};

// The runner needs a window to report to. This one shows nothing and gives a default grid
// position, so a test reads the outcome from the result and the session alone.
struct QuietWindow : CommandNotifier {
    void showViews(const CommandResult&) override {}
    void showMenus() override {}
    void showMessage(const CommandMessage&) override {}
    GridPosition gridPosition() const override { return {}; }
};

// The equivalent loads of every level, an empty one as NaN.
std::vector<float> convertedLoads(const Session& s) {
    // An empty level stays in the list, so positions match the level numbers. NaN equals nothing,
    // not even itself, so a later EXPECT_FLOAT_EQ on such a level fails instead of passing
    // unnoticed.
    std::vector<float> loads;
    for (const ConvertedLevel& level : convertSelfBalanced(s.test, s.derived).levels)
        loads.push_back(level.load.value_or(std::nanf("")));
    return loads;
}

} // namespace

// Each box has its own form: Ep without an exponent, Ap with three decimals, W with two, γ and γ2
// with at least one. So 3E+07 shows as 30000000 and 0.5 as 0.500 for Ap, but 420.555 keeps its
// third decimal for W.
TEST(ConversionForm, OpensWithTheStoredParametersInTheirFormsAndChangesNothing) {
    struct Case {
        Items stored;
        Items shown;
    } cases[] = {
        {{"7.5", "3E+07", "0.5", "12", "0.8", "1.1"},
         {"7.5", "30000000", "0.500", "12.00", "0.8", "1.1"}},
        // "0" and texts that are no number show empty boxes, γ2 "1.0".
        {{"0", "abc", "0", "", "x", ""}, {"", "", "", "", "", "1.0"}},
        {{"12.50", "0.0", "1E-05", "-3", "1", "0"},
         {"12.50", "000", "0.00001", "-3.00", "1.0", "1.0"}},
        // A value with more digits than its form shows them all, so that it reads back as stored.
        {{"12", "31234567", "0.7854", "420.555", "0.75", "1.25"},
         {"12", "31234567", "0.7854", "420.555", "0.75", "1.25"}},
        {{"12", "12345.6", "7.854E-05", "0.001", "1.05", "1E-06"},
         {"12", "12345.6", "0.00007854", "0.001", "1.05", "0.000001"}},
    };
    for (const Case& c : cases) {
        auto s = headerTest(c.stored);
        const QStringList before = storedItems(*s);
        const ConversionEntries shown = conversionEntriesOf(s->test);
        for (std::size_t k = 0; k < shown.boxes.size(); ++k)
            EXPECT_EQ(shown.boxes[k], c.shown[k]) << c.stored[k];
        EXPECT_FALSE(shown.uplift);
        EXPECT_EQ(storedItems(*s), before);
    }
    auto uplift = headerTest(Typed);
    uplift->test.SelfBalancedUplift = true;
    EXPECT_TRUE(conversionEntriesOf(uplift->test).uplift);
}

// The cases fix the order of the checks: first empty boxes, then texts that are no number, then
// values not above 0. With "x" for L and an empty W, the message is about W although L comes
// first. The uplift cases fill L to γ properly, so only γ2 can be refused.
TEST(ConversionForm, AFailedCheckTellsWhyWithTheStopIconAndChangesNothing) {
    struct Case {
        Items boxes;
        bool uplift;
        const char* message;
        int box; // the box the message names
    } cases[] = {
        {{"12", "3E+07", "", "100", "0.8", "1"},
         false,
         "请输入相关参数！\n桩身截面面积 Ap未填写。",
         2},
        {{"12", "3E+07", "0.5", "abc", "0.8", "1"},
         false,
         "请输入数字！\n荷载箱上部桩自重 W应为数字。",
         3},
        {{"12", "0", "0.5", "100", "0.8", "1"},
         false,
         "请输入相关参数\n桩身弹性模量 Ep应大于 0。",
         1},
        {{"12", "3E+07", "0.5", "0", "0.8", "1"},
         false,
         "请输入相关参数\n荷载箱上部桩自重 W应大于 0。",
         3},
        {{"12", "3E+07", "0.5", "100", "-0.8", "1"},
         false,
         "请输入相关参数\n修正系数 γ应大于 0。",
         4},
        // Blanks are text, not an empty box; a value no single holds is no number.
        {{"   ", "3E+07", "0.5", "100", "0.8", "1"},
         false,
         "请输入数字！\n上段桩长度 L应为数字。",
         0},
        {{"12", "1E+40", "0.5", "100", "0.8", "1"},
         false,
         "请输入数字！\n桩身弹性模量 Ep应为数字。",
         1},
        // An empty box is told before a box that is no number.
        {{"x", "3E+07", "0.5", "", "0.8", "1"},
         false,
         "请输入相关参数！\n荷载箱上部桩自重 W未填写。",
         3},
        {{"12", "3E+07", "0.5", "100", "0.8", ""},
         true,
         "请输入相关参数！\n抗拔摩阻力转换系数 γ2未填写。",
         5},
        {{"12", "3E+07", "0.5", "100", "0.8", "a"},
         true,
         "请输入数字！\n抗拔摩阻力转换系数 γ2应为数字。",
         5},
        {{"12", "3E+07", "0.5", "100", "0.8", "0"},
         true,
         "请输入相关参数\n抗拔摩阻力转换系数 γ2应大于 0。",
         5},
    };
    for (const Case& c : cases) {
        // The stored items differ from the boxes and the uplift flag is the opposite of the one
        // entered. A refusal that had already stored a part of the entries would show in the
        // comparisons below.
        auto s = headerTest({"1", "2", "3", "4", "5", "6"});
        s->test.SelfBalancedUplift = !c.uplift;
        ScriptedAsker asker;
        asker.expect(QString::fromUtf8(c.message));
        ConversionForm form(*s, asker);
        EXPECT_FALSE(form.save(entries(c.boxes, c.uplift))) << c.message;
        // Scripted a second time because save and convert both run the check, and each has to tell
        // the message itself.
        asker.expect(QString::fromUtf8(c.message));
        EXPECT_FALSE(form.convert(entries(c.boxes, c.uplift))) << c.message;
        EXPECT_EQ(form.refusedBox(), std::optional(ConversionParameter(c.box))) << c.message;
        EXPECT_TRUE(asker.done());
        EXPECT_EQ(asker.log.value(0),
                  QStringLiteral("系统警告！: ") + QString::fromUtf8(c.message));
        EXPECT_EQ(asker.lastIcon, Icon::Stop);
        EXPECT_EQ(storedItems(*s), (QStringList{"1", "2", "3", "4", "5", "6"}));
        EXPECT_EQ(s->test.SelfBalancedUplift, !c.uplift);
        EXPECT_FALSE(s->DataModified);
        // An untouched result means that the command around the dialog has no change to report and
        // no undo step to store.
        EXPECT_EQ(form.result(), CommandResult());
    }
}

// Only the texts of the checked parameters are rewritten, each as the number it reads as: " 12 "
// becomes 12 and "0.500" becomes 0.5. In compression "abc" for γ2 is neither refused nor stored,
// so its 9 stays.
TEST(ConversionForm, StoresOnlyTheParametersThePileTypeChecks) {
    struct Case {
        Items boxes;
        bool uplift;
        QStringList stored;
    } cases[] = {
        // Compression: L to γ as single-precision texts; γ2's box is not looked at.
        {{" 12 ", "30000000", "0.500", "100.00", "0.8", "abc"},
         false,
         {"12", "3E+07", "0.5", "100", "0.8", "9"}},
        // Uplift: γ2 alone; the empty boxes leave their items as they were.
        {{"", "", "", "", "", "1.2"}, true, {"1", "2", "3", "4", "5", "1.2"}},
    };
    for (const Case& c : cases) {
        auto s = headerTest({"1", "2", "3", "4", "5", "9"});
        ScriptedAsker asker;
        ConversionForm form(*s, asker);
        EXPECT_TRUE(form.save(entries(c.boxes, c.uplift)));
        EXPECT_EQ(storedItems(*s), c.stored);
        // The pile type itself is stored by the save too, in both directions.
        EXPECT_EQ(s->test.SelfBalancedUplift, c.uplift);
        EXPECT_TRUE(s->DataModified);
        EXPECT_EQ(form.result().change, Change::Test);
        EXPECT_EQ(form.result().undo, UndoStep::Push);
        EXPECT_TRUE(asker.log.isEmpty());
    }
    // The same values again change nothing.
    auto same = headerTest({"12", "3E+07", "0.5", "100", "0.8", "9"});
    ScriptedAsker asker;
    ConversionForm form(*same, asker);
    // What counts is the text that would be stored, not the one in the box. 30000000 gives 3E+07
    // and 100.00 gives 100, both already in the header, so the test is not marked as changed.
    EXPECT_TRUE(form.save(entries(Typed, false)));
    EXPECT_FALSE(same->DataModified);
    EXPECT_EQ(form.result(), CommandResult());
}

TEST(ConversionForm, SavesAndConvertsAsOneUndoStepWithoutWritingTheFile) {
    QTemporaryDir dir;
    auto s = openedCopy(dir, {"", "", "", "", "", ""});
    ASSERT_TRUE(s);
    const QByteArray file = [&] {
        QFile f(s->CurrentFilePath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The reading function returns an empty array when the file can't be opened. Without this
    // check two failed reads would compare as equal at the end.
    ASSERT_FALSE(file.isEmpty());
    UndoRing undo;
    ToolStates tools;
    // Has to come after the items are set and before the command runs, so that the empty items are
    // the state the undo returns to.
    ResetHistory(undo, *s, {}, tools);
    CommandRegistry registry;
    registerCoreCommands(registry, undo, tools);
    // Presses save and then convert with other values in the same run, so that the header changes
    // twice before the runner sees a result.
    registry.add(QStringLiteral("dialog"), std::make_unique<DialogCommand>([](ConversionForm& f) {
                     EXPECT_TRUE(f.save(entries({"10", "3E+07", "0.5", "90", "0.7", "1"}, false)));
                     EXPECT_TRUE(f.convert(entries(Typed, false)));
                 }));
    QuietWindow window;
    ScriptedAsker asker;
    CommandRunner runner(*s, undo, tools, registry, window, asker);

    const CommandResult result = runner.run(QStringLiteral("dialog"));
    // The values of the second press are stored. γ2 stays empty because the pile type is
    // compression, although its box held 1.0.
    EXPECT_EQ(storedItems(*s), (QStringList{"12", "3E+07", "0.5", "100", "0.8", ""}));
    EXPECT_TRUE(s->DataModified);
    // The conversion table and the converted curve are asked for.
    EXPECT_EQ(result.table, 2);
    EXPECT_TRUE(result.refresh.testFlag(Refresh::Curve));
    EXPECT_EQ(result.curve, ConvertedCurve);
    // The two saves have moved the history on by one step, not two.
    EXPECT_EQ(undo.UndoIndex, 1);
    QFile after(s->CurrentFilePath);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), file);

    // One undo takes both saves back.
    runner.run(QStringLiteral("miEUndo"));
    // The items are empty again, as at the start, and not those of the first press, such as 10 for
    // L or 90 for W.
    EXPECT_EQ(storedItems(*s), (QStringList{"", "", "", "", "", ""}));
}

TEST(ConversionForm, UntouchedBoxesConvertWithTheStoredParametersAndKeepTheFileAsItWas) {
    using namespace vrt::testsupport;
    QTemporaryDir dir;
    // Ap, W and γ have more digits than their boxes show by default. Rounded by the boxes, 0.7854
    // would come back as 0.785 and change both the header and the loads.
    auto written = openedCopy(dir, {"12", "3E+07", "0.7854", "420.555", "0.75", "1.25"});
    ASSERT_TRUE(written);
    const QString path = written->CurrentFilePath;
    ASSERT_EQ(saveTestAs(*written, path), std::nullopt);
    const QByteArray file = dataFileBytes(path);
    // The test goes on with a session read back from the saved file, so the parameters have gone
    // through the file once before the dialog shows them.
    ReadOutcome read = openDataFileByName(path);
    ASSERT_TRUE(read.session);
    Session& s = *read.session;
    const QStringList stored = storedItems(s);
    EXPECT_EQ(stored, (QStringList{"12", "3E+07", "0.7854", "420.555", "0.75", "1.25"}));

    for (const bool uplift : {false, true}) {
        s.test.SelfBalancedUplift = uplift;
        // Cleared for each pile type, so that the check below sees only what this conversion did.
        s.DataModified = false;
        const std::vector<float> loads = convertedLoads(s);
        // With an empty list the comparison of the loads would pass without comparing anything.
        ASSERT_GT(loads.size(), 2u);
        ScriptedAsker asker;
        ConversionForm form(s, asker);
        // Converts with exactly the entries the form opened with, as when the engineer presses the
        // button without touching a box.
        EXPECT_TRUE(form.convert(form.loaded())) << uplift;
        EXPECT_EQ(storedItems(s), stored) << uplift;
        EXPECT_FALSE(s.DataModified) << uplift;
        EXPECT_EQ(form.result().undo, UndoStep::None) << uplift;
        const std::vector<float> after = convertedLoads(s);
        for (std::size_t k = 0; k < loads.size(); ++k)
            EXPECT_FLOAT_EQ(after[k], loads[k]) << uplift << " level " << k;
        if (uplift) {
            const SelfBalancedConversion c = convertSelfBalanced(s.test, s.derived);
            // In uplift the equivalent load is the level's load divided by γ2, here 1.25, so a
            // level of 500 gives 400. A level without a load becomes -1 and fails the comparison.
            for (const ConvertedLevel& level : c.levels)
                EXPECT_FLOAT_EQ(level.load.value_or(-1), level.levelLoad / 1.25f);
        }
    }
    // The loop ends with uplift switched on. Compression is put back before saving, so that the
    // bytes can be compared with those of the first save.
    s.test.SelfBalancedUplift = false;
    ASSERT_EQ(saveTestAs(s, path), std::nullopt);
    EXPECT_EQ(dataFileBytes(path), file);
}

// The second case shows the limit of seven digits: 31234567 is stored as 3.123457E+07 and comes
// back as 31234570, and 12.3456789 becomes 12.34568. γ2 is not stored in compression, so its item
// stays empty and its box shows 1.0.
TEST(ConversionForm, ATypedValueIsStoredAndShownAsTypedWhenTheDialogOpensAgain) {
    struct Case {
        Items typed;
        QStringList stored;
        Items shown;
    } cases[] = {
        {{"12", "30000000", "0.7854", "420.555", "0.75", "1.25"},
         {"12", "3E+07", "0.7854", "420.555", "0.75", ""},
         {"12", "30000000", "0.7854", "420.555", "0.75", "1.0"}},
        // Beyond a single's digits the value is kept as the single holds it.
        {{"12.3456789", "31234567", "0.78539816", "420.5", "0.7", "1"},
         {"12.34568", "3.123457E+07", "0.7853982", "420.5", "0.7", ""},
         {"12.34568", "31234570", "0.7853982", "420.50", "0.7", "1.0"}},
    };
    for (const Case& c : cases) {
        // Ap and W start close to the typed values, 0.785 against 0.7854 and 420.56 against
        // 420.555. A comparison by rounded texts would take them for unchanged and keep the old
        // ones.
        auto s = headerTest({"10", "3E+07", "0.785", "420.56", "0.8", ""});
        ScriptedAsker asker;
        ConversionForm form(*s, asker);
        EXPECT_TRUE(form.convert(entries(c.typed, false))) << c.typed[2];
        EXPECT_EQ(storedItems(*s), c.stored);
        const ConversionEntries again = conversionEntriesOf(s->test);
        for (std::size_t k = 0; k < again.boxes.size(); ++k)
            EXPECT_EQ(again.boxes[k], c.shown[k]) << c.typed[k];
        // The conversion has to calculate with the γ that was typed, so the parameter it reads is
        // compared with the number in the box.
        EXPECT_FLOAT_EQ(conversionParameters(s->test).correction,
                        float(toNumber(QString::fromUtf8(c.typed[4])).value_or(0)));
    }
}

// The uplift conversion reads L to γ as well (the pile's own compression): a box of them the
// engineer typed in is checked and stored as with compression, an empty one stays as it is.
TEST(ConversionForm, AnUpliftConversionKeepsTheCompressionBoxesTyped) {
    // Only γ differs from the entries below, 0.75 against 0.7. The other boxes read as the values
    // already stored, so their items keep their texts.
    auto s = headerTest({"20", "3E+07", "0.7854", "420.555", "0.75", "1.25"});
    ScriptedAsker asker;
    ConversionForm form(*s, asker);
    EXPECT_TRUE(
        form.convert(entries({"20", "30000000", "0.7854", "420.555", "0.7", "1.25"}, true)));
    EXPECT_EQ(storedItems(*s), (QStringList{"20", "3E+07", "0.7854", "420.555", "0.7", "1.25"}));
    EXPECT_EQ(conversionEntriesOf(s->test).box(ConversionParameter::Correction), u"0.7");
    // A typed box that is no number is refused in words, as with compression.
    ConversionForm again(*s, asker);
    asker.expect(QStringLiteral("请输入数字！\n桩身截面面积 Ap应为数字。"));
    // The refusal comes from Ap, a box that the uplift check passes over when it is empty. The
    // items stay as the first conversion left them.
    EXPECT_FALSE(again.convert(entries({"20", "30000000", "x", "420.555", "0.7", "1.25"}, true)));
    EXPECT_EQ(storedItems(*s), (QStringList{"20", "3E+07", "0.7854", "420.555", "0.7", "1.25"}));
    // Empty boxes (nothing stored) stay empty; γ2 alone is needed.
    auto bare = headerTest({"", "", "", "", "", "1.25"});
    ConversionForm upliftOnly(*bare, asker);
    // Five empty boxes do not stop the conversion here, whereas in compression an empty one of
    // them is refused. Only γ2 changes, from 1.25 to 1.5.
    EXPECT_TRUE(upliftOnly.convert(entries({"", "", "", "", "", "1.5"}, true)));
    EXPECT_EQ(storedItems(*bare), (QStringList{"", "", "", "", "", "1.5"}));
}

} // namespace selfbalanced_conversion_form_tests

// The table, curve, history and restore commands.
#include "core/app/CoreCommands.h"

#include "core/app/Associations.h"
#include "core/app/CommandRegistry.h"
#include "core/charts/CurveViews.h"
#include "core/family/Family.h"
#include "core/files/OpenFile.h"
#include "core/model/Session.h"
#include "core/standards/StandardDialog.h"
#include "core/tables/OriginalCurve.h"
#include "core/tables/RecordCommands.h"
#include "core/tables/UndoHistory.h"

#include <QDir>
#include <memory>

namespace vrt {

namespace {

// Shows table 1 (record), 2 (load-settlement) or 3 (summary).
class ShowTable : public Command {
public:
    explicit ShowTable(int view) : view_(view) {}
    CommandResult run(Session& s, Asker&) override {
        // A family without a load-settlement table shows a table of its own in that place
        // only through its own command.
        if (view_ == 2 && !familyOf(s.test).records.loadSettlementTable) return {};
        CommandResult result;
        result.change = Change::View;
        result.refresh = Refresh::Table;
        result.table = view_;
        return result;
    }
    bool mayChangeTest() const override { return false; }

private:
    int view_;
};

// Shows curve 1 (Q-s), 2 (s-lgQ) or 3 (s-lgt).
class ShowCurve : public Command {
public:
    explicit ShowCurve(int view) : view_(view) {}
    CommandResult run(Session&, Asker&) override {
        CommandResult result;
        result.change = Change::View;
        result.refresh = Refresh::Curve;
        result.curve = view_;
        return result;
    }
    bool mayChangeTest() const override { return false; }

private:
    int view_;
};

// Undo or redo: the test of the step before or after, the grid left where the engineer is (the
// place a step was taken at is where the grid stood after that step, the table's end after an
// open, not where the engineer is looking now).
class WalkHistory : public Command {
public:
    WalkHistory(UndoRing& ring, ToolStates& tools, bool forward)
        : ring_(ring), tools_(tools), forward_(forward) {}
    CommandResult run(Session& s, Asker&) override {
        // Undo and redo act on the working test: the raw-reading view ends first, and that
        // is all an undo does while it is on.
        std::optional<CommandResult> ended;
        if (s.view.OriginalCurveShown) {
            ended = ToggleOriginalCurve(s);
            if (!forward_) return *ended;
        }
        const std::optional<GridPosition> position =
            forward_ ? Redo(ring_, s, tools_) : Undo(ring_, s, tools_);
        if (!position) return ended.value_or(CommandResult{});
        CommandResult result;
        result.change = Change::Test;
        result.refresh = HistoryStepRefresh;
        result.keepGridPosition = true;
        return result;
    }

private:
    UndoRing& ring_;
    ToolStates& tools_;
    bool forward_;
};

class ToggleRawView : public Command {
public:
    CommandResult run(Session& s, Asker&) override { return ToggleOriginalCurve(s); }
};

class SwitchUnloadSlgt : public Command {
public:
    CommandResult run(Session& s, Asker&) override { return ToggleUnloadSlgt(s); }
};

class RestoreRawReadings : public Command {
public:
    CommandResult run(Session& s, Asker& asker) override {
        return restoreFromRawReadings(s, asker);
    }
};

// "自动修正循环数": the family's own numbering of its cycles; nothing for records without any.
class NumberCycles : public Command {
public:
    CommandResult run(Session& s, Asker&) override {
        const auto own = familyOf(s.test).records.numberOwnCycles;
        return own ? own(s) : CommandResult{};
    }
};

} // namespace

CommandResult openResult(const OpenReport& report) {
    if (report.outcome != OpenOutcome::Opened) return {};
    CommandResult result;
    result.change = Change::NewTest;
    result.undo = UndoStep::Reset;
    result.refresh = Refresh::Caption | Refresh::HeaderPanel | Refresh::Table | Refresh::Curve;
    result.curve = QsCurve;
    if (!report.notice.isEmpty()) { // before anything else the engineer is told
        const QString text =
            report.note.isEmpty() ? report.notice : report.notice + u'\n' + report.note;
        result.message = {QStringLiteral("提示"), text, Icon::Exclamation,
                          CommandMessage::Place::Box};
    } else if (!report.note.isEmpty()) {
        result.message = {{}, report.note, Icon::None, CommandMessage::Place::StatusBar};
    }
    return result;
}

CommandResult takeChosenStandard(Session& s, StandardDialog& dialog) {
    if (!dialog.changed()) return {};
    s = std::move(*dialog.takeTest());
    CommandResult result;
    result.change = Change::Test;
    result.undo = UndoStep::Push;
    result.refresh = Refresh::Table | Refresh::Curve | Refresh::HeaderPanel;
    result.convertedFirst = dialog.converted();
    return result;
}

CommandResult openHelp(const QString& dataHome, bool versionNews,
                       const std::function<bool(const QUrl&)>& openUrl) {
    const QString title = QStringLiteral("提示");
    const QString page = installHelpPage(dataHome);
    if (page.isEmpty())
        return CommandResult::told(title,
                                   QStringLiteral("帮助文件未能写入用户数据文件夹：%1")
                                       .arg(QDir(dataHome).filePath(QStringLiteral("vrt/help"))),
                                   Icon::Exclamation);
    QUrl url = QUrl::fromLocalFile(page);
    if (versionNews) url.setFragment(QStringLiteral("version"));
    if (openUrl(url)) return {};
    return CommandResult::told(title,
                               QStringLiteral("没有找到可以显示帮助的浏览器。\n帮助文件在：%1")
                                   .arg(QDir::toNativeSeparators(page)),
                               Icon::Exclamation);
}

void registerCoreCommands(CommandRegistry& registry, UndoRing& undo, ToolStates& tools) {
    registry.add(QStringLiteral("miCjlb"), std::make_unique<ShowTable>(1));
    registry.add(QStringLiteral("miChzcjb"), std::make_unique<ShowTable>(2));
    registry.add(QStringLiteral("miChzb"), std::make_unique<ShowTable>(3));
    registry.add(QStringLiteral("miCQS"), std::make_unique<ShowCurve>(QsCurve));
    registry.add(QStringLiteral("miClgQ"), std::make_unique<ShowCurve>(SlgqCurve));
    registry.add(QStringLiteral("miClgt"), std::make_unique<ShowCurve>(SlgtCurve));
    registry.add(QStringLiteral("miCsslgt"), std::make_unique<ShowCurve>(DeltaSlgtCurve));
    registry.add(QStringLiteral("miCap"), std::make_unique<ShowCurve>(AlphaLoadCurve));
    registry.add(QStringLiteral("miCdxzhqx"), std::make_unique<ShowCurve>(ConvertedCurve));
    // A horizontal test's H0-t-Y0 and ΔY0/ΔH-H charts take curve views 1 and 2.
    registry.add(QStringLiteral("miCh0t"), std::make_unique<ShowCurve>(1));
    registry.add(QStringLiteral("miCh0y"), std::make_unique<ShowCurve>(2));
    registry.add(QStringLiteral("miEUndo"), std::make_unique<WalkHistory>(undo, tools, false));
    registry.add(QStringLiteral("miERedo"), std::make_unique<WalkHistory>(undo, tools, true));
    registry.add(QStringLiteral("miThuifujlb"), std::make_unique<RestoreRawReadings>());
    registry.add(QStringLiteral("miCxhs"), std::make_unique<NumberCycles>());
    registry.add(QStringLiteral("miCcurveYSQX"), std::make_unique<ToggleRawView>());
    registry.add(QStringLiteral("miCcurveslgt"), std::make_unique<SwitchUnloadSlgt>());
}

} // namespace vrt

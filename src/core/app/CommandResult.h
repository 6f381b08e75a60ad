// What a command of the main window did, in one type for every command: what changed, the undo
// step to take, the views to show afresh and a message. The command runner acts on it.
#pragma once

#include "core/platform/Asker.h"
#include "core/tables/GridPosition.h"

#include <QFlags>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

namespace vrt {

enum class Change {
    Nothing,
    View,    // only what is shown: another table or curve
    Test,    // the open test
    NewTest, // another test took the place of the open one (opened, imported)
};

enum class UndoStep {
    None,
    Push,  // the state after the command becomes the newest step
    Reset, // the history starts afresh from the state after the command
};

enum class Refresh {
    Table = 1,       // the grid, by CommandResult::table
    Curve = 2,       // the chart, by CommandResult::curve
    HeaderPanel = 4, // the six labels above the chart
    Caption = 8,     // the window title with the test's file
    Menus = 16,      // the menus and the toolbar
};
Q_DECLARE_FLAGS(Refreshes, Refresh)
Q_DECLARE_OPERATORS_FOR_FLAGS(Refreshes)

struct CommandMessage {
    enum class Place {
        Box,       // a message box with an OK button
        BoxLater,  // the same, once the events under way are done (a cell editor closing)
        StatusBar, // a note in the status bar; title and icon are not shown
    };
    QString title;
    QString text;
    Icon icon = Icon::None;
    Place place = Place::Box;

    bool isEmpty() const { return text.isEmpty(); }
    bool operator==(const CommandMessage&) const = default;
};

struct CommandResult {
    Change change = Change::Nothing;
    UndoStep undo = UndoStep::None;
    Refreshes refresh;
    // With Refresh::Table: the table shown afterwards (1 record, 2 load-settlement, 3 summary),
    // 0 the one of TableView.
    int table = 0;
    // With Refresh::Table: the readings were converted again, so the load-settlement table is
    // built before the table shown.
    bool convertedFirst = false;
    // With Refresh::Table: the grid keeps its first visible row and current cell.
    bool keepGridPosition = false;
    // After the refresh the grid stands here (an undo step restored it).
    std::optional<GridPosition> gridPosition;
    // With Refresh::Curve: the curve shown afterwards (1 Q-s, 2 s-lgQ, 3 s-lgt); 0 draws the
    // one of CurveView again when it is a curve view, and leaves any other drawing alone.
    int curve = 0;
    CommandMessage message;

    bool changed() const { return change != Change::Nothing; }
    bool operator==(const CommandResult&) const = default;

    // A table or a curve was built: only the view changed.
    static CommandResult viewShown();
    // Nothing changed; a message box tells why.
    static CommandResult told(const QString& title, const QString& text, Icon icon);
    // Nothing changed; the status bar says why.
    static CommandResult note(const QString& text);
};

// Runs each step of a recompute even when one before it failed, so that every part that can
// follow a change does, and keeps what failed for the engineer to be told.
class StepFailures {
public:
    template <typename Step> void run(Step step) {
        try {
            step();
        } catch (const std::exception& e) {
            failures_ << QString::fromLocal8Bit(e.what());
        }
    }
    bool any() const { return !failures_.isEmpty(); }
    // Tells, in the result that changed the test, which recompute steps failed.
    void report(CommandResult& result) const;

private:
    QStringList failures_;
};

struct Session;

// The recompute after a command changed the test, each step run even when one before it
// failed; the test is marked modified. The result is a change of the test with one undo step,
// its table and curve shown afresh, and a message naming what failed, if anything did.
CommandResult recomputeChangedTest(Session& s);

} // namespace vrt

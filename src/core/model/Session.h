// The open test in named parts: the stored test (what a file and an undo step hold), the results
// derived from it, the view state, the options and a running batch export. The main window owns
// the one the user sees; a reader fills a fresh one and it is swapped in only when the open
// succeeded. A Session is never copied by accident: `duplicate()` says so where a copy is meant.
#pragma once

#include "core/model/BatchResultRow.h"
#include "core/model/Settings.h"
#include "core/model/TestDocument.h"
#include "core/model/ViewState.h"

#include <QString>
#include <array>
#include <vector>

namespace vrt {

// The user's settings records as read from the settings file.
struct Options {
    SettingsRecords SettingsTable;
    // The uplift (0) and horizontal single-cycle (1) report curves were chosen by the user in
    // the print settings, so loading them keeps their settings instead of deriving them.
    std::array<bool, 2> PrintOverride{};
    // Both chosen with the single-cycle curves: Q-s (0), s-lgt (1).
    std::array<bool, 2> PrintCurveFlags{};
};

// A batch export: one row per file of the batch list (and one spare), the row of the file being
// opened, its path, and the number of files (0: no batch export running).
struct BatchRun {
    std::vector<BatchResultRow> BatchResults;
    int BatchIndex = 0;
    QString BatchFilePath;
    int BatchMode = 0;
};

// The document (`test`, `derived`) comes first as a base, so that a function that reads only the
// document takes `const TestDocument&` and is handed a Session as it is.
struct Session : TestDocument {
    ViewState view;
    Options options;
    BatchRun batch;

    Session() = default;
    Session(Session&&) = default;
    Session& operator=(Session&&) = default;
    // A whole copy, for the few places that work on a copy of the test on purpose (a dialog
    // that may be left without a change).
    Session duplicate() const { return Session(*this); }
    // Copies every part into `other`, reusing its storage: a backup taken before each command.
    void copyTo(Session& other) const { other = *this; }

private:
    Session(const Session&) = default;
    Session& operator=(const Session&) = default;
};

} // namespace vrt

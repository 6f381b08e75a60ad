// The open test in named parts: the stored test (what a file and an undo step hold), the results
// derived from it, the view state, the options and a running batch export. The main window owns
// the one the user sees; a reader fills a fresh one and it is swapped in only when the open
// succeeded. A Session is never copied by accident: `duplicate()` says so where a copy is meant.
#pragma once

#include "core/model/BatchRun.h"
#include "core/model/Options.h"
#include "core/model/SessionParts.h"
#include "core/model/TestDocument.h"
#include "core/model/ViewState.h"

namespace vrt {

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

// A read-only look at the parts of a session (the document, the view state, the options and a
// running batch) for the code that shows, prints or exports the open test without changing it.
#pragma once

#include "core/model/BatchRun.h"
#include "core/model/Options.h"
#include "core/model/TestDocument.h"
#include "core/model/ViewState.h"

namespace vrt {

struct Session;

// Built from a session where a function that takes it is called with one, so callers hand the
// session as they are; the function then depends on the parts, not on the session that owns
// them. The members carry the session's names, so `s.test`, `s.view` and `s.options` read the
// same in both.
struct SessionParts {
    SessionParts(const Session& s); // NOLINT: implicit by design
    SessionParts(const TestDocument& doc, const ViewState& view, const Options& options,
                 const BatchRun& batch);

    const TestDocument& document;
    const StoredTest& test;
    const DerivedResults& derived;
    const QString& CurrentFilePath;
    const bool& DataModified;
    const bool& Untitled;
    const ViewState& view;
    const Options& options;
    const BatchRun& batch;

    bool isOpen() const { return document.isOpen(); }
    // The document alone, for the functions that read nothing else.
    operator const TestDocument&() const { return document; }
};

} // namespace vrt

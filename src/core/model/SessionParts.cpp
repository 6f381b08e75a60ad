// The read-only parts of a session.
#include "core/model/SessionParts.h"

#include "core/model/Session.h"

namespace vrt {

// Binds references to the session's parts and copies nothing, so the session must outlive this
// object, and later changes to it show through. The session itself serves as the document, its
// base.
SessionParts::SessionParts(const Session& s) : SessionParts(s, s.view, s.options, s.batch) {}

SessionParts::SessionParts(const TestDocument& doc, const ViewState& view, const Options& options,
                           const BatchRun& batch)
    : document(doc), test(doc.test), derived(doc.derived), CurrentFilePath(doc.CurrentFilePath),
      DataModified(doc.DataModified), Untitled(doc.Untitled), view(view), options(options),
      batch(batch) {}

} // namespace vrt

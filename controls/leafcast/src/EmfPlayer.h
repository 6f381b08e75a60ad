// Reads an enhanced metafile back into canvas calls: the preview, printing and the tests.
#pragma once

#include "EmfCanvas.h"

#include <QByteArray>
#include <optional>

namespace leafcast {

// The header of a metafile; nothing when the bytes are no enhanced metafile.
std::optional<MetafilePage> metafileHeader(const QByteArray& bytes);

// Plays the records it knows (the ones EmfCanvas writes) into `canvas`, in the metafile's
// device pixels, and passes over the others. False, with the reason, when a record is
// malformed or the file does not end with its end record; what came before it is drawn.
bool playMetafile(const QByteArray& bytes, Canvas& canvas, QString* error = nullptr);

} // namespace leafcast

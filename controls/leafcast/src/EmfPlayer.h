// Reads an enhanced metafile back into canvas calls: the preview, printing and the tests.
#pragma once

#include "EmfCanvas.h"

#include <QByteArray>
#include <QMap>
#include <optional>

namespace leafcast {

// The header of a metafile; nothing when the bytes are no enhanced metafile.
std::optional<MetafilePage> metafileHeader(const QByteArray& bytes);

// Plays the records into `canvas`, in the metafile's device pixels: those EmfCanvas writes and
// the common drawing records of other programs (mapping modes, world transforms, paths, lines
// and curves, aligned text, saved states, clips a canvas can hold, bitmaps). The others are
// passed over and counted in `skipped` by kind ("EMR_PLGBLT"). False, with the reason, when a
// record is malformed (an offset or count inside it reaches past it) or the file does not end
// with its end record; what came before it is drawn.
bool playMetafile(const QByteArray& bytes, Canvas& canvas, QString* error = nullptr,
                  QMap<QString, int>* skipped = nullptr);

} // namespace leafcast

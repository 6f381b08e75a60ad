// The data files of the program opened from the desktop: a desktop entry and a MIME type for
// every kind of data file in the user's own data folder, and the program as their default
// application, brought up to date at every start.
#pragma once

#include <QByteArray>
#include <QString>

namespace vrt {

// The MIME package of the data files: one type, a glob for each kind of data file. The copy
// installed with the program (resources/vrt-mime.xml) is the same text.
QByteArray mimePackage();

// The desktop entry that opens one data file with the program at `programPath`.
QString desktopEntry(const QString& programPath);

// Writes the desktop entry and the MIME package under `dataHome` (the user's data folder, such
// as ~/.local/share) when they differ from this program's, makes the program the default
// application of the data files in `configHome`/mimeapps.list (other entries kept), and
// refreshes the user's MIME database for a new type. Returns true when everything was in place
// or was put there.
bool installUserAssociations(const QString& dataHome, const QString& configHome,
                             const QString& programPath);

// The lines of a mimeapps.list with `mimeType` opened by `desktopFile` by default.
QByteArray withDefaultApplication(const QByteArray& list, const QByteArray& mimeType,
                                  const QByteArray& desktopFile);

// The help page shipped with the program, put into the user's data folder (`vrt/help/`) so
// that the desktop's browser can open it; its path, or empty when it could not be written.
QString installHelpPage(const QString& dataHome);

} // namespace vrt

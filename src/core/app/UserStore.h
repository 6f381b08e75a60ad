// Where the per-user store (recent files, the dialogs' last folders) is kept: the ini file in
// the user's config folder, unless what lies there is no small regular file, which the store
// would read whole at start-up (a pipe there made the start wait for ever).
#pragma once

#include <QString>
#include <memory>

namespace vrt {

class WorkFolder;

// The store may be this large; ours holds a few lines of paths.
inline constexpr qint64 MaxUserStoreFileSize = 1024 * 1024;

struct UserStoreFile {
    QString path;   // the ini file the store reads and writes
    QString notice; // said once the window is up: the usual file was not used, and why
    std::shared_ptr<WorkFolder> standIn; // holds the stand-in file's folder while in use
};

// The store's file "ORGANISATION/APPLICATION.conf" under `configFolder`; when that is a folder,
// pipe, device or a file larger than MaxUserStoreFileSize, a new file in a private temporary
// folder, so that nothing is read from it or written over it, with a notice naming it.
UserStoreFile chooseUserStoreFile(const QString& configFolder, const QString& organisation,
                                  const QString& application);

} // namespace vrt

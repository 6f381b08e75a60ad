// The program's folders in the temporary folder, each named for the process that made it and
// locked while in use, so that what a program ended by SIGKILL left behind can be told from what
// a program still at work holds, and removed at the next start. The exports' work folders are
// such folders, and so is the record of the saves under way (base/WritesInProgress).
#pragma once

#include <QByteArray>
#include <QString>

namespace vrt {

// A fresh folder "vrt-KIND-PID-XXXXXX" in the temporary folder with the lock file ".lock" in it,
// locked (flock) from before the folder is in use; `kind` is a short name in lower-case letters.
struct LockedFolder {
    QByteArray native; // the folder's name as the system knows it; empty when not made
    int lock = -1;     // the lock file, held open and locked
    int error = 0;     // the system's error number when the folder could not be made

    bool isValid() const { return lock >= 0; }
};
LockedFolder makeLockedFolder(const char* kind);
// Removes the folder with everything in it while still holding its lock, then lets the lock go.
void removeLockedFolder(LockedFolder& folder);

// Removes the folder (or other entry) `native` with everything in it, never through a symbolic
// link: a link in it goes as a link.
void removeFolderTree(const QByteArray& native);

// Removes from `temporaryFolder` (the system's when empty) the folders that their programs left:
// a folder of this user, named as a LockedFolder is, whose process no longer runs, whose lock no
// one holds, and which has not changed for a minute (a folder being made takes its lock right
// after its name). A record of saves under way goes with the temporary files it names first. A
// symbolic link is never followed: one in the folder's place is left, one in it is removed as a
// link. The number of folders removed.
int removeStaleWorkFolders(const QString& temporaryFolder = {});

} // namespace vrt

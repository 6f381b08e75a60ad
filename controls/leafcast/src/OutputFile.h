// Files the library writes (pages and journals), opened so that only a regular file is written.
#pragma once

#include <QString>
#include <sys/types.h>
#include <vector>

namespace leafcast {

// A file by its device and inode, whatever name or link leads to it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// `path` opened for writing and emptied: its descriptor, or -1 with the reason in `why`. It is
// opened without blocking and looked at before anything of it changes: a pipe with no reader
// would block for ever, a device take what is written as if it were a file, and a file of
// `notOver` by another name (a link) be lost, which `notOverIs` then names ("a journal").
int openOutputFile(const QString& path, const std::vector<FileIdentity>& notOver,
                   const QString& notOverIs, QString* why);

// The identity of an open descriptor; false when the system cannot tell it.
bool identityOf(int fd, FileIdentity* identity);

} // namespace leafcast

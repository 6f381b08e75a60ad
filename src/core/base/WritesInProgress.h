// The temporary files of the safe writes under way: the end of the program by a signal removes
// them, and a record of them in the temporary folder lets the next start remove those a program
// ended by SIGKILL left; a save cut short would otherwise leave "NAME.XXXXXX" beside its file.
#pragma once

#include <QByteArray>
#include <sys/types.h>
#include <utility>

namespace vrt {

// Makes the temporary file of a write from `name`, a template ending in "XXXXXX" that gets the
// name made, and opens it (O_CLOEXEC); it is held until its TemporaryOfWrite ends. -1, errno set,
// when it cannot be made. Once the program is being ended this waits for the end instead, as the
// file would be left half written.
//
// While a write is under way, the program's record of them (a folder "vrt-writes-PID-XXXXXX" in
// the temporary folder, locked as the work folders are, made with the first write and removed
// after the last) holds a symbolic link to each file, named for the file's device and inode. A
// record that cannot be made (a full temporary folder) leaves the write as it is.
int createTemporaryOfWrite(QByteArray& name);

// Holds the name of a temporary file made by createTemporaryOfWrite while its write is under way;
// the write renames or removes the file before this ends.
class TemporaryOfWrite {
public:
    explicit TemporaryOfWrite(QByteArray name) : name_(std::move(name)) {}
    ~TemporaryOfWrite();
    TemporaryOfWrite(const TemporaryOfWrite&) = delete;
    TemporaryOfWrite& operator=(const TemporaryOfWrite&) = delete;

private:
    QByteArray name_;
};

// For the path that ends the program on a signal: removes the temporary file of every write
// under way and the record of them, and makes every write that would begin wait for the end.
void removeTemporariesOfWritesInProgress();

// For the start-up's removal of what ended programs left (base/ProcessFolders): removes the
// temporary files the record open as `folder` names, each only when it is still the very file
// the write made (a regular file of `user` of the same device and inode, named as the safe write
// names its temporary files), never through a symbolic link in its place.
void removeRecordedTemporaries(int folder, uid_t user);

} // namespace vrt

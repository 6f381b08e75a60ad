// The temporary files of the safe writes under way, which the end of the program by a signal
// removes: a save cut short by it would otherwise leave "NAME.XXXXXX" beside its file.
#pragma once

#include <QByteArray>
#include <utility>

namespace vrt {

// Makes the temporary file of a write from `name`, a template ending in "XXXXXX" that gets the
// name made, and opens it (O_CLOEXEC); it is held until its TemporaryOfWrite ends. -1, errno set,
// when it cannot be made. Once the program is being ended this waits for the end instead, as the
// file would be left half written.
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
// under way, and makes every write that would begin wait for the end.
void removeTemporariesOfWritesInProgress();

} // namespace vrt

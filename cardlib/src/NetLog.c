/* The library's log lines, written without waiting, and only into the stream the host had on
 * descriptor 2 when the library was loaded. The stream's own flags belong to every process that
 * shares it, so none is changed: a pipe, a terminal or another device is opened afresh without
 * waiting (through /proc), a socket is sent to without waiting, and a file takes a line at once. */
#include "NetLog.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static pthread_mutex_t logLock = PTHREAD_MUTEX_INITIALIZER;
static unsigned long leftOut, toldLeftOut; /* under logLock */

/* The host's stream, told by what it is rather than by its descriptor: once the host closed
   descriptor 2, the next descriptor the process opens or accepts takes the number (a client's
   connection, the reader's serial line, a file of the host's), and none of those may get a line.
   No descriptor is held: a stream the host closed must end for its reader (a pipe, ssh's session)
   as the host meant. Under logLock. */
static struct {
    bool open;
    dev_t device;
    ino_t inode;
    dev_t special;
    mode_t type;
} hostStream;

void netLogTakeStream(void) {
    struct stat stream;
    pthread_mutex_lock(&logLock);
    hostStream.open = fstat(STDERR_FILENO, &stream) == 0;
    if (hostStream.open) {
        hostStream.device = stream.st_dev;
        hostStream.inode = stream.st_ino;
        hostStream.special = stream.st_rdev;
        hostStream.type = stream.st_mode & S_IFMT;
    }
    pthread_mutex_unlock(&logLock);
}

static bool isHostStream(const struct stat* stream) {
    return hostStream.open && stream->st_dev == hostStream.device &&
           stream->st_ino == hostStream.inode && stream->st_rdev == hostStream.special &&
           (stream->st_mode & S_IFMT) == hostStream.type;
}

/* A write that a reader gone from a pipe answers with EPIPE alone: the signal it raises is held
   back and taken, so that it cannot end the host's process. */
static ssize_t writeWithoutSignal(int fd, const char* bytes, size_t length) {
    sigset_t pipeSignal, before, pending;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    bool pendingBefore = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE);
    ssize_t n = write(fd, bytes, length);
    int error = errno;
    if (n < 0 && error == EPIPE && !pendingBefore) {
        const struct timespec none = {0, 0};
        (void)sigtimedwait(&pipeSignal, NULL, &none);
    }
    pthread_sigmask(SIG_SETMASK, &before, NULL);
    errno = error;
    return n;
}

/* The line into fd, a copy of descriptor 2 that holds the host's stream. */
static bool writeToStream(int fd, const struct stat* stream, const char* line, size_t length) {
    if (S_ISREG(stream->st_mode)) {
        size_t written = 0;
        while (written < length) {
            ssize_t n = write(fd, line + written, length - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            written += (size_t)n;
        }
        return true;
    }
    if (S_ISSOCK(stream->st_mode))
        return send(fd, line, length, MSG_DONTWAIT | MSG_NOSIGNAL) == (ssize_t)length;
    char path[40];
    snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    int fresh = open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fresh >= 0) {
        /* A line under the pipe's atomic size goes whole or not at all. */
        ssize_t n = writeWithoutSignal(fresh, line, length);
        close(fresh);
        return n == (ssize_t)length;
    }
    /* Without /proc, or not allowed to open the stream again, a pipe with room takes a line at
       once; a terminal may take none while paused, so its lines are left out. */
    struct pollfd room = {fd, POLLOUT, 0};
    if (!S_ISFIFO(stream->st_mode) || poll(&room, 1, 0) != 1 || room.revents != POLLOUT)
        return false;
    return writeWithoutSignal(fd, line, length) == (ssize_t)length;
}

/* Descriptor 2 is copied before it is looked at, so that what is checked is what is written to,
   whatever another thread of the host does to descriptor 2 meanwhile. */
static bool writeAtOnce(const char* line, size_t length) {
    if (!hostStream.open) return false;
    int fd = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (fd < 0) return false;
    struct stat stream;
    bool written = fstat(fd, &stream) == 0 && isHostStream(&stream) &&
                   writeToStream(fd, &stream, line, length);
    close(fd);
    return written;
}

void netLog(const char* format, ...) {
    static const char prefix[] = "cardvane: ";
    char line[NetLogLineCapacity];
    memcpy(line, prefix, sizeof prefix);
    va_list arguments;
    va_start(arguments, format);
    int n = vsnprintf(line + sizeof prefix - 1, sizeof line - sizeof prefix, format, arguments);
    va_end(arguments);
    size_t length = sizeof prefix - 1 + (n < 0 ? 0 : (size_t)n);
    if (length > sizeof line - 2) length = sizeof line - 2;
    line[length++] = '\n';
    pthread_mutex_lock(&logLock);
    bool told = leftOut == toldLeftOut;
    if (!told) {
        char note[160];
        int size = snprintf(note, sizeof note,
                            "%s%lu lines of this log could not be written at once and were left "
                            "out\n",
                            prefix, leftOut - toldLeftOut);
        told = writeAtOnce(note, (size_t)size);
        if (told) toldLeftOut = leftOut;
    }
    if (!told || !writeAtOnce(line, length)) ++leftOut;
    pthread_mutex_unlock(&logLock);
}

unsigned long netLogLeftOut(void) {
    pthread_mutex_lock(&logLock);
    unsigned long count = leftOut;
    pthread_mutex_unlock(&logLock);
    return count;
}

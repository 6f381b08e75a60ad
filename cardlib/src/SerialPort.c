/* The serial port object on a Linux tty: non-blocking descriptor, every wait bounded by poll. */
#include "SerialPort.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

/* Milliseconds per byte the driver allows a write: ample at 9600 baud (about 1 ms a byte). */
enum { WriteMsPerByte = 24 };
/* The rate a choice outside the list falls back to. */
enum { FallbackBaudRate = 115200 };

SerialPort serialPort = {-1, 1, WriteMsPerByte, 9600};

static char devicePaths[SerialPortCount][SerialPathCapacity] = {"/dev/ttyS0", "/dev/ttyS1",
                                                                "/dev/ttyS2", "/dev/ttyS3"};
static const long baudRates[] = {9600, 14400, 19200, 28800, 38400, 57600, 115200};

bool setSerialDevicePath(int portNumber, const char* path) {
    if (portNumber < 1 || portNumber > SerialPortCount || !path) return false;
    size_t length = strlen(path);
    if (length == 0 || length >= SerialPathCapacity) return false;
    memcpy(devicePaths[portNumber - 1], path, length + 1);
    return true;
}

const char* serialDevicePath(int portNumber) {
    if (portNumber < 1 || portNumber > SerialPortCount) return NULL;
    char name[16];
    snprintf(name, sizeof name, "CARDVANE_COM%d", portNumber);
    const char* fromEnvironment = getenv(name);
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return devicePaths[portNumber - 1];
}

bool serialSelectPort(SerialPort* port, int portNumber) {
    bool known = portNumber >= 1 && portNumber <= SerialPortCount;
    port->portNumber = known ? portNumber : 1;
    return known;
}

bool isSerialBaudRate(long rate) {
    for (size_t i = 0; i < sizeof baudRates / sizeof baudRates[0]; ++i)
        if (baudRates[i] == rate) return true;
    return false;
}

bool serialSelectBaudRate(SerialPort* port, long rate) {
    bool known = isSerialBaudRate(rate);
    port->baudRate = known ? (unsigned)rate : FallbackBaudRate;
    port->writeMsPerByte = WriteMsPerByte;
    return known;
}

bool serialIsOpen(const SerialPort* port) {
    return port->descriptor >= 0;
}

int serialOpen(SerialPort* port) {
    if (serialIsOpen(port)) return SerialNotOpen;
    int descriptor = open(serialDevicePath(port->portNumber), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) return SerialOpenFailed;
    /* Not shared: a second open of the device by another process is refused. */
    if (!isatty(descriptor) || ioctl(descriptor, TIOCEXCL) != 0) {
        close(descriptor);
        return SerialOpenFailed;
    }
    port->descriptor = descriptor;
    int result = serialApplyLineSettings(port);
    if (result != 0) serialClose(port);
    return result;
}

void serialClose(SerialPort* port) {
    if (!serialIsOpen(port)) return;
    tcflush(port->descriptor, TCIFLUSH);
    /* The next open, ours or another program's, may have the device again. */
    ioctl(port->descriptor, TIOCNXCL);
    close(port->descriptor);
    port->descriptor = -1;
}

int serialApplyLineSettings(SerialPort* port) {
    if (!serialIsOpen(port)) return SerialNotOpen;
    return setSerialLine(port->descriptor, port->baudRate);
}

static long long nowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

/* Waits for the event until the deadline: 1 ready, 0 timed out, -1 failed. */
static int waitFor(int descriptor, short event, long long deadline) {
    for (;;) {
        long long left = deadline - nowMs();
        if (left < 0) left = 0;
        struct pollfd entry = {descriptor, event, 0};
        int ready = poll(&entry, 1, (int)left);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || (ready > 0 && (entry.revents & (POLLERR | POLLNVAL)))) return -1;
        /* A hang-up with nothing left to read never becomes readable. */
        if (ready > 0 && (entry.revents & event)) return 1;
        if (ready > 0) return -1;
        return 0;
    }
}

int serialWrite(SerialPort* port, const uint8_t* bytes, size_t length, size_t* written,
                int timeoutMs) {
    size_t localCount;
    if (!written) written = &localCount;
    *written = 0;
    if (!serialIsOpen(port)) return SerialNotOpen;
    long long budget =
        timeoutMs >= 0 ? (long long)timeoutMs : (long long)(port->writeMsPerByte * length);
    long long deadline = nowMs() + budget;
    while (*written < length) {
        ssize_t count = write(port->descriptor, bytes + *written, length - *written);
        if (count > 0) {
            *written += (size_t)count;
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return SerialWriteFailed;
        if (waitFor(port->descriptor, POLLOUT, deadline) != 1) return SerialWriteFailed;
    }
    return 0;
}

int serialRead(SerialPort* port, uint8_t* bytes, size_t length, size_t* got, int timeoutMs) {
    size_t localCount;
    if (!got) got = &localCount;
    *got = 0;
    if (!serialIsOpen(port)) return SerialNotOpen;
    long long deadline = nowMs() + (timeoutMs > 0 ? timeoutMs : 0);
    while (*got < length) {
        ssize_t count = read(port->descriptor, bytes + *got, length - *got);
        if (count > 0) {
            *got += (size_t)count;
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EIO)
            return *got == 0 ? SerialReadFailed : SerialWriteFailed;
        int ready = waitFor(port->descriptor, POLLIN, deadline);
        if (ready == 0) return SerialReadTimedOut;
        if (ready < 0) return SerialWriteFailed;
    }
    return 0;
}

int serialWaitForData(SerialPort* port, int timeoutMs) {
    if (!serialIsOpen(port)) return SerialNotOpen;
    return waitFor(port->descriptor, POLLIN, nowMs() + (timeoutMs > 0 ? timeoutMs : 0)) == 1
               ? 0
               : SerialWaitFailed;
}

int serialDiscardInput(SerialPort* port) {
    if (!serialIsOpen(port)) return SerialNotOpen;
    return tcflush(port->descriptor, TCIFLUSH) == 0 ? 0 : SerialPurgeFailed;
}

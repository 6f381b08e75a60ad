/* The serial link to the reader: COM1 to COM4 on configurable devices, 8N1, reads and writes with
 * time-outs. */
#ifndef CARDVANE_SERIALPORT_H
#define CARDVANE_SERIALPORT_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes of the port's operations; 0 is success. */
enum {
    SerialOpenFailed = 101,
    SerialNotOpen = 102, /* or, for serialOpen, already open */
    SerialReadFailed = 103,
    SerialWriteFailed = 104, /* also: a read that failed to complete */
    SerialReadTimedOut = 105,
    SerialGetLineFailed = 201,
    SerialSetLineFailed = 202,
    SerialPurgeFailed = 207,
    SerialWaitFailed = 209
};

enum { SerialPortCount = 4, SerialPathCapacity = 256 };

typedef struct SerialPort {
    int descriptor; /* -1 while closed */
    int portNumber; /* 1 to 4 */
    unsigned writeMsPerByte;
    unsigned baudRate;
} SerialPort;

/* The library's one port object. */
extern SerialPort serialPort;

/* COM<n> opens this device; the defaults are /dev/ttyS0 to /dev/ttyS3, and CARDVANE_COM1 to
   CARDVANE_COM4 in the environment override them. Returns false for a bad port or a path that
   does not fit. */
bool setSerialDevicePath(int portNumber, const char* path);
const char* serialDevicePath(int portNumber);

/* Both return false for a value outside the list, which selects COM1 or 115200 baud. */
bool serialSelectPort(SerialPort* port, int portNumber);
bool serialSelectBaudRate(SerialPort* port, long rate);
bool isSerialBaudRate(long rate);

int serialOpen(SerialPort* port);
void serialClose(SerialPort* port);
bool serialIsOpen(const SerialPort* port);
/* 8 data bits, no parity, one stop bit at the port's baud rate, raw. */
int serialApplyLineSettings(SerialPort* port);
/* Writes all bytes within the time-out, or within writeMsPerByte per byte when it is negative. */
int serialWrite(SerialPort* port, const uint8_t* bytes, size_t length, size_t* written,
                int timeoutMs);
/* Reads exactly length bytes within the time-out; 105 when they did not all come. */
int serialRead(SerialPort* port, uint8_t* bytes, size_t length, size_t* got, int timeoutMs);
/* Waits until a byte is there to read; bytes already there count. */
int serialWaitForData(SerialPort* port, int timeoutMs);
/* Discards what was received and not read yet. */
int serialDiscardInput(SerialPort* port);

/* Line settings through termios2, so that 14400 and 28800 baud are rates like the others. */
int setSerialLine(int descriptor, unsigned baudRate);

#ifdef __cplusplus
}
#endif

#endif

/* Reader sharing over TCP: the message codes, and whole messages over a stream. Every message
 * travels behind its length (2 bytes, big-endian), so TCP may split or merge sends freely. */
#ifndef CARDVANE_NETMESSAGES_H
#define CARDVANE_NETMESSAGES_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The longest message either side sends or takes. */
enum { NetMessageCapacity = 999 };
/* The longest secret: a first message holds its code and the secret. */
enum { NetLongestSecret = NetMessageCapacity - 1 };
/* First bytes of a client's message. */
enum { NetRelease = 0, NetRequest = 1, NetSecret = 2 };
/* Request kinds. */
enum { NetPresent = 32, NetRead = 33, NetWrite = 34 };
/* Request header: kind, type, 1, C, A, D (2), R (2), function ID. */
enum { NetRequestHeader = 10, NetMaxCommand = 7, NetMaxAddress = 3 };
/* First bytes of an answer. */
enum {
    NetDone = 0,
    NetReaderRefused = 1, /* the reader answered status 50 */
    NetNoCard = 16,       /* no card, or no answer from the reader */
    NetGreeting = 17,
    NetBusy = 18,
    NetWrongCard = 19,
    NetNotAllowed = 20, /* no secret given, or a wrong one: the connection closes */
    NetMalformed = 21,  /* lengths that disagree with what arrived or with the buffers */
    NetUnknownRequest = 22,
    NetReaderFailed = 23 /* any other reader status */
};
enum { NetPollMs = 50, NetDefaultTimeoutMs = 5000 };
/* A served client silent this long loses the reader and its connection, as does a holder whose
   hold lasted this long once another client asked for the reader. */
enum { NetDefaultIdleMs = 60000, NetDefaultHoldMs = 600000 };

/* Outcomes of reading a message. */
typedef enum NetReadResult {
    NetReadWhole,    /* a whole message */
    NetReadClosed,   /* the peer closed, or the socket failed */
    NetReadTooLong,  /* its length passes the capacity: the stream cannot be trusted further */
    NetReadIdle,     /* nothing of a message came within idleMs */
    NetReadTimedOut, /* a message begun did not end within timeoutMs */
    NetReadStopped   /* *stop was set while waiting */
} NetReadResult;

/* Reads one message into buffer (capacity bytes). The wait for its first byte ends only on stop
   (checked every NetPollMs) or on idleMs when that is not negative; the whole message, its second
   length byte with it, must have come within timeoutMs of its first byte. */
NetReadResult netReadMessage(int socket, uint8_t* buffer, size_t capacity, size_t* length,
                             int idleMs, int timeoutMs, const volatile int* stop);
/* Sends one message with its length; 0, or -1 when it could not all go out. */
int netWriteMessage(int socket, const uint8_t* message, size_t length);

/* Settings: the shared secret (NULL when unset or empty), the server's address (loopback by
   default), the time a peer may take, a served client's idle limit and a contested hold's longest
   (milliseconds). */
const char* netSecret(void);
const char* netBindAddress(void);
int netTimeoutMs(void);
int netIdleMs(void);
int netHoldMs(void);
/* Compares in time that does not depend on where they differ. */
bool netSameSecret(const uint8_t* given, size_t length, const char* secret);

#ifdef __cplusplus
}
#endif

#endif

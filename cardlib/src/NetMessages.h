/* Reader sharing over TCP: the message codes, and whole messages over a stream. Every message
 * travels behind its length (2 bytes, big-endian), so TCP may split or merge sends freely. */
#ifndef CARDVANE_NETMESSAGES_H
#define CARDVANE_NETMESSAGES_H

#include "cardvane.h"

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The longest message either side sends or takes. */
enum { NetMessageCapacity = 999 };
/* First bytes of a client's message; the first message is NetKeyGiven and the key. */
enum { NetRelease = 0, NetRequest = 1, NetKeyGiven = 2 };
/* Request kinds. */
enum { NetPresent = 32, NetRead = 33, NetWrite = 34 };
/* Request header: kind, type, 1, C, A, D (2), R (2), function ID. */
enum { NetRequestHeader = 10, NetMaxCommand = 7, NetMaxAddress = 3 };
/* First bytes of an answer, as cardvane.h gives them to the caller. */
enum {
    NetDone = CARDVANE_NET_DONE,
    NetReaderRefused = CARDVANE_NET_READER_REFUSED, /* the reader answered status 50 */
    NetNoCard = CARDVANE_NET_NO_CARD,               /* no card, or no answer from the reader */
    NetGreeting = CARDVANE_NET_GREETING,
    NetBusy = CARDVANE_NET_BUSY,
    NetWrongCard = CARDVANE_NET_OTHER_CARD,
    NetNotAllowed =
        CARDVANE_NET_NOT_ALLOWED, /* no key given, or a wrong one: the connection closes */
    NetMalformed =
        CARDVANE_NET_MALFORMED, /* lengths that disagree with what arrived or the buffers */
    NetUnknownRequest = CARDVANE_NET_UNKNOWN_REQUEST,
    NetReaderFailed = CARDVANE_NET_READER_FAILED, /* any other reader status */
    /* Sent unasked before the server closes a served connection. */
    NetIdleClosed = CARDVANE_NET_IDLE_CLOSED,
    NetHoldEnded = CARDVANE_NET_HOLD_ENDED,
    /* Never sent: the client's own word for a connection gone without one. */
    NetServerLost = CARDVANE_NET_SERVER_LOST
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
/* Sends one message with its length only if the socket takes it all at once, never waiting; 0, or
   -1 when it did not go (or went in part). */
int netSendAtOnce(int socket, const uint8_t* message, size_t length);

/* Settings: the sharing key as set (NULL when unset or empty), the server's address (loopback by
   default), the time a peer may take, a served client's idle limit and a contested hold's longest
   (milliseconds). */
const char* netKeySetting(void);
/* The key of the setting when it is one; otherwise NULL, and a line on the log saying that the
   side (what) does not start, why, and the remedy. */
const char* netUsableKey(const char* what, const char* remedy);
const char* netBindAddress(void);
int netTimeoutMs(void);
int netIdleMs(void);
int netHoldMs(void);
/* Compares in time that does not depend on where they differ. */
bool netSameKey(const uint8_t* given, size_t length, const char* key);

#ifdef __cplusplus
}
#endif

#endif

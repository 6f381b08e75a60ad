/* The card families' shared transfer engine: one generic call, the repeat-once and probe-first
 * shapes, pieces, the bound rule and the counter decoders. Each family keeps its map as data. */
#ifndef CARDVANE_CARDCALLS_H
#define CARDVANE_CARDCALLS_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The reader asks for its card code again. */
enum { StatusCodeLost = 0x31 };

typedef enum CallKind { CallRead, CallWrite, CallErase, CallAuthenticate } CallKind;

/* One generic call. An erase is a write without data whose length travels alone. */
typedef struct CardCall {
    CallKind kind;
    int functionId;
    const uint8_t* address; /* NULL: the definition has no ADDRESS field */
    const uint8_t* data;
    int dataLength;
    uint8_t* reply;
    int replyLength;
} CardCall;

/* The call once; true when the generic layer returned 0 with g_Status 0. */
bool runCall(const CardCall* call);
/* The call; on status 0x31 the code is downloaded again and the call made once more. 0 or -1. */
int repeatOnce(const CardCall* call);

/* A run of card memory moved by one function: a probe first, then pieces. */
typedef struct ZoneTransfer {
    CallKind kind; /* CallRead, CallWrite or CallErase */
    int functionId;
    int addressWidth;    /* 1 or 2 bytes, big-endian; 0 for a function without address */
    long address;        /* first card address */
    uint8_t* buffer;     /* read: where the bytes land */
    const uint8_t* data; /* write: the bytes to send */
    int length;          /* card bytes */
    int probeLength;     /* card bytes of the probe, never more than length */
    int piece;           /* card bytes of a piece; 0: the rest goes in one call */
    int bufferPerByte;   /* buffer bytes per card byte (2 when each comes with its protection) */
} ZoneTransfer;

/* Probe, then the pieces: 0 when the last call succeeded, -1 when a call failed. */
int transferZone(const ZoneTransfer* transfer);

/* Offset and length not negative and offset + length within size. */
bool fitsIn(long offset, long length, long size);
/* Writes value as width bytes, high first. */
void putAddress(uint8_t* out, int width, long value);
/* The card check of function 1: 0 when a card answered present, else -1. */
short checkCard(void);
/* The card selection rule with name: false when the card could not be made ready. */
bool useCard(const char* name);

/* Counters: a run of high 1 bits (0x80 is 1 ... 0xFF is 8, anything else 0); a run of low 1 bits
   (0 is 0, 0x01 is 1 ... 0xFF is 8, anything else -1); the number of 1 bits. */
int highRunCount(uint8_t byte);
int lowRunCount(uint8_t byte);
int bitCount(const uint8_t* bytes, int length);

#ifdef __cplusplus
}
#endif

#endif

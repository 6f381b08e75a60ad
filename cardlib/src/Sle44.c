/* SLE4428 (1024 bytes, two address bytes) and SLE4442 (256 bytes, one address byte) memory cards:
 * main memory, protection, the security code and its error counter. */
#include "CardCalls.h"
#include "cardvane.h"

#include <stddef.h>
#include <string.h>

static const char* const sle4428Name = "SLE4428";
static const char* const sle4442Name = "SLE4442";

enum {
    S28Write = 2,
    S28Read = 3,
    S28ReadProtected = 4,
    S28WriteProtected = 5,
    S28WriteThrough = 6,
    S28Present = 7,
    S28Change = 8
};
enum {
    S42Write = 2,
    S42Read = 3,
    S42ReadProtection = 4,
    S42WriteProtection = 5,
    S42Security = 6,
    S42Present = 7,
    S42Change = 8
};
enum { S28Size = 1024, S28CodeAt = 1022, S28CounterAt = 1021, S28Accepted = 8 };
enum { S42Size = 256, S42ProtectionSize = 32, S42ProtectionPiece = 16, S42Accepted = 3 };
enum { SlePiece = 128, S28ProtectedPiece = 64, S42SecurityBytes = 4, S42CodeBytes = 3 };

static short sle4428Zone(int functionId, CallKind kind, short offset, short length, uint8_t* buffer,
                         const uint8_t* data) {
    if (!useCard(sle4428Name) || !fitsIn(offset, length, S28Size)) return -1;
    if ((kind == CallRead ? buffer == NULL : data == NULL) && length > 0) return -1;
    ZoneTransfer t = {kind, functionId, 2, offset, buffer, data, length, 1, SlePiece, 1};
    if (functionId == S28ReadProtected) {
        t.piece = S28ProtectedPiece;
        t.bufferPerByte = 2;
    }
    return (short)transferZone(&t);
}

static short sle4442Zone(int functionId, CallKind kind, short offset, short length, long size,
                         int piece, uint8_t* buffer, const uint8_t* data) {
    /* The one address byte names a byte of the zone, even for an empty transfer. */
    if (!fitsIn(offset, length, size) || offset >= size) return -1;
    if ((kind == CallRead ? buffer == NULL : data == NULL) && length > 0) return -1;
    if (!useCard(sle4442Name)) return -1;
    ZoneTransfer t = {kind, functionId, 1, offset, buffer, data, length, 1, piece, 1};
    return (short)transferZone(&t);
}

/* A code presentation or change whose one reply byte must be accepted. */
static short presentCode(int functionId, const uint8_t* code, int count, uint8_t accepted) {
    if (!code) return -1;
    uint8_t reply = 0;
    CardCall call = {CallAuthenticate, functionId, NULL, code, count, &reply, 1};
    return repeatOnce(&call) == 0 && reply == accepted ? 0 : -1;
}

static int readAt4428(int at, uint8_t* buffer, int count) {
    uint8_t address[2];
    putAddress(address, 2, at);
    CardCall call = {CallRead, S28Read, address, NULL, 0, buffer, count};
    return repeatOnce(&call);
}

static int readSecurity4442(uint8_t security[S42SecurityBytes]) {
    CardCall call = {CallRead, S42Security, NULL, NULL, 0, security, S42SecurityBytes};
    return repeatOnce(&call);
}

short chk_4428(int device) {
    (void)device;
    return useCard(sle4428Name) ? checkCard() : -1;
}

short srd_4428(int device, short offset, short length, unsigned char* buffer) {
    (void)device;
    return sle4428Zone(S28Read, CallRead, offset, length, buffer, NULL);
}

short swr_4428(int device, short offset, short length, const unsigned char* data) {
    (void)device;
    return sle4428Zone(S28Write, CallWrite, offset, length, NULL, data);
}

/* Each data byte comes with its protection byte; a protected byte (1) is given as 0xFF. */
short rdwpb_4428(int device, short offset, short length, unsigned char* buffer) {
    (void)device;
    if (sle4428Zone(S28ReadProtected, CallRead, offset, length, buffer, NULL) != 0) return -1;
    for (int i = 1; i < 2 * length; i += 2)
        if (buffer[i] == 1) buffer[i] = 0xFF;
    return 0;
}

short wrwpb_4428(int device, short offset, short length, const unsigned char* data) {
    (void)device;
    return sle4428Zone(S28WriteProtected, CallWrite, offset, length, NULL, data);
}

short pwr_4428(int device, short offset, short length, const unsigned char* data) {
    (void)device;
    return sle4428Zone(S28WriteThrough, CallWrite, offset, length, NULL, data);
}

short csc_4428(int device, short length, const unsigned char* code) {
    (void)device;
    if (length != 2 || !useCard(sle4428Name)) return -1;
    return presentCode(S28Present, code, 2, S28Accepted);
}

short wsc_4428(int device, short length, const unsigned char* code) {
    (void)device;
    if (length != 2 || !useCard(sle4428Name)) return -1;
    return presentCode(S28Change, code, 2, S28Accepted);
}

short rsc_4428(int device, short length, unsigned char* buffer) {
    (void)device;
    if (!useCard(sle4428Name) || length != 2 || !buffer) return -1;
    return (short)readAt4428(S28CodeAt, buffer, 2);
}

short rsct_4428(int device, short* counter) {
    (void)device;
    if (!useCard(sle4428Name) || !counter) return -1;
    uint8_t byte;
    if (readAt4428(S28CounterAt, &byte, 1) != 0) return -1;
    *counter = (short)highRunCount(byte);
    return 0;
}

short chk_4442(int device) {
    (void)device;
    return useCard(sle4442Name) ? checkCard() : -1;
}

short srd_4442(int device, short offset, short length, unsigned char* buffer) {
    (void)device;
    return sle4442Zone(S42Read, CallRead, offset, length, S42Size, SlePiece, buffer, NULL);
}

short swr_4442(int device, short offset, short length, const unsigned char* data) {
    (void)device;
    return sle4442Zone(S42Write, CallWrite, offset, length, S42Size, SlePiece, NULL, data);
}

short pwr_4442(int device, short offset, short length, const unsigned char* data) {
    (void)device;
    return sle4442Zone(S42WriteProtection, CallWrite, offset, length, S42ProtectionSize,
                       S42ProtectionPiece, NULL, data);
}

short prd_4442(int device, short length, unsigned char* buffer) {
    (void)device;
    if (length != 4 || !buffer || !useCard(sle4442Name)) return -1;
    uint8_t address = 0;
    CardCall call = {CallRead, S42ReadProtection, &address, NULL, 0, buffer, 4};
    return (short)repeatOnce(&call);
}

/* The payload limit of a presentation refuses a code too long for one request. */
short csc_4442(int device, short length, const unsigned char* code) {
    (void)device;
    if (!useCard(sle4442Name) || length < 0) return -1;
    return presentCode(S42Present, code, length, S42Accepted);
}

short wsc_4442(int device, short length, const unsigned char* code) {
    (void)device;
    (void)length;
    if (!useCard(sle4442Name) || !code) return -1;
    CardCall call = {CallAuthenticate, S42Change, NULL, code, S42CodeBytes, NULL, 0};
    return (short)repeatOnce(&call);
}

short rsc_4442(int device, short length, unsigned char* buffer) {
    (void)device;
    (void)length;
    if (!useCard(sle4442Name) || !buffer) return -1;
    uint8_t security[S42SecurityBytes];
    if (readSecurity4442(security) != 0) return -1;
    memcpy(buffer, security + 1, S42CodeBytes);
    return 0;
}

short rsct_4442(int device, short* counter) {
    (void)device;
    if (!useCard(sle4442Name) || !counter) return -1;
    uint8_t security[S42SecurityBytes];
    if (readSecurity4442(security) != 0) return -1;
    *counter = (short)bitCount((const uint8_t[]){(uint8_t)(security[0] & 0x07)}, 1);
    return 0;
}

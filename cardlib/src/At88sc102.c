/* AT88SC102 secure memory cards: three zones, the security code, the erase keys of zones 1 and 2,
 * their counters and four settings. Addresses go as one byte. */
#include "CardCalls.h"
#include "cardvane.h"

#include <stddef.h>

static const char* const sc102Name = "AT88SC102";

enum {
    Sc102Read = 2,
    Sc102Write = 3,
    Sc102Erase = 4,
    Sc102PresentCode = 5,
    Sc102PresentKey1 = 6,
    Sc102PresentKey2 = 7,
    Sc102WriteCode = 8,
    Sc102WriteKey1 = 9,
    Sc102WriteKey2 = 10,
    Sc102Fuse = 11,
    Sc102Personalise = 12,
    Sc102ClearRead = 13,
    Sc102ClearProtect = 14
};
enum { Sc102CodeAt = 10, Sc102CodeBytes = 2, Sc102AttemptsAt = 12, Sc102EraseCounterAt = 160 };
enum { Sc102EraseCounterBytes = 16, Sc102Accepted = 4 };

typedef struct Sc102Area {
    int address;
    int size;
} Sc102Area;

static const Sc102Area sc102Zones[3] = {{0, 22}, {22, 64}, {92, 86}};
/* Erase keys of zones 1 and 2. */
static const Sc102Area sc102Keys[2] = {{86, 6}, {156, 4}};

static short sc102Zone(CallKind kind, short zone, short offset, short length, uint8_t* buffer,
                       const uint8_t* data) {
    if (!useCard(sc102Name)) return -1;
    if (zone < 0 || zone > 2 || !fitsIn(offset, length, sc102Zones[zone].size)) return -1;
    long address = sc102Zones[zone].address + offset;
    if (kind == CallErase && (address % 2 != 0 || length % 2 != 0)) return -1;
    if (kind == CallRead && !buffer && length > 0) return -1;
    if (kind == CallWrite && !data && length > 0) return -1;
    int functionId = kind == CallRead ? Sc102Read : kind == CallWrite ? Sc102Write : Sc102Erase;
    ZoneTransfer t = {kind, functionId, 1, address, buffer, data, length, kind == CallErase ? 2 : 1,
                      0,    1};
    return (short)transferZone(&t);
}

/* A presentation or change answered with the reply byte 4. */
static short sc102Present(int functionId, const uint8_t* bytes, int count, int replyBytes) {
    if (!bytes) return -1;
    uint8_t reply[2] = {0, 0};
    CardCall call = {CallAuthenticate, functionId, NULL, bytes, count, reply, replyBytes};
    return repeatOnce(&call) == 0 && reply[0] == Sc102Accepted ? 0 : -1;
}

static int sc102ReadAt(int address, uint8_t* buffer, int count) {
    if (!buffer) return -1;
    uint8_t addressByte = (uint8_t)address;
    CardCall call = {CallRead, Sc102Read, &addressByte, NULL, 0, buffer, count};
    return repeatOnce(&call);
}

static short sc102Setting(int functionId, uint8_t value) {
    CardCall call = {CallWrite, functionId, NULL, &value, 1, NULL, 0};
    return (short)repeatOnce(&call);
}

short chk_102(int device) {
    (void)device;
    return useCard(sc102Name) ? checkCard() : -1;
}

short srd_102(int device, short zone, short offset, short length, unsigned char* buffer) {
    (void)device;
    return sc102Zone(CallRead, zone, offset, length, buffer, NULL);
}

short swr_102(int device, short zone, short offset, short length, const unsigned char* data) {
    (void)device;
    return sc102Zone(CallWrite, zone, offset, length, NULL, data);
}

short ser_102(int device, short zone, short offset, short length) {
    (void)device;
    return sc102Zone(CallErase, zone, offset, length, NULL, NULL);
}

short csc_102(int device, short length, const unsigned char* code) {
    (void)device;
    if (!useCard(sc102Name) || length < 0) return -1;
    return sc102Present(Sc102PresentCode, code, Sc102CodeBytes, 1);
}

short wsc_102(int device, short length, const unsigned char* code) {
    (void)device;
    if (!useCard(sc102Name) || length < 0) return -1;
    return sc102Present(Sc102WriteCode, code, Sc102CodeBytes, 1);
}

short rsc_102(int device, short length, unsigned char* buffer) {
    (void)device;
    if (length < 0 || !useCard(sc102Name)) return -1;
    return (short)sc102ReadAt(Sc102CodeAt, buffer, Sc102CodeBytes);
}

short rsct_102(int device, short* counter) {
    (void)device;
    if (!useCard(sc102Name) || !counter) return -1;
    uint8_t bytes[2];
    if (sc102ReadAt(Sc102AttemptsAt, bytes, 2) != 0) return -1;
    unsigned value = (unsigned)bytes[0] << 8 | bytes[1];
    *counter = value == 0xFFFF   ? 4
               : value == 0x7FFF ? 3
               : value == 0x3FFF ? 2
               : value == 0x1FFF ? 1
                                 : 0;
    return 0;
}

short cesc_102(int device, short zone, short length, const unsigned char* key) {
    (void)device;
    if (length < 0 || !useCard(sc102Name)) return -1;
    if (zone == 1) return sc102Present(Sc102PresentKey1, key, sc102Keys[0].size, 1);
    if (zone == 2) return sc102Present(Sc102PresentKey2, key, sc102Keys[1].size, 2);
    return -1;
}

short wesc_102(int device, short zone, short length, const unsigned char* key) {
    (void)device;
    if (length < 0 || !useCard(sc102Name)) return -1;
    if (zone != 1 && zone != 2) return -1;
    return sc102Present(zone == 1 ? Sc102WriteKey1 : Sc102WriteKey2, key, sc102Keys[zone - 1].size,
                        1);
}

short resc_102(int device, short zone, short length, unsigned char* buffer) {
    (void)device;
    if (!useCard(sc102Name) || length < 0 || (zone != 1 && zone != 2)) return -1;
    return (short)sc102ReadAt(sc102Keys[zone - 1].address, buffer, sc102Keys[zone - 1].size);
}

short resct_102(int device, short zone, short* counter) {
    (void)device;
    if (zone != 2 || !counter || !useCard(sc102Name)) return -1;
    uint8_t bytes[Sc102EraseCounterBytes];
    ZoneTransfer t = {
        CallRead, Sc102Read, 1, Sc102EraseCounterAt, bytes, NULL, Sc102EraseCounterBytes, 1, 0, 1};
    if (transferZone(&t) != 0) return -1;
    *counter = (short)bitCount(bytes, Sc102EraseCounterBytes);
    return 0;
}

short fakefus_102(int device, short value) {
    (void)device;
    if (!useCard(sc102Name) || (value != 0 && value != 1)) return -1;
    return sc102Setting(Sc102Fuse, (uint8_t)value);
}

short clrrd_102(int device, short zone) {
    (void)device;
    if ((zone != 1 && zone != 2) || !useCard(sc102Name)) return -1;
    return sc102Setting(Sc102ClearRead, (uint8_t)zone);
}

short clrpr_102(int device, short zone) {
    (void)device;
    if ((zone != 1 && zone != 2) || !useCard(sc102Name)) return -1;
    return sc102Setting(Sc102ClearProtect, (uint8_t)zone);
}

short psnl_102(int device) {
    (void)device;
    return useCard(sc102Name) ? sc102Setting(Sc102Personalise, 0) : -1;
}

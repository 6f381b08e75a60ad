/* AT88SC1604 and AT88SC1604B secure memory cards: one code over two memory maps; five zones, their
 * security codes, the erase keys of zones 1 to 4, counters and four settings. */
#include "CardCalls.h"
#include "cardvane.h"

#include <stddef.h>

enum {
    Sc1604Read = 2,
    Sc1604Write = 3,
    Sc1604Erase = 4,
    Sc1604Present = 5,
    Sc1604Change = 6,
    Sc1604Fuse = 7,
    Sc1604Personalise = 8,
    Sc1604ClearRead = 9,
    Sc1604ClearProtect = 10
};
enum { Sc1604Zones = 5, Sc1604Piece = 128, Sc1604Accepted = 8, Sc1604Cleared = 0 };
enum { NoArea = -1 };

typedef struct Sc1604Map {
    const char* name;
    int zoneAt[Sc1604Zones];
    int zoneSize[Sc1604Zones];
    int codeAt[Sc1604Zones];
    int attemptsAt[Sc1604Zones];
    int keyAt[Sc1604Zones]; /* zone 0 has no erase key */
    int eraseCounterAt[Sc1604Zones];
} Sc1604Map;

static const Sc1604Map sc1604 = {"AT88SC1604",
                                 {0, 27, 1227, 1488, 1749},
                                 {21, 1195, 256, 256, 258},
                                 {10, 21, 1222, 1483, 1744},
                                 {12, 23, NoArea, NoArea, NoArea},
                                 {NoArea, 24, 1224, 1485, 1746},
                                 {NoArea, 26, 1226, 1487, 1748}};
static const Sc1604Map sc1604b = {"AT88SC1604B",
                                  {0, 27, 545, 1063, 1581},
                                  {21, 512, 512, 512, 459},
                                  {10, 21, 539, 1057, 1575},
                                  {12, 23, 541, 1059, 1577},
                                  {NoArea, 24, 542, 1060, 1578},
                                  {NoArea, 26, 544, 1062, 1580}};

static int areaOf(const int* areas, short zone) {
    return zone >= 0 && zone < Sc1604Zones ? areas[zone] : NoArea;
}

static short zone1604(const Sc1604Map* map, CallKind kind, short zone, short offset, short length,
                      uint8_t* buffer, const uint8_t* data) {
    if (!useCard(map->name)) return -1;
    if (zone < 0 || zone >= Sc1604Zones || !fitsIn(offset, length, map->zoneSize[zone])) return -1;
    if (kind == CallRead && !buffer && length > 0) return -1;
    if (kind == CallWrite && !data && length > 0) return -1;
    int functionId = kind == CallRead ? Sc1604Read : kind == CallWrite ? Sc1604Write : Sc1604Erase;
    ZoneTransfer t = {kind, functionId,  2, map->zoneAt[zone] + offset, buffer, data, length,
                      1,    Sc1604Piece, 1};
    return (short)transferZone(&t);
}

/* Codes (address 0, 16 * zone) and erase keys (0, 16 * zone + 1), answered with 8. */
static short present1604(const Sc1604Map* map, int functionId, bool key, short zone, short length,
                         const uint8_t* bytes) {
    if (!useCard(map->name)) return -1;
    if (length < 0 || !bytes || zone < (key ? 1 : 0) || zone >= Sc1604Zones) return -1;
    uint8_t address[2] = {0, (uint8_t)(16 * zone + (key ? 1 : 0))};
    uint8_t reply = 0;
    CardCall call = {CallAuthenticate, functionId, address, bytes, 2, &reply, 1};
    return repeatOnce(&call) == 0 && reply == Sc1604Accepted ? 0 : -1;
}

static int read1604(int at, uint8_t* buffer, int count) {
    if (at == NoArea || !buffer) return -1;
    uint8_t address[2];
    putAddress(address, 2, at);
    CardCall call = {CallRead, Sc1604Read, address, NULL, 0, buffer, count};
    return repeatOnce(&call);
}

static short readCode1604(const Sc1604Map* map, const int* areas, short zone, short length,
                          uint8_t* buffer) {
    if (!useCard(map->name) || length < 0) return -1;
    return (short)read1604(areaOf(areas, zone), buffer, 2);
}

static short counter1604(const Sc1604Map* map, const int* areas, short zone, short* counter) {
    if (!useCard(map->name) || !counter) return -1;
    uint8_t byte;
    if (read1604(areaOf(areas, zone), &byte, 1) != 0) return -1;
    int count = lowRunCount(byte);
    if (count < 0) return -1;
    *counter = (short)count;
    return 0;
}

static short setting1604(const Sc1604Map* map, int functionId, short value) {
    if (!useCard(map->name) || value < 0 || value > 1) return -1;
    uint8_t byte = (uint8_t)value;
    CardCall call = {CallWrite, functionId, NULL, &byte, 1, NULL, 0};
    return (short)repeatOnce(&call);
}

static short clear1604(const Sc1604Map* map, int functionId, short zone) {
    if ((zone != 1 && zone != 2) || !useCard(map->name)) return -1;
    uint8_t address = 1, byte = (uint8_t)zone, reply = 0xFF;
    CardCall call = {CallAuthenticate, functionId, &address, &byte, 1, &reply, 1};
    return repeatOnce(&call) == 0 && reply == Sc1604Cleared ? 0 : -1;
}

#define SC1604_EXPORTS(suffix, map)                                                                \
    short chk_##suffix(int device) {                                                               \
        (void)device;                                                                              \
        return useCard(map.name) ? checkCard() : -1;                                               \
    }                                                                                              \
    short srd_##suffix(int device, short zone, short offset, short length, unsigned char* buf) {   \
        (void)device;                                                                              \
        return zone1604(&map, CallRead, zone, offset, length, buf, NULL);                          \
    }                                                                                              \
    short swr_##suffix(int device, short zone, short offset, short length,                         \
                       const unsigned char* data) {                                                \
        (void)device;                                                                              \
        return zone1604(&map, CallWrite, zone, offset, length, NULL, data);                        \
    }                                                                                              \
    short ser_##suffix(int device, short zone, short offset, short length) {                       \
        (void)device;                                                                              \
        return zone1604(&map, CallErase, zone, offset, length, NULL, NULL);                        \
    }                                                                                              \
    short csc_##suffix(int device, short zone, short length, const unsigned char* code) {          \
        (void)device;                                                                              \
        return present1604(&map, Sc1604Present, false, zone, length, code);                        \
    }                                                                                              \
    short wsc_##suffix(int device, short zone, short length, const unsigned char* code) {          \
        (void)device;                                                                              \
        return present1604(&map, Sc1604Change, false, zone, length, code);                         \
    }                                                                                              \
    short cesc_##suffix(int device, short zone, short length, const unsigned char* key) {          \
        (void)device;                                                                              \
        return present1604(&map, Sc1604Present, true, zone, length, key);                          \
    }                                                                                              \
    short wesc_##suffix(int device, short zone, short length, const unsigned char* key) {          \
        (void)device;                                                                              \
        return present1604(&map, Sc1604Change, true, zone, length, key);                           \
    }                                                                                              \
    short rsc_##suffix(int device, short zone, short length, unsigned char* buffer) {              \
        (void)device;                                                                              \
        return readCode1604(&map, map.codeAt, zone, length, buffer);                               \
    }                                                                                              \
    short resc_##suffix(int device, short zone, short length, unsigned char* buffer) {             \
        (void)device;                                                                              \
        return readCode1604(&map, map.keyAt, zone, length, buffer);                                \
    }                                                                                              \
    short rsct_##suffix(int device, short zone, short* counter) {                                  \
        (void)device;                                                                              \
        return counter1604(&map, map.attemptsAt, zone, counter);                                   \
    }                                                                                              \
    short resct_##suffix(int device, short zone, short* counter) {                                 \
        (void)device;                                                                              \
        return counter1604(&map, map.eraseCounterAt, zone, counter);                               \
    }                                                                                              \
    short fakefus_##suffix(int device, short value) {                                              \
        (void)device;                                                                              \
        return setting1604(&map, Sc1604Fuse, value);                                               \
    }                                                                                              \
    short psnl_##suffix(int device) {                                                              \
        (void)device;                                                                              \
        return setting1604(&map, Sc1604Personalise, 0);                                            \
    }                                                                                              \
    short clrrd_##suffix(int device, short zone) {                                                 \
        (void)device;                                                                              \
        return clear1604(&map, Sc1604ClearRead, zone);                                             \
    }                                                                                              \
    short clrpr_##suffix(int device, short zone) {                                                 \
        (void)device;                                                                              \
        return clear1604(&map, Sc1604ClearProtect, zone);                                          \
    }

SC1604_EXPORTS(1604, sc1604)
SC1604_EXPORTS(1604b, sc1604b)

/* AT88SC153 and AT88SC1608 secure memory cards: one design, two maps. User zones, the
 * configuration zone, password sets and their counters, access registers, fuses, access bits. */
#include "CardCalls.h"
#include "cardvane.h"

#include <stddef.h>

enum {
    Pw153Read = 2,
    Pw153Write = 3,
    Pw153Present = 4,
    Pw153Change = 5,
    Pw153AccessBit = 6,
    Pw153Setting = 7,
    Pw153Registers = 8,
    Pw153Config = 9,
    Pw153Personalise = 10
};
enum { PasswordBytes = 3, SettingAccepted = 0, NoAddress = -1 };

typedef struct Pw153Map {
    const char* name;
    int addressWidth;
    int zones;
    int zoneSize;
    int configSize;
    int configAt;       /* first configuration byte */
    int configFunction; /* the function reading the configuration zone and passwords */
    int passwordSets;
    int passwordsAt; /* the first set's write-password counter; a set takes 8 bytes */
    int registerBytes;
    int fuseAt; /* NoAddress: the fuse read has no address */
    int passwordAccepted;
} Pw153Map;

static const Pw153Map pw153 = {"AT88SC153", 1, 3, 64, 64, 192, Pw153Read, 2, 240, 3, NoAddress, 9};
static const Pw153Map pw1608 = {"AT88SC1608", 2, 8, 256, 128, 0, Pw153Config, 8, 64, 8, 128, 8};

/* Inside a password set: write counter, write password, read counter, read password. */
enum { WriteCounterAt = 0, WritePasswordAt = 1, ReadCounterAt = 4, ReadPasswordAt = 5 };

static short probeRead(const Pw153Map* map, int functionId, long address, uint8_t* buffer,
                       int length, int probe) {
    if (!buffer && length > 0) return -1;
    ZoneTransfer t = {CallRead, functionId, map->addressWidth, address, buffer, NULL, length, probe,
                      0,        1};
    return (short)transferZone(&t);
}

static short userZone(const Pw153Map* map, CallKind kind, short zone, short offset, short length,
                      uint8_t* buffer, const uint8_t* data) {
    if (!useCard(map->name)) return -1;
    if (zone < 0 || zone >= map->zones || !fitsIn(offset, length, map->zoneSize)) return -1;
    long address = (long)map->zoneSize * zone + offset;
    if (kind == CallRead) return probeRead(map, Pw153Read, address, buffer, length, 1);
    if (!data && length > 0) return -1;
    ZoneTransfer t = {CallWrite, Pw153Write, map->addressWidth, address, NULL, data, length, 1,
                      0,         1};
    return (short)transferZone(&t);
}

static short readConfig(const Pw153Map* map, short offset, short length, uint8_t* buffer) {
    if (!useCard(map->name) || !fitsIn(offset, length, map->configSize)) return -1;
    return probeRead(map, map->configFunction, map->configAt + offset, buffer, length, 1);
}

/* The low byte of an unchecked index goes out as the AT88SC153 did; every other use checks it. */
static short passwordCall(const Pw153Map* map, int functionId, bool readPassword, bool checkIndex,
                          short index, short length, const uint8_t* password) {
    if (!useCard(map->name)) return -1;
    if (length != PasswordBytes || !password) return -1;
    if (checkIndex && (index < 0 || index >= map->passwordSets)) return -1;
    uint8_t address[2] = {(uint8_t)index, readPassword ? 1 : 0};
    uint8_t reply = 0;
    CardCall call = {CallAuthenticate, functionId, address, password, PasswordBytes, &reply, 1};
    return repeatOnce(&call) == 0 && reply == map->passwordAccepted ? 0 : -1;
}

static long passwordArea(const Pw153Map* map, short index, int at) {
    return map->passwordsAt + at + 8L * index;
}

static short readPassword(const Pw153Map* map, bool readOne, short index, short length,
                          uint8_t* buffer) {
    if (!useCard(map->name)) return -1;
    if (index < 0 || index >= map->passwordSets || length != PasswordBytes) return -1;
    long at = passwordArea(map, index, readOne ? ReadPasswordAt : WritePasswordAt);
    return probeRead(map, map->configFunction, at, buffer, PasswordBytes, PasswordBytes);
}

static short readAttempts(const Pw153Map* map, bool readOne, short index, short* counter) {
    if (!useCard(map->name)) return -1;
    if (index < 0 || index >= map->passwordSets || !counter) return -1;
    uint8_t address[2], byte;
    putAddress(address, map->addressWidth,
               passwordArea(map, index, readOne ? ReadCounterAt : WriteCounterAt));
    CardCall call = {CallRead, map->configFunction, address, NULL, 0, &byte, 1};
    if (repeatOnce(&call) != 0) return -1;
    *counter = (short)highRunCount(byte);
    return 0;
}

static short readRegisters(const Pw153Map* map, uint8_t* buffer) {
    if (!useCard(map->name) || !buffer) return -1;
    ZoneTransfer t = {CallRead,           Pw153Registers,     0, 0, buffer, NULL,
                      map->registerBytes, map->registerBytes, 0, 1};
    /* The registers have no address: a zero-width address sends none. */
    return (short)transferZone(&t);
}

static short readFuse(const Pw153Map* map, uint8_t* buffer) {
    if (!useCard(map->name) || !buffer) return -1;
    if (map->fuseAt == NoAddress) {
        ZoneTransfer t = {CallRead, Pw153Config, 0, 0, buffer, NULL, 1, 1, 0, 1};
        return (short)transferZone(&t);
    }
    return probeRead(map, Pw153Config, map->fuseAt, buffer, 1, 1);
}

/* Access bits and settings: one address, one data byte, answered with 0. */
static short settingCall(const Pw153Map* map, int functionId, const uint8_t* address,
                         uint8_t value) {
    uint8_t reply = 0xFF;
    CardCall call = {CallAuthenticate, functionId, address, &value, 1, &reply, 1};
    return repeatOnce(&call) == 0 && reply == SettingAccepted ? 0 : -1;
}

static short accessBit(const Pw153Map* map, int bit, short zone, short flag) {
    if (!useCard(map->name)) return -1;
    if (zone < 0 || zone >= map->zones || flag < 0 || flag > 1) return -1;
    uint8_t address[2] = {(uint8_t)zone, (uint8_t)bit};
    return settingCall(map, Pw153AccessBit, address, (uint8_t)flag);
}

static short personalise(const Pw153Map* map) {
    if (!useCard(map->name)) return -1;
    uint8_t zero = 0;
    CardCall call = {CallWrite, Pw153Personalise, NULL, &zero, 1, NULL, 0};
    return (short)repeatOnce(&call);
}

#define PW_EXPORTS(suffix, map)                                                                    \
    short chk_##suffix(int device) {                                                               \
        (void)device;                                                                              \
        return useCard(map.name) ? checkCard() : -1;                                               \
    }                                                                                              \
    short srd_##suffix(int device, short zone, short offset, short length, unsigned char* buf) {   \
        (void)device;                                                                              \
        return userZone(&map, CallRead, zone, offset, length, buf, NULL);                          \
    }                                                                                              \
    short swr_##suffix(int device, short zone, short offset, short length,                         \
                       const unsigned char* data) {                                                \
        (void)device;                                                                              \
        return userZone(&map, CallWrite, zone, offset, length, NULL, data);                        \
    }                                                                                              \
    short rcfg_##suffix(int device, short offset, short length, unsigned char* buffer) {           \
        (void)device;                                                                              \
        return readConfig(&map, offset, length, buffer);                                           \
    }                                                                                              \
    short wrsc_##suffix(int device, short index, short length, const unsigned char* password) {    \
        (void)device;                                                                              \
        return passwordCall(&map, Pw153Change, true, true, index, length, password);               \
    }                                                                                              \
    short wwsc_##suffix(int device, short index, short length, const unsigned char* password) {    \
        (void)device;                                                                              \
        return passwordCall(&map, Pw153Change, false, true, index, length, password);              \
    }                                                                                              \
    short rrsc_##suffix(int device, short index, short length, unsigned char* buffer) {            \
        (void)device;                                                                              \
        return readPassword(&map, true, index, length, buffer);                                    \
    }                                                                                              \
    short rwsc_##suffix(int device, short index, short length, unsigned char* buffer) {            \
        (void)device;                                                                              \
        return readPassword(&map, false, index, length, buffer);                                   \
    }                                                                                              \
    short rrsct_##suffix(int device, short index, short* counter) {                                \
        (void)device;                                                                              \
        return readAttempts(&map, true, index, counter);                                           \
    }                                                                                              \
    short rwsct_##suffix(int device, short index, short* counter) {                                \
        (void)device;                                                                              \
        return readAttempts(&map, false, index, counter);                                          \
    }                                                                                              \
    short rar_##suffix(int device, unsigned char* buffer) {                                        \
        (void)device;                                                                              \
        return readRegisters(&map, buffer);                                                        \
    }                                                                                              \
    short rfuse_##suffix(int device, unsigned char* buffer) {                                      \
        (void)device;                                                                              \
        return readFuse(&map, buffer);                                                             \
    }                                                                                              \
    short wronly_##suffix(int device, short zone, short flag) {                                    \
        (void)device;                                                                              \
        return accessBit(&map, 0, zone, flag);                                                     \
    }                                                                                              \
    short wrprotect_##suffix(int device, short zone, short flag) {                                 \
        (void)device;                                                                              \
        return accessBit(&map, 1, zone, flag);                                                     \
    }                                                                                              \
    short enrdpsw_##suffix(int device, short zone, short flag) {                                   \
        (void)device;                                                                              \
        return accessBit(&map, 6, zone, flag);                                                     \
    }                                                                                              \
    short enwrpsw_##suffix(int device, short zone, short flag) {                                   \
        (void)device;                                                                              \
        return accessBit(&map, 7, zone, flag);                                                     \
    }                                                                                              \
    short psnl_##suffix(int device) {                                                              \
        (void)device;                                                                              \
        return personalise(&map);                                                                  \
    }

PW_EXPORTS(153, pw153)
PW_EXPORTS(1608, pw1608)

short crsc_153(int device, short index, short length, const unsigned char* password) {
    (void)device;
    return passwordCall(&pw153, Pw153Present, true, false, index, length, password);
}

short cwsc_153(int device, short index, short length, const unsigned char* password) {
    (void)device;
    return passwordCall(&pw153, Pw153Present, false, false, index, length, password);
}

short crsc_1608(int device, short index, short length, const unsigned char* password) {
    (void)device;
    return passwordCall(&pw1608, Pw153Present, true, true, index, length, password);
}

short cwsc_1608(int device, short index, short length, const unsigned char* password) {
    (void)device;
    return passwordCall(&pw1608, Pw153Present, false, true, index, length, password);
}

short enlock_153(int device, short zone, short flag) {
    (void)device;
    return accessBit(&pw153, 2, zone, flag);
}

short pswto_153(int device, short zone, short flag) {
    (void)device;
    return accessBit(&pw153, 3, zone, flag);
}

short pswto_1608(int device, short zone, short set) {
    (void)device;
    if (!useCard(pw1608.name)) return -1;
    if (zone < 0 || zone >= pw1608.zones || set < 0 || set >= pw1608.passwordSets) return -1;
    uint8_t address = (uint8_t)zone;
    return settingCall(&pw1608, Pw153Setting, &address, (uint8_t)set);
}

short setpswnums_153(int device, short number) {
    (void)device;
    if (!useCard(pw153.name) || (number != 4 && number != 8)) return -1;
    uint8_t address = 4;
    return settingCall(&pw153, Pw153Setting, &address, number == 4 ? 1 : 0);
}

short setsupmag_153(int device, short flag) {
    (void)device;
    if (!useCard(pw153.name) || flag < 0 || flag > 1) return -1;
    uint8_t address = 7;
    return settingCall(&pw153, Pw153Setting, &address, (uint8_t)flag);
}

short rdcr_153(int device, unsigned char* buffer) {
    (void)device;
    if (!useCard(pw153.name) || !buffer) return -1;
    return probeRead(&pw153, Pw153Read, 216, buffer, 1, 1);
}

/* AT24C01A to AT24C64 serial EEPROM cards: seven members that differ in name, size and piece. */
#include "CardCalls.h"
#include "cardvane.h"

#include <stddef.h>

enum { At24Check = 1, At24Read = 2, At24Write = 3, At24AddressWidth = 2 };

typedef struct At24Member {
    const char* name;
    int size;
    int piece;
} At24Member;

static const At24Member at24c01a = {"AT24C01A", 128, 128};
static const At24Member at24c02 = {"AT24C02", 256, 128};
static const At24Member at24c04 = {"AT24C04", 512, 128};
static const At24Member at24c08 = {"AT24C08", 1024, 128};
static const At24Member at24c16 = {"AT24C16", 2048, 128};
static const At24Member at24c32 = {"AT24C32", 4096, 255};
static const At24Member at24c64 = {"AT24C64", 8192, 255};

/* Every member checks offset + length against its size, so no transfer wraps past the end. */
static short transferAt24(const At24Member* member, CallKind kind, short offset, short length,
                          uint8_t* buffer, const uint8_t* data) {
    if (!fitsIn(offset, length, member->size)) return -1;
    if ((kind == CallRead ? buffer == NULL : data == NULL) && length > 0) return -1;
    if (!useCard(member->name)) return -1;
    ZoneTransfer t = {kind,
                      kind == CallRead ? At24Read : At24Write,
                      At24AddressWidth,
                      offset,
                      buffer,
                      data,
                      length,
                      1,
                      member->piece,
                      1};
    return (short)transferZone(&t);
}

static short checkAt24(const At24Member* member) {
    if (!useCard(member->name)) return -1;
    return checkCard();
}

#define AT24_EXPORTS(suffix)                                                                       \
    short swr_##suffix(int device, short offset, short length, const unsigned char* data) {        \
        (void)device;                                                                              \
        return transferAt24(&at##suffix, CallWrite, offset, length, NULL, data);                   \
    }                                                                                              \
    short srd_##suffix(int device, short offset, short length, unsigned char* buffer) {            \
        (void)device;                                                                              \
        return transferAt24(&at##suffix, CallRead, offset, length, buffer, NULL);                  \
    }                                                                                              \
    short chk_##suffix(int device) {                                                               \
        (void)device;                                                                              \
        return checkAt24(&at##suffix);                                                             \
    }

AT24_EXPORTS(24c01a)
AT24_EXPORTS(24c02)
AT24_EXPORTS(24c04)
AT24_EXPORTS(24c08)
AT24_EXPORTS(24c16)
AT24_EXPORTS(24c32)
AT24_EXPORTS(24c64)

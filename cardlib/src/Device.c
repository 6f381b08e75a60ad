/* The device interface: starting and ending work, the card-present query, beep and contacts,
 * DES on buffers, text converters, and the calls that answer 0 without doing anything. */
#include "CardFile.h"
#include "CardSelection.h"
#include "CodeImage.h"
#include "Link.h"
#include "cardvane.h"

#include <limits.h>
#include <string.h>

enum { ContactsFunction = 10, PresenceFunction = 1 };

static short startDevice(short port, int baudRate, bool resetCardName) {
    codeLoaded = false;
    forgetReaderInfo();
    (void)gen_FileOpen();
    if (resetCardName) strcpy(g_szCurCardName, " ");
    if (gen_Open(port, baudRate) != 0) return 0;
    return g_ProtocolType == 1 && gen_BroadcastIP() == 0 ? 1 : 0;
}

short ic_init(short port, int baudRate) {
    return startDevice(port, baudRate, true);
}

short auto_init(short port, int baudRate) {
    return startDevice(port, baudRate, false);
}

short ic_exit(int device) {
    (void)device;
    gen_Close();
    gen_FileClose();
    return 0;
}

/* The card check borrows the SLE4442 definition; the caller's card stays current. */
short get_status(int device, short* status) {
    (void)device;
    if (!status) return -1;
    char kept[sizeof g_szCurCardName];
    memcpy(kept, g_szCurCardName, sizeof kept);
    strcpy(g_szCurCardName, "SLE4442");
    int failed = gen_CheckCard(PresenceFunction);
    memcpy(g_szCurCardName, kept, sizeof kept);
    if (failed || (g_Status != 0 && g_Status != StatusNoAnswer)) return -1;
    *status = g_Status == 0 ? 1 : 0;
    return 0;
}

short dv_beep(int device, short duration) {
    (void)device;
    (void)duration;
    return gen_Beep() == 0 ? 0 : -1;
}

/* Function 10 of the SLE4442 section switches the contacts; its SENDBUFF carries on or off. */
static short switchContacts(uint8_t on) {
    char kept[sizeof g_szCurCardName];
    memcpy(kept, g_szCurCardName, sizeof kept);
    strcpy(g_szCurCardName, "SLE4442");
    uint8_t functionIndex, command, payload[CardListCapacity];
    FunctionCursor cursor;
    int fieldCount = 0, timeoutMs = 0;
    size_t length = 0;
    bool found = findFunction(ContactsFunction, &functionIndex, &command, &cursor) == 0 &&
                 readSendCount(&cursor, &fieldCount) == 0;
    for (int i = 0; found && i < fieldCount; ++i) {
        char name[FieldNameCapacity + 1];
        int width;
        found = readField(&cursor, name, &width) == 0;
        if (found && strcmp(name, "SENDBUFF") == 0 && length < sizeof payload)
            payload[length++] = on;
    }
    found = found && readTimeout(&cursor, &timeoutMs) == 0;
    memcpy(g_szCurCardName, kept, sizeof kept);
    if (!found) return 1;
    transact(command, functionIndex, payload, length, NULL, 0, timeoutMs);
    return g_Status != 0;
}

short turn_on(int device) {
    (void)device;
    return switchContacts(1);
}

short turn_off(int device) {
    (void)device;
    return switchContacts(0);
}

short lib_ver(char* text) {
    if (!text) return -1;
    text[0] = '2';
    text[1] = '1';
    return 0;
}

static short desOnBuffer(const unsigned char* key, const unsigned char* input, short length,
                         unsigned char* output, bool encrypt) {
    if (length < 0 || length % 8 != 0 || !key) return -1;
    if (length == 0) return 0;
    if (!input || !output) return -1;
    unsigned int schedule[64];
    memmove(output, input, (size_t)length);
    des_key(schedule, key);
    if (encrypt)
        des_enc(schedule, output, length / 8);
    else
        des_dec(schedule, output, length / 8);
    return 0;
}

short ic_encrypt(const unsigned char* key, const unsigned char* input, short length,
                 unsigned char* output) {
    return desOnBuffer(key, input, length, output, true);
}

short ic_decrypt(const unsigned char* key, const unsigned char* input, short length,
                 unsigned char* output) {
    return desOnBuffer(key, input, length, output, false);
}

short asc_hex(const char* text, unsigned char* output, short unused) {
    (void)unused;
    if (!text || !output) return -1;
    size_t length = strlen(text);
    /* The length is a 16-bit count: a longer text would count as negative. */
    if (length > SHRT_MAX || length % 2 != 0) return -1;
    parseHexDigits(text, length, output);
    return 0;
}

short hex_asc(const unsigned char* bytes, char* text, short count) {
    static const char digits[] = "0123456789ABCDEF";
    if (count < 0 || (count > 0 && (!bytes || !text))) return -1;
    for (short i = 0; i < count; ++i) {
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 0x0F];
    }
    return 0;
}

short asc_asc(const char* source, char* destination, short unused) {
    (void)unused;
    if (!source || !destination) return -1;
    memmove(destination, source, strlen(source) + 1);
    return 0;
}

short asc_asc_n(const char* source, char* destination, int capacity) {
    if (!source || !destination || capacity <= 0 || strlen(source) >= (size_t)capacity) return -1;
    return asc_asc(source, destination, 0);
}

/* Calls the device interface keeps for its callers; none of them has anything to do. */
int chk_baud(int device) {
    (void)device;
    return 0;
}

#define CARDVANE_FIXED_ANSWER(name, parameters)                                                    \
    short name parameters {                                                                        \
        return 0;                                                                                  \
    }

CARDVANE_FIXED_ANSWER(auto_pull, (int device))
CARDVANE_FIXED_ANSWER(chk_card, (int device))
CARDVANE_FIXED_ANSWER(set_baud, (int device, long rate))
CARDVANE_FIXED_ANSWER(setsc_md, (int device, int mode))
CARDVANE_FIXED_ANSWER(val_dec, (int device, long value))
CARDVANE_FIXED_ANSWER(val_inc, (int device, long value))
CARDVANE_FIXED_ANSWER(val_read, (int device, long* value))
CARDVANE_FIXED_ANSWER(val_set, (int device, long value))
CARDVANE_FIXED_ANSWER(cmp_dvsc, (int device, int length, const unsigned char* data))
CARDVANE_FIXED_ANSWER(srd_dvsc, (int device, int length, unsigned char* data))
CARDVANE_FIXED_ANSWER(srd_snr, (int device, int length, unsigned char* data))
CARDVANE_FIXED_ANSWER(srd_ver, (int device, int length, unsigned char* data))
CARDVANE_FIXED_ANSWER(swr_dvsc, (int device, int length, const unsigned char* data))
CARDVANE_FIXED_ANSWER(srd_eeprom, (int device, int offset, int length, unsigned char* data))
CARDVANE_FIXED_ANSWER(swr_eeprom, (int device, int offset, int length, const unsigned char* data))

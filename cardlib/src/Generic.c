/* The generic card interface: the definition file and its lists, requests built from a card
 * function's definition, the card check and the beep, reader information, and the card selection
 * rule. */
#include "CardFile.h"
#include "CardSelection.h"
#include "CodeImage.h"
#include "Frames.h"
#include "Link.h"
#include "cardvane.h"

#include <stdlib.h>
#include <string.h>

/* Payload room of a read or presentation, and what a write adds to its data. */
enum { ReadPayloadCapacity = 100, WritePayloadExtra = 14 };
enum { InfoCommand = 3, InfoBytes = 72, InfoTimeoutMs = 1000 };
enum { MemoryCommand = 66, MemoryTimeoutMs = 50 };
enum { HexInfoBytes = 144 };
enum { CheckReplyBytes = 47, BeepReplyBytes = 46, ReplyBufferBytes = UsbPieceBytes };
/* Field widths beyond these would read past the caller's command or address bytes. */
enum { MaxCommandBytes = CARDVANE_MAX_COMMAND_BYTES, MaxAddressBytes = CARDVANE_MAX_ADDRESS_BYTES };

bool codeLoaded;
unsigned readerInfoValue = ReaderInfoDefault;
bool readerInfoRead;

int gen_FileOpen(void) {
    return openCardFile();
}

int gen_FileClose(void) {
    closeCardFile();
    return 0;
}

int gen_Init(void) {
    return downloadCardCode();
}

int ensureInit(void) {
    if (codeLoaded) return 0;
    if (gen_Init() != 0) return -1;
    codeLoaded = true;
    return 0;
}

int resetInit(void) {
    codeLoaded = false;
    return ensureInit();
}

int selectCard(const char* cardName) {
    size_t length = strlen(cardName);
    if (length >= CardNameSlot) return -1;
    char current[CardNameSlot];
    if (!currentCardName(current) || strcmp(current, cardName) != 0) {
        codeLoaded = false;
        memcpy(g_szCurCardName, cardName, length + 1);
    }
    return ensureInit();
}

int gen_GetCurCardName(char* name) {
    if (!name) return 0;
    size_t length = strnlen(g_szCurCardName, sizeof g_szCurCardName - 1);
    memcpy(name, g_szCurCardName, length);
    name[length] = 0;
    return (int)length + 1;
}

int gen_GetCurCardName_n(char* name, int capacity) {
    size_t length = strnlen(g_szCurCardName, sizeof g_szCurCardName - 1);
    if (!name || capacity < 0 || (size_t)capacity < length + 1) return -1;
    return gen_GetCurCardName(name);
}

int gen_SetCurCardName(const char* name) {
    if (!name) return 0;
    size_t length = strnlen(name, CardNameSlot);
    if (length >= CardNameSlot) return 0;
    memcpy(g_szCurCardName, name, length + 1);
    return (int)length + 1;
}

/* Copies a list into 50-byte slots; capacity < 0 means the caller gave none. */
static int copyList(char* buffer, int capacity, const char (*list)[CardNameSlot], int count) {
    if (count <= 0) return count;
    if (count > CardListCapacity) count = CardListCapacity;
    if (!buffer || (capacity >= 0 && capacity / CardNameSlot < count)) return -1;
    int last = 0;
    for (int i = 0; i < count; ++i) {
        size_t length = strnlen(list[i], CardNameSlot - 1);
        memset(buffer + i * CardNameSlot, 0, CardNameSlot);
        memcpy(buffer + i * CardNameSlot, list[i], length);
        last = (int)length + 1;
    }
    return last;
}

int gen_GetAllCardName(char* buffer) {
    return copyList(buffer, -1, (const char(*)[CardNameSlot])g_szCardName, g_nAllCardType);
}

int gen_GetAllCardName_n(char* buffer, int capacity) {
    if (capacity < 0) return -1;
    return copyList(buffer, capacity, (const char(*)[CardNameSlot])g_szCardName, g_nAllCardType);
}

int gen_GetCardNameNum(void) {
    return g_nAllCardType;
}

int gen_GetAllCardType(char* buffer) {
    return copyList(buffer, -1, (const char(*)[CardNameSlot])g_szCardType, g_nAllCard);
}

int gen_GetAllCardType_n(char* buffer, int capacity) {
    if (capacity < 0) return -1;
    return copyList(buffer, capacity, (const char(*)[CardNameSlot])g_szCardType, g_nAllCard);
}

int gen_GetCardTypeNum(void) {
    return g_nAllCard;
}

int gen_GetAllCardAB(char* buffer) {
    return copyList(buffer, -1, (const char(*)[CardNameSlot])g_szCardAB, g_nAllCard);
}

int gen_GetAllCardAB_n(char* buffer, int capacity) {
    if (capacity < 0) return -1;
    return copyList(buffer, capacity, (const char(*)[CardNameSlot])g_szCardAB, g_nAllCard);
}

typedef enum RequestKind { RequestRead, RequestWrite, RequestAuthentication } RequestKind;

typedef struct RequestInput {
    const uint8_t* command;
    const uint8_t* address;
    const uint8_t* data;
    int dataLength;
    int replyLength;
} RequestInput;

/* Outcomes of building a payload: built, a definition or argument that does not serve, or a
   payload that would not fit. */
enum { PayloadBuilt, PayloadRefused, PayloadTooLong };

static void putLength(uint8_t* out, size_t* n, int width, int value) {
    if (width > 1) {
        putBigEndian16(out, (uint16_t)value);
        *n = 2;
    } else {
        out[0] = (uint8_t)value;
        *n = 1;
    }
}

/* Appends the n field lines of the definition at cursor to payload. */
static int buildPayload(RequestKind kind, const RequestInput* in, FunctionCursor* cursor,
                        int fieldCount, uint8_t* payload, size_t capacity, size_t* length) {
    *length = 0;
    for (int i = 0; i < fieldCount; ++i) {
        char name[FieldNameCapacity + 1];
        int width;
        if (readField(cursor, name, &width) != 0) return PayloadRefused;
        const uint8_t* bytes = NULL;
        size_t n = 0;
        uint8_t number[2];
        if (strcmp(name, "COMMAND") == 0 || strcmp(name, "ADDRESS") == 0) {
            bool isCommand = name[0] == 'C';
            if (width > (isCommand ? MaxCommandBytes : MaxAddressBytes)) return PayloadTooLong;
            bytes = isCommand ? in->command : in->address;
            n = (size_t)width;
            if (n > 0 && !bytes) return PayloadRefused;
        } else if (kind != RequestRead && strcmp(name, "SENDBUFF") == 0) {
            if (in->dataLength > 0 && !in->data) return PayloadRefused;
            bytes = in->data;
            n = (size_t)in->dataLength;
        } else if (kind != RequestRead && strcmp(name, "SENDBUFF_LEN") == 0) {
            putLength(number, &n, width, in->dataLength);
            bytes = number;
        } else if (kind == RequestRead && strcmp(name, "RECBUFF_LEN") == 0) {
            if (width > 1 && in->replyLength > 0xFFFF) return PayloadTooLong;
            putLength(number, &n, width, in->replyLength);
            bytes = number;
        }
        if (n > capacity - *length) return PayloadTooLong;
        if (n) memcpy(payload + *length, bytes, n);
        *length += n;
    }
    return PayloadBuilt;
}

static int runDefinedRequest(RequestKind kind, int functionId, const RequestInput* in,
                             uint8_t* reply) {
    if (in->dataLength < 0 || in->replyLength < 0) return 1;
    /* Data may be absent when the definition has no SENDBUFF field: an erase sends its length
       alone. */
    if (in->replyLength > 0 && !reply) return 1;
    /* No request carries more than a 16-bit length of data. */
    if (in->dataLength > 0xFFFF) {
        g_Status = StatusCannotFrame;
        return 1;
    }
    uint8_t functionIndex, command;
    FunctionCursor cursor;
    int fieldCount;
    if (findFunction(functionId, &functionIndex, &command, &cursor) != 0 ||
        readSendCount(&cursor, &fieldCount) != 0)
        return 1;
    size_t capacity =
        kind == RequestWrite ? (size_t)in->dataLength + WritePayloadExtra : ReadPayloadCapacity;
    uint8_t* payload = malloc(capacity);
    if (!payload) return 1;
    size_t length;
    int built = buildPayload(kind, in, &cursor, fieldCount, payload, capacity, &length);
    int timeoutMs;
    if (built == PayloadBuilt && readTimeout(&cursor, &timeoutMs) != 0) built = PayloadRefused;
    if (built == PayloadBuilt) {
        size_t replyLength = kind == RequestWrite ? 0 : (size_t)in->replyLength;
        transact(command, functionIndex, payload, length, kind == RequestWrite ? NULL : reply,
                 replyLength, timeoutMs);
    } else if (built == PayloadTooLong) {
        g_Status = StatusCannotFrame;
    }
    free(payload);
    return built == PayloadBuilt && g_Status == 0 ? 0 : 1;
}

int gen_Read(int functionId, const unsigned char* command, const unsigned char* address,
             unsigned char* reply, int replyLength) {
    RequestInput in = {command, address, NULL, 0, replyLength};
    return runDefinedRequest(RequestRead, functionId, &in, reply);
}

int gen_Write(int functionId, const unsigned char* command, const unsigned char* address,
              const unsigned char* data, int dataLength) {
    RequestInput in = {command, address, data, dataLength, 0};
    return runDefinedRequest(RequestWrite, functionId, &in, NULL);
}

int gen_Authentication(int functionId, const unsigned char* command, const unsigned char* address,
                       const unsigned char* data, int dataLength, unsigned char* reply,
                       int replyLength) {
    RequestInput in = {command, address, data, dataLength, replyLength};
    return runDefinedRequest(RequestAuthentication, functionId, &in, reply);
}

/* Protocol 0: link check, request and reply, three tries; the reply's status and, for a card
   check, its card byte. */
static int exchangePlain(const uint8_t* message, bool cardCheck, uint8_t* buffer,
                         uint8_t* cardByte) {
    uint8_t request[MessageHeaderBytes + 2];
    memcpy(request, message, MessageHeaderBytes);
    putBigEndian16(request + MessageHeaderBytes, crc16Ccitt(message, MessageHeaderBytes));
    for (int attempt = 0; attempt < LinkTries; ++attempt) {
        size_t length;
        if (linkCheck() != 0 || linkWrite(request, sizeof request) != 0 ||
            linkRead(buffer, ReplyBufferBytes, 9, linkTimes.directReplyMs, &length) != 0)
            continue;
        if (length < MessageHeaderBytes + 2 + (cardCheck ? 1 : 0)) continue;
        g_Status = buffer[3];
        *cardByte = cardCheck ? buffer[MessageHeaderBytes] : 0;
        return 0;
    }
    return 1;
}

/* Protocol 1: one direct frame to every reader; a card check hears up to g_IPnumber replies and
   chooses the first reader with a card, a beep hears one. */
static int exchangeFramed(const uint8_t* message, bool cardCheck, uint8_t* buffer,
                          uint8_t* cardByte) {
    uint8_t frame[FrameHeaderBytes + MessageHeaderBytes];
    startDirectFrame(sizeof frame);
    size_t frameLength = wrapFrame(&ipHeaderTemplate, &tcpHeaderTemplate, message,
                                   MessageHeaderBytes, frame, sizeof frame);
    if (linkWrite(frame, frameLength) != 0) return 1;
    size_t least = cardCheck ? CheckReplyBytes : BeepReplyBytes;
    int replies = cardCheck ? expectedReaders() : 1;
    bool heard = false, chosen = false;
    for (int reply = 0; reply < replies; ++reply) {
        size_t length;
        if (linkRead(buffer, ReplyBufferBytes, least, linkTimes.directReplyMs, &length) != 0 ||
            length < least)
            break;
        heard = true;
        if (chosen) continue;
        g_Status = buffer[FrameHeaderBytes + 3];
        *cardByte = cardCheck ? buffer[FrameHeaderBytes + MessageHeaderBytes] : 0;
        if (g_Status == 0 && *cardByte == 0) {
            chosen = true;
            readerAddress = bigEndian32(buffer + 12);
        }
    }
    return heard ? 0 : 1;
}

static int runDirectCommand(uint8_t command, uint8_t functionIndex, bool cardCheck) {
    uint8_t message[MessageHeaderBytes] = {++g_SendNr, command, functionIndex, 0, 0, 0};
    uint8_t* buffer = malloc(ReplyBufferBytes);
    if (!buffer) return 1;
    uint8_t cardByte = 0;
    int result = g_ProtocolType == 1 ? exchangeFramed(message, cardCheck, buffer, &cardByte)
                                     : exchangePlain(message, cardCheck, buffer, &cardByte);
    free(buffer);
    if (result != 0 || g_Status != 0) return 1;
    if (cardCheck) g_Status = cardByte;
    return 0;
}

int gen_CheckCard(int functionId) {
    uint8_t functionIndex, command;
    FunctionCursor cursor;
    if (findFunction(functionId, &functionIndex, &command, &cursor) != 0) return 1;
    return runDirectCommand(command, functionIndex, true);
}

int gen_Beep(void) {
    char kept[sizeof g_szCurCardName];
    memcpy(kept, g_szCurCardName, sizeof kept);
    strcpy(g_szCurCardName, "SLE4442");
    uint8_t functionIndex, command;
    FunctionCursor cursor;
    int found = findFunction(9, &functionIndex, &command, &cursor);
    memcpy(g_szCurCardName, kept, sizeof kept);
    if (found != 0) return 1;
    return runDirectCommand(command, functionIndex, false);
}

int gen_GetInfo(unsigned char* info) {
    if (!info) return 1;
    uint8_t reply[InfoBytes];
    transact(InfoCommand, 0, NULL, 0, reply, sizeof reply, InfoTimeoutMs);
    if (g_Status != 0) return 1;
    memcpy(info, reply, sizeof reply);
    return 0;
}

void ensureReaderInfo(void) {
    if (readerInfoRead) return;
    uint8_t info[InfoBytes];
    if (gen_GetInfo(info) != 0) return;
    readerInfoValue = (unsigned)info[70] << 8 | info[71];
    readerInfoRead = true;
}

void forgetReaderInfo(void) {
    readerInfoRead = false;
    readerInfoValue = ReaderInfoDefault;
}

int gen_GetMemory(int unused) {
    (void)unused;
    ++ipHeaderTemplate.identification;
    uint8_t reply[2];
    transact(MemoryCommand, 0, NULL, 0, reply, sizeof reply, MemoryTimeoutMs);
    return g_Status != 0;
}

int gen_GetHexInfo(int functionId, char* name, unsigned int* numbers, unsigned char* first,
                   unsigned char* second) {
    if (!name || !numbers || !first || !second) return 1;
    uint8_t functionIndex, command;
    FunctionCursor cursor;
    int timeoutMs;
    if (findFunction(functionId, &functionIndex, &command, &cursor) != 0 ||
        readTimeout(&cursor, &timeoutMs) != 0)
        return 1;
    uint8_t reply[HexInfoBytes];
    transact(command, functionIndex, NULL, 0, reply, sizeof reply, timeoutMs);
    if (g_Status != 0) return 1;
    memcpy(name, reply, 24);
    memcpy(numbers, reply + 24, 16);
    memcpy(first, reply + 40, 24);
    memcpy(second, reply + 64, 80);
    return 0;
}

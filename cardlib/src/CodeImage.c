/* Reader code images: Intel HEX assembly and the download of the current card type's image. */
#include "CodeImage.h"

#include "CardFile.h"
#include "Frames.h"
#include "Link.h"
#include "cardvane.h"

#include <ctype.h>
#include <stdbool.h>
#include <stdlib.h>
#include <string.h>

/* A HEX file holds at most two text characters a byte of a 64 KiB image, and some lines. */
enum { HexFileMaxBytes = 1 << 20 };
enum {
    DataRecord = 0,
    EndRecord = 1,
    SegmentRecord = 2,
    StartSegmentRecord = 3,
    LinearRecord = 4,
    StartLinearRecord = 5
};

typedef struct HexRecord {
    uint32_t address;
    uint32_t count;
    const char* data; /* the record's data digits in the text */
} HexRecord;

static int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void parseHexDigits(const char* text, size_t digitCount, uint8_t* out) {
    for (size_t i = 0; i < digitCount; ++i) {
        int value = digitValue(text[i]);
        if (i % 2 == 0) out[i / 2] = 0;
        if (value >= 0) out[i / 2] |= (uint8_t)(i % 2 == 0 ? value << 4 : value);
    }
}

/* Two strict hexadecimal digits, or -1. */
static int hexByte(const char* text, const char* end) {
    if (end - text < 2) return -1;
    int high = digitValue(text[0]), low = digitValue(text[1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

static int compareRecords(const void* left, const void* right) {
    uint32_t a = ((const HexRecord*)left)->address, b = ((const HexRecord*)right)->address;
    return a < b ? -1 : a > b;
}

/* Reads one record at *at; its kind goes to type. False for anything malformed. */
static bool readRecord(const char** at, const char* end, HexRecord* record, int* type) {
    const char* p = *at;
    if (*p != ':') return false;
    ++p;
    int header[4];
    for (int i = 0; i < 4; ++i)
        if ((header[i] = hexByte(p + 2 * i, end)) < 0) return false;
    unsigned sum = (unsigned)(header[0] + header[1] + header[2] + header[3]);
    record->count = (uint32_t)header[0];
    record->address = (uint32_t)(header[1] << 8 | header[2]);
    *type = header[3];
    p += 8;
    record->data = p;
    for (uint32_t i = 0; i <= record->count; ++i) { /* the data bytes, then the checksum */
        int value = hexByte(p, end);
        if (value < 0) return false;
        sum += (unsigned)value;
        p += 2;
    }
    if ((sum & 0xFF) != 0 || (p < end && !isspace((unsigned char)*p))) return false;
    *at = p;
    return true;
}

/* Checks a record other than data; false for one this 16-bit loader cannot honour. */
static bool acceptOtherRecord(const HexRecord* record, int type) {
    if (type == StartSegmentRecord || type == StartLinearRecord) return true;
    if (type != SegmentRecord && type != LinearRecord) return false;
    /* Only a zero base keeps the addresses where the loader puts them. */
    uint8_t base[2];
    if (record->count != 2) return false;
    parseHexDigits(record->data, 4, base);
    return base[0] == 0 && base[1] == 0;
}

long assembleIntelHex(const char* text, size_t length, uint8_t* image) {
    const char* at = text;
    const char* end = text + length;
    HexRecord* records = malloc((length / 11 + 1) * sizeof *records);
    if (!records) return -1;
    size_t count = 0;
    bool ended = false, bad = false;
    while (!bad) {
        while (at < end && isspace((unsigned char)*at)) ++at;
        if (at == end) break;
        HexRecord record;
        int type;
        if (ended || !readRecord(&at, end, &record, &type)) {
            bad = true; /* nothing may follow the end-of-file record */
        } else if (type == EndRecord) {
            ended = record.count == 0;
            bad = !ended;
        } else if (type == DataRecord) {
            if (record.count > 0) records[count++] = record;
        } else {
            bad = !acceptOtherRecord(&record, type);
        }
    }
    long imageLength = -1;
    if (!bad && ended) {
        uint32_t start = 0;
        for (size_t i = 0; i < count; ++i)
            if (records[i].address != 0 && (start == 0 || records[i].address < start))
                start = records[i].address;
        qsort(records, count, sizeof *records, compareRecords);
        uint32_t expected = start;
        imageLength = 0;
        for (size_t i = 0; i < count && imageLength >= 0; ++i) {
            const HexRecord* record = &records[i];
            /* Records at 0 beside records elsewhere are no part of the image. */
            if (record->address == 0 && start != 0) continue;
            if (record->address < expected || record->address + record->count > CodeImageCapacity) {
                imageLength = -1;
                break;
            }
            memset(image + (expected - start), 0, record->address - expected);
            parseHexDigits(record->data, record->count * 2, image + (record->address - start));
            expected = record->address + record->count;
            imageLength = (long)(expected - start);
        }
    }
    free(records);
    return imageLength;
}

/* Protocol 1: the image goes out in one direct frame, and every expected reader answers it. */
static int sendImageFramed(const uint8_t* message, size_t length) {
    size_t frameCapacity = length + FrameHeaderBytes;
    if (frameCapacity > 0xFFFF) {
        g_Status = StatusCannotFrame;
        return 1;
    }
    uint8_t* frame = malloc(frameCapacity);
    uint8_t* answer = malloc(UsbPieceBytes);
    int result = 1;
    g_Status = StatusNoAnswer;
    if (frame && answer) {
        startDirectFrame((uint16_t)frameCapacity);
        size_t frameLength =
            wrapFrame(&ipHeaderTemplate, &tcpHeaderTemplate, message, length, frame, frameCapacity);
        result = linkWrite(frame, frameLength) != 0;
        for (int reader = 0; result == 0 && reader < expectedReaders(); ++reader) {
            size_t answerLength;
            if (linkRead(answer, UsbPieceBytes, ReplyFrameExtra, linkTimes.downloadAnswerMs,
                         &answerLength) != 0 ||
                answerLength < FrameHeaderBytes + MessageHeaderBytes) {
                g_Status = StatusNoAnswer;
                result = 1;
            } else {
                g_Status = answer[FrameHeaderBytes + 3];
                result = g_Status != 0;
            }
        }
    }
    free(frame);
    free(answer);
    return result;
}

int downloadCardCode(void) {
    char fileName[TokenCapacity + 1];
    int timeoutMs;
    if (findCodeImageEntry(fileName, &timeoutMs) != 0) return 1;
    int descriptor = openDataFile(fileName);
    if (descriptor < 0) return 1;
    char* text;
    size_t textLength;
    if (readWholeFile(descriptor, HexFileMaxBytes, &text, &textLength) != 0) return 1;
    uint8_t* message = malloc(MessageHeaderBytes + CodeImageCapacity);
    long imageLength =
        message ? assembleIntelHex(text, textLength, message + MessageHeaderBytes) : -1;
    free(text);
    if (imageLength < 0) {
        free(message);
        return 1;
    }
    int result;
    if (g_ProtocolType == 1) {
        message[0] = ++g_SendNr;
        message[1] = DownloadCommand;
        message[2] = 0;
        message[3] = 0;
        putBigEndian16(message + 4, (uint16_t)imageLength);
        result = sendImageFramed(message, MessageHeaderBytes + (size_t)imageLength);
    } else {
        transact(DownloadCommand, 0, message + MessageHeaderBytes, (size_t)imageLength, NULL, 0,
                 timeoutMs);
        /* One attempt counts whatever the reader answered (g_Status tells): a reader that takes
           the code without acknowledging it would otherwise be sent it three times on every
           call, and one that truly lacks it asks again with status 0x31. */
        result = 0;
    }
    free(message);
    return result;
}

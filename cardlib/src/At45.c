/* AT45D041 and AT45DB161 serial flash cards: bytes inside a page, erased pages and, on the
 * AT45D041, runs of whole pages in the long transfers the reader's information value allows. */
#include "CardCalls.h"
#include "CardSelection.h"
#include "cardvane.h"

#include <stddef.h>

enum { At45Read = 2, At45Write = 3, At45Erase = 4 };
enum { ShortRunRead = 6, LongRunRead = 7, ShortRunWrite = 8, LongRunWrite = 9 };
enum { SmallReader = 512, LargeReader = 768 };
enum { D041Pages = 2048, D041PageBytes = 264, Db161Pages = 4096, Db161PageBytes = 528 };
/* A long transfer covers one and a half pages (396 bytes) or three and a half (924 bytes); the
   second of a pair starts half a page in. */
enum { HalfPage = 132 };

static const char* const d041Name = "AT45D041";
static const char* const db161Name = "AT45DB161";

static void pageAddress(uint8_t out[4], long page, long offset) {
    putAddress(out, 2, page);
    putAddress(out + 2, 2, offset);
}

static CardCall pageCall(CallKind kind, int functionId, const uint8_t* address, uint8_t* buffer,
                         const uint8_t* data, int length) {
    CardCall call = {kind, functionId, address, NULL, 0, NULL, 0};
    if (kind == CallRead) {
        call.reply = buffer;
        call.replyLength = length;
    } else {
        call.data = data;
        call.dataLength = length;
    }
    return call;
}

static short pageBytes(const char* name, long pages, int pageSize, CallKind kind, short page,
                       short offset, short length, uint8_t* buffer, const uint8_t* data) {
    if (page < 0 || page >= pages || !fitsIn(offset, length, pageSize)) return -1;
    if ((kind == CallRead ? buffer == NULL : data == NULL) && length > 0) return -1;
    if (!useCard(name)) return -1;
    uint8_t address[4];
    pageAddress(address, page, offset);
    CardCall call =
        pageCall(kind, kind == CallRead ? At45Read : At45Write, address, buffer, data, length);
    return (short)repeatOnce(&call);
}

static short erasePages(const char* name, long pages, short page, short count) {
    if (page < 0 || count < 0 || page >= pages || page + count > pages) return -1;
    if (!useCard(name)) return -1;
    uint8_t address[2];
    putAddress(address, 2, page);
    CardCall call = {CallErase, At45Erase, address, NULL, count, NULL, 0};
    return (short)repeatOnce(&call);
}

/* Whole pages of the AT45D041: pairs of long transfers per group, the rest page by page; every
   call is made once. */
static short pageRun(CallKind kind, short page, short count, uint8_t* buffer, const uint8_t* data) {
    if (page < 0 || count < 0 || page >= D041Pages || page + count > D041Pages) return -1;
    if (count > 0 && (kind == CallRead ? buffer == NULL : data == NULL)) return -1;
    if (!useCard(d041Name)) return -1;
    ensureReaderInfo();
    int group, runFunction, runBytes;
    if (readerInfoValue == SmallReader) {
        group = 3;
        runFunction = kind == CallRead ? ShortRunRead : ShortRunWrite;
        runBytes = 396;
    } else if (readerInfoValue == LargeReader) {
        group = 7;
        runFunction = kind == CallRead ? LongRunRead : LongRunWrite;
        runBytes = 924;
    } else {
        return -1;
    }
    int groupBytes = group * D041PageBytes;
    uint8_t address[4];
    for (int i = 0; i < count / group; ++i) {
        long first = page + (long)group * i;
        for (int half = 0; half < 2; ++half) {
            long pos = (long)groupBytes * i + (long)half * runBytes;
            pageAddress(address, first + half * (group / 2), half * HalfPage);
            CardCall call = pageCall(kind, runFunction, address, buffer ? buffer + pos : NULL,
                                     data ? data + pos : NULL, runBytes);
            if (!runCall(&call)) return -1;
        }
    }
    for (int j = 0; j < count % group; ++j) {
        long pos = (long)groupBytes * (count / group) + (long)D041PageBytes * j;
        pageAddress(address, page + (long)group * (count / group) + j, 0);
        CardCall call =
            pageCall(kind, kind == CallRead ? At45Read : At45Write, address,
                     buffer ? buffer + pos : NULL, data ? data + pos : NULL, D041PageBytes);
        if (!runCall(&call)) return -1;
    }
    return 0;
}

/* Bytes of an AT45DB161 page: a 512 reader moves at most 264 bytes in one call. */
static short db161Bytes(CallKind kind, short page, short offset, short length, uint8_t* buffer,
                        const uint8_t* data) {
    if (page < 0 || page >= Db161Pages || !fitsIn(offset, length, Db161PageBytes)) return -1;
    if ((kind == CallRead ? buffer == NULL : data == NULL) && length > 0) return -1;
    if (!useCard(db161Name)) return -1;
    ensureReaderInfo();
    int functionId = kind == CallRead ? At45Read : At45Write;
    uint8_t address[4];
    pageAddress(address, page, offset);
    if (readerInfoValue == LargeReader ||
        (readerInfoValue == SmallReader && length <= D041PageBytes)) {
        CardCall call = pageCall(kind, functionId, address, buffer, data, length);
        return (short)repeatOnce(&call);
    }
    if (readerInfoValue != SmallReader) return -1;
    CardCall first = pageCall(kind, functionId, address, buffer, data, D041PageBytes);
    if (repeatOnce(&first) != 0) return -1;
    pageAddress(address, page, offset + D041PageBytes);
    CardCall second = pageCall(kind, functionId, address, buffer ? buffer + D041PageBytes : NULL,
                               data ? data + D041PageBytes : NULL, length - D041PageBytes);
    return runCall(&second) ? 0 : -1;
}

short srd_45d041(int device, short page, short offset, short length, unsigned char* buffer) {
    (void)device;
    return pageBytes(d041Name, D041Pages, D041PageBytes, CallRead, page, offset, length, buffer,
                     NULL);
}

short swr_45d041(int device, short page, short offset, short length, const unsigned char* data) {
    (void)device;
    return pageBytes(d041Name, D041Pages, D041PageBytes, CallWrite, page, offset, length, NULL,
                     data);
}

short ser_45d041(int device, short page, short count) {
    (void)device;
    return erasePages(d041Name, D041Pages, page, count);
}

short srdp_45d041(int device, short page, short count, unsigned char* buffer) {
    (void)device;
    return pageRun(CallRead, page, count, buffer, NULL);
}

short swrp_45d041(int device, short page, short count, const unsigned char* data) {
    (void)device;
    return pageRun(CallWrite, page, count, NULL, data);
}

short chk_45d041(int device) {
    (void)device;
    return useCard(d041Name) ? checkCard() : -1;
}

short srd_45db161(int device, short page, short offset, short length, unsigned char* buffer) {
    (void)device;
    return db161Bytes(CallRead, page, offset, length, buffer, NULL);
}

short swr_45db161(int device, short page, short offset, short length, const unsigned char* data) {
    (void)device;
    return db161Bytes(CallWrite, page, offset, length, NULL, data);
}

short ser_45db161(int device, short page, short count) {
    (void)device;
    return erasePages(db161Name, Db161Pages, page, count);
}

short chk_45db161(int device) {
    (void)device;
    return useCard(db161Name) ? checkCard() : -1;
}

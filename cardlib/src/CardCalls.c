/* The card families' shared transfer engine: generic calls in the repeat-once and probe-first
 * shapes, pieces, bounds and the counter decoders. */
#include "CardCalls.h"
#include "CardSelection.h"
#include "cardvane.h"

#include <stddef.h>

enum { CheckFunction = 1, MaxAddressWidth = 4 };

bool runCall(const CardCall* call) {
    int failed = 1;
    switch (call->kind) {
    case CallRead:
        failed = gen_Read(call->functionId, NULL, call->address, call->reply, call->replyLength);
        break;
    case CallWrite:
    case CallErase:
        failed = gen_Write(call->functionId, NULL, call->address,
                           call->kind == CallErase ? NULL : call->data, call->dataLength);
        break;
    case CallAuthenticate:
        failed = gen_Authentication(call->functionId, NULL, call->address, call->data,
                                    call->dataLength, call->reply, call->replyLength);
        break;
    }
    return failed == 0 && g_Status == 0;
}

int repeatOnce(const CardCall* call) {
    if (runCall(call)) return 0;
    if (g_Status != StatusCodeLost) return -1;
    (void)resetInit();
    return runCall(call) ? 0 : -1;
}

void putAddress(uint8_t* out, int width, long value) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = (uint8_t)(value & 0xFF);
        value >>= 8;
    }
}

/* One call of the run: count card bytes at address, from or into position pos of the buffer. */
static bool moveBytes(const ZoneTransfer* t, long address, long pos, int count) {
    uint8_t addressBytes[MaxAddressWidth];
    putAddress(addressBytes, t->addressWidth, address);
    CardCall call = {
        t->kind, t->functionId, t->addressWidth > 0 ? addressBytes : NULL, NULL, 0, NULL, 0};
    if (t->kind == CallRead) {
        call.reply = t->buffer + pos;
        call.replyLength = count * t->bufferPerByte;
    } else {
        call.data = t->kind == CallWrite ? t->data + pos : NULL;
        call.dataLength = count;
    }
    return runCall(&call);
}

int transferZone(const ZoneTransfer* t) {
    int probe = t->probeLength < t->length ? t->probeLength : t->length;
    if (!moveBytes(t, t->address, 0, probe)) {
        if (g_Status != StatusCodeLost) return -1;
        (void)resetInit();
    }
    long address = t->address, pos = 0;
    int remaining = t->length;
    while (t->piece > 0 && remaining > t->piece) {
        if (!moveBytes(t, address, pos, t->piece)) return -1;
        address += t->piece;
        pos += (long)t->piece * t->bufferPerByte;
        remaining -= t->piece;
    }
    return moveBytes(t, address, pos, remaining) ? 0 : -1;
}

bool fitsIn(long offset, long length, long size) {
    return offset >= 0 && length >= 0 && offset <= size && length <= size - offset;
}

bool useCard(const char* name) {
    return selectCard(name) == 0;
}

short checkCard(void) {
    return gen_CheckCard(CheckFunction) == 0 && g_Status == 0 ? 0 : -1;
}

int highRunCount(uint8_t byte) {
    for (int count = 1; count <= 8; ++count)
        if (byte == (uint8_t)(0xFF00u >> count)) return count;
    return 0;
}

int lowRunCount(uint8_t byte) {
    for (int count = 0; count <= 8; ++count)
        if (byte == (uint8_t)((1u << count) - 1)) return count;
    return -1;
}

int bitCount(const uint8_t* bytes, int length) {
    int count = 0;
    for (int i = 0; i < length; ++i)
        for (uint8_t b = bytes[i]; b; b &= (uint8_t)(b - 1)) ++count;
    return count;
}

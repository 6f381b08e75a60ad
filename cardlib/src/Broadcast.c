/* Finding the readers of protocol 1 and giving each an address on the readers' network. */
#include "Frames.h"
#include "Link.h"
#include "cardvane.h"

#include <stdlib.h>
#include <string.h>

enum { FindCommand = 5, AddressCommand = 71, IdentityBytes = 6, AddressEntryBytes = 10 };
enum { FirstHostNumber = 2, MaxReaders = 253, AnswerBytes = 52, AnswerCapacity = UsbPieceBytes };

/* An answer from a reader: status 0 and its identity at frame bytes 46 to 51. */
static bool readAnswer(uint8_t* buffer, uint8_t identity[IdentityBytes], uint32_t* source) {
    size_t length;
    if (linkRead(buffer, AnswerCapacity, 64, linkTimes.directReplyMs, &length) != 0 ||
        length < AnswerBytes || buffer[FrameHeaderBytes + 3] != 0)
        return false;
    memcpy(identity, buffer + FrameHeaderBytes + MessageHeaderBytes, IdentityBytes);
    *source = bigEndian32(buffer + 12);
    return true;
}

/* Every reader confirms the address it was given with its own identity. */
static bool confirmAddresses(uint8_t* buffer, const uint8_t (*identities)[IdentityBytes],
                             int readers, uint32_t network) {
    for (int i = 0; i < readers; ++i) {
        uint8_t identity[IdentityBytes];
        uint32_t source;
        if (!readAnswer(buffer, identity, &source)) return false;
        int host = (int)(source & 0xFF) - FirstHostNumber;
        if ((source & 0xFFFFFF00u) != network || host < 0 || host >= readers ||
            memcmp(identities[host], identity, IdentityBytes) != 0)
            return false;
    }
    return true;
}

static int assignAddresses(uint8_t* buffer, uint8_t (*identities)[IdentityBytes], int readers) {
    uint8_t find[1] = {FindCommand};
    uint8_t findFrame[FrameHeaderBytes + 1];
    ++ipHeaderTemplate.identification;
    ipHeaderTemplate.destination = 0;
    ipHeaderTemplate.totalLength = sizeof findFrame;
    size_t length =
        wrapFrame(&ipHeaderTemplate, &tcpHeaderTemplate, find, 1, findFrame, sizeof findFrame);
    if (linkWrite(findFrame, length) != 0) return 1;
    for (int i = 0; i < readers; ++i) {
        uint32_t source;
        if (!readAnswer(buffer, identities[i], &source)) return 1;
    }

    /* The readers' network is the first three octets of the library's own address. */
    uint32_t network = ownAddress & 0xFFFFFF00u;
    size_t messageLength = MessageHeaderBytes + (size_t)readers * AddressEntryBytes;
    uint8_t message[MessageHeaderBytes + MaxReaders * AddressEntryBytes];
    message[0] = ++g_SendNr;
    message[1] = AddressCommand;
    message[2] = 0;
    message[3] = 0;
    putBigEndian16(message + 4, (uint16_t)(readers * AddressEntryBytes));
    for (int i = 0; i < readers; ++i) {
        uint8_t* entry = message + MessageHeaderBytes + i * AddressEntryBytes;
        memcpy(entry, identities[i], IdentityBytes);
        putBigEndian32(entry + IdentityBytes, network | (uint32_t)(FirstHostNumber + i));
    }
    ++ipHeaderTemplate.identification;
    ipHeaderTemplate.totalLength = (uint16_t)(FrameHeaderBytes + messageLength);
    uint8_t frame[FrameHeaderBytes + sizeof message];
    length = wrapFrame(&ipHeaderTemplate, &tcpHeaderTemplate, message, messageLength, frame,
                       sizeof frame);
    for (int attempt = 0; attempt < LinkTries; ++attempt) {
        if (linkWrite(frame, length) != 0) return 1;
        if (confirmAddresses(buffer, (const uint8_t(*)[IdentityBytes])identities, readers, network))
            return 0;
    }
    return 1;
}

int gen_BroadcastIP(void) {
    if (g_ProtocolType != 1) return 1;
    initFrameHeaders();
    clearFrameFlags();
    /* The readers are about to get new addresses: the one learned before no longer holds. */
    readerAddress = 0;
    int readers = expectedReaders();
    uint8_t(*identities)[IdentityBytes] = malloc((size_t)readers * IdentityBytes);
    uint8_t* buffer = malloc(AnswerCapacity);
    int result = identities && buffer ? assignAddresses(buffer, identities, readers) : 1;
    free(identities);
    free(buffer);
    return result;
}

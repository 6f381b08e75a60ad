/* Frames over USB or the serial port, with tries and fragmentation; the outcome lands in g_Status.
 */
#include "Link.h"

#include "Frames.h"
#include "SerialPort.h"
#include "UsbLink.h"
#include "cardvane.h"

#include <stdlib.h>
#include <string.h>
#include <time.h>

static const LinkTimes standardLinkTimes = {1000, 1000, 1000, 200, 2000, 50, 1000, 5000};
LinkTimes linkTimes = {1000, 1000, 1000, 200, 2000, 50, 1000, 5000};

void restoreLinkTimes(void) {
    linkTimes = standardLinkTimes;
}

static bool framedProtocol(void) {
    return g_ProtocolType == 1;
}

static bool validSettings(void) {
    return (g_ConnectType == LinkUsb || g_ConnectType == LinkSerial) && g_ProtocolType <= 1;
}

int linkWrite(const uint8_t* frame, size_t length) {
    if (!validSettings()) return 1;
    /* Whatever came in before the request belongs to no request of ours. */
    if (g_ConnectType == LinkSerial) {
        serialDiscardInput(&serialPort);
        return serialWrite(&serialPort, frame, length, NULL, -1) == 0 ? 0 : 1;
    }
    const UsbTransport* usb = usbTransport();
    usb->discardInput(usb->context);
    for (size_t sent = 0; sent < length; sent += UsbPieceBytes) {
        size_t piece = length - sent < UsbPieceBytes ? length - sent : UsbPieceBytes;
        if (usb->write(usb->context, frame + sent, piece, linkTimes.usbPieceMs) != 0) return 1;
    }
    return 0;
}

static int readBytes(uint8_t* bytes, size_t length, int usbTimeoutMs, int serialTimeoutMs) {
    if (g_ConnectType == LinkSerial)
        return serialRead(&serialPort, bytes, length, NULL, serialTimeoutMs) == 0 ? 0 : 1;
    const UsbTransport* usb = usbTransport();
    return usb->read(usb->context, bytes, length, usbTimeoutMs) == 0 ? 0 : 1;
}

/* The body behind a header. On the serial line every byte has its own short wait, so a reader
   that falls silent inside a body is given up at once, whatever length its header announced. */
static int readBody(uint8_t* bytes, size_t length, int usbTimeoutMs) {
    if (g_ConnectType != LinkSerial) return length ? readBytes(bytes, length, usbTimeoutMs, 0) : 0;
    for (size_t i = 0; i < length; ++i)
        if (serialRead(&serialPort, bytes + i, 1, NULL, linkTimes.serialByteMs) != 0) return 1;
    return 0;
}

/* Both links read a frame by the length it announces, so a reader need not pad its answers; an
   announcement that does not fit the buffer (the frame the caller expects) fails before any of
   its body is waited for. */
int linkRead(uint8_t* buffer, size_t capacity, size_t expectedLength, int timeoutMs,
             size_t* frameLength) {
    *frameLength = 0;
    if (!validSettings() || capacity < UsbPieceBytes) return 1;
    if (g_ConnectType == LinkSerial && serialWaitForData(&serialPort, timeoutMs) != 0) return 1;
    if (!framedProtocol()) {
        if (expectedLength == LinkCheckFrameBytes) {
            if (readBytes(buffer, 1, timeoutMs, linkTimes.serialByteMs) != 0) return 1;
            *frameLength = 1;
            return 0;
        }
        if (readBytes(buffer, MessageHeaderBytes, timeoutMs, linkTimes.serialHeaderMs) != 0)
            return 1;
        size_t dataLength = bigEndian16(buffer + 4);
        if (dataLength + MessageHeaderBytes + 2 > capacity) return 1;
        if (readBody(buffer + MessageHeaderBytes, dataLength + 2, timeoutMs) != 0) return 1;
        size_t crcAt = dataLength + MessageHeaderBytes;
        if (crc16Ccitt(buffer, crcAt) != bigEndian16(buffer + crcAt)) return 1;
        *frameLength = crcAt + 2;
        return 0;
    }
    if (readBytes(buffer, FrameHeaderBytes, timeoutMs, linkTimes.serialFrameHeaderMs) != 0)
        return 1;
    size_t totalLength = bigEndian16(buffer + 2);
    if (totalLength < FrameHeaderBytes || totalLength > capacity) return 1;
    if (readBody(buffer + FrameHeaderBytes, totalLength - FrameHeaderBytes, timeoutMs) != 0)
        return 1;
    if (!acceptReceivedFrame(buffer, totalLength)) return 1;
    *frameLength = totalLength;
    return 0;
}

/* Sets the template fields every protocol-1 frame of a new request starts from. */
static void startFrame(uint8_t kind, uint16_t totalLength) {
    clearFrameFlags();
    tcpHeaderTemplate.sequence = (uint32_t)time(NULL);
    ++ipHeaderTemplate.identification;
    ipHeaderTemplate.destination = readerAddress;
    ipHeaderTemplate.totalLength = totalLength;
    tcpHeaderTemplate.kind = kind;
}

int expectedReaders(void) {
    /* Host numbers 2 to 254 of the readers' network. */
    return g_IPnumber < 1 ? 1 : g_IPnumber > 253 ? 253 : g_IPnumber;
}

void startDirectFrame(uint16_t totalLength) {
    clearFrameFlags();
    ++ipHeaderTemplate.identification;
    ipHeaderTemplate.destination = 0;
    ipHeaderTemplate.totalLength = totalLength;
    tcpHeaderTemplate.kind = FrameKindDirect;
}

int linkCheck(void) {
    static const uint8_t message[1] = {0x02};
    uint8_t frame[FrameHeaderBytes + 1];
    const uint8_t* out = message;
    size_t outLength = 1;
    if (framedProtocol()) {
        startFrame(FrameKindLinkCheck, FrameHeaderBytes + 1);
        outLength =
            wrapFrame(&ipHeaderTemplate, &tcpHeaderTemplate, message, 1, frame, sizeof frame);
        out = frame;
    }
    if (linkWrite(out, outLength) != 0) return 1;
    uint8_t answer[UsbPieceBytes];
    size_t answerLength;
    if (linkRead(answer, sizeof answer, LinkCheckFrameBytes, linkTimes.linkCheckMs,
                 &answerLength) != 0)
        return 1;
    if (!framedProtocol()) return answer[0] == 0x10 ? 0 : 1;
    bool ready = answerLength > FrameHeaderBytes && answer[FrameHeaderBytes] == 0x10 &&
                 (answer[HeaderBytes + 13] & 1);
    return ready ? 0 : 1;
}

int sendFrame(const uint8_t* message, size_t length) {
    g_Status = StatusNoAnswer;
    size_t frameCapacity = length + FrameHeaderBytes + 2;
    uint8_t* frame = malloc(frameCapacity);
    if (!frame) return 1;
    size_t frameLength;
    if (framedProtocol()) {
        startFrame(FrameKindRequest, (uint16_t)(length + FrameHeaderBytes));
        frameLength =
            wrapFrame(&ipHeaderTemplate, &tcpHeaderTemplate, message, length, frame, frameCapacity);
    } else {
        memcpy(frame, message, length);
        putBigEndian16(frame + length, crc16Ccitt(message, length));
        frameLength = length + 2;
    }
    int result = linkWrite(frame, frameLength);
    free(frame);
    if (result == 0) g_Status = 0;
    return result;
}

int receiveFrame(uint8_t* buffer, size_t capacity, size_t expectedLength, int timeoutMs,
                 size_t* frameLength) {
    g_Status = StatusNoAnswer;
    if (linkRead(buffer, capacity, expectedLength, timeoutMs, frameLength) != 0) return 1;
    g_Status = 0;
    return 0;
}

int fragmentSize(int limit) {
    if (limit < 64) return -1;
    if (limit < 128) return 64;
    if (limit < 256) return 128;
    return (limit / 4) & ~7;
}

/* Takes the reply message out of a received frame. A reply whose announced data length is not
   what arrived is no answer. A reply with fewer data than asked for keeps its status and gives
   the data there are; on success the rest of the caller's length is zero, so that no stale bytes
   pass for the reader's. */
static bool takeReply(const uint8_t* frame, size_t frameLength, uint8_t* reply,
                      size_t replyLength) {
    const uint8_t* message = frame;
    size_t messageLength = frameLength >= 2 ? frameLength - 2 : 0;
    if (framedProtocol()) {
        message = frame + FrameHeaderBytes;
        messageLength = frameLength - FrameHeaderBytes;
    }
    if (messageLength < MessageHeaderBytes) return false;
    size_t dataLength = bigEndian16(message + 4);
    if (dataLength + MessageHeaderBytes != messageLength) return false;
    uint8_t status = message[3];
    g_Status = status;
    if (!reply) return true;
    size_t copied = dataLength < replyLength ? dataLength : replyLength;
    memcpy(reply, message + MessageHeaderBytes, copied);
    if (status == 0) memset(reply + copied, 0, replyLength - copied);
    return true;
}

static bool receiveReply(uint8_t* buffer, size_t capacity, uint8_t* reply, size_t replyLength,
                         int timeoutMs) {
    size_t frameLength;
    if (receiveFrame(buffer, capacity, replyLength + ReplyFrameExtra, timeoutMs, &frameLength) != 0)
        return false;
    if (takeReply(buffer, frameLength, reply, replyLength)) return true;
    g_Status = StatusNoAnswer;
    return false;
}

/* A message too long for one protocol-1 frame goes out in fragments, each acknowledged. */
static void transactInFragments(const uint8_t* message, size_t length, uint8_t* buffer,
                                size_t capacity, uint8_t* reply, size_t replyLength,
                                int timeoutMs) {
    int frameSize = fragmentSize(FramedMessageLimit);
    if (frameSize < 0) {
        g_Status = StatusCannotFrame;
        return;
    }
    size_t room = (size_t)frameSize - FrameHeaderBytes;
    int tries = 0;
    while (linkCheck() != 0)
        if (++tries == LinkTries) {
            g_Status = StatusNoAnswer;
            return;
        }
    startFrame(FrameKindFragment, 0);
    ipHeaderTemplate.fragment = MoreFragmentsFlag;
    uint8_t* frame = malloc((size_t)frameSize);
    if (!frame) {
        g_Status = StatusNoAnswer;
        return;
    }
    g_Status = StatusNoAnswer;
    for (size_t sent = 0; sent < length;) {
        size_t piece = length - sent < room ? length - sent : room;
        bool last = sent + piece == length;
        ipHeaderTemplate.fragment = (uint16_t)((ipHeaderTemplate.fragment & 0xE000) | (sent / 8));
        ipHeaderTemplate.totalLength = (uint16_t)(piece + FrameHeaderBytes);
        if (last) {
            ipHeaderTemplate.fragment &= 0x1FFF;
            tcpHeaderTemplate.kind = FrameKindRequest;
        }
        size_t frameLength = wrapFrame(&ipHeaderTemplate, &tcpHeaderTemplate, message + sent, piece,
                                       frame, (size_t)frameSize);
        bool delivered = false;
        for (int attempt = 0; attempt < LinkTries && !delivered; ++attempt) {
            if (linkWrite(frame, frameLength) != 0) continue;
            if (last) {
                delivered = receiveReply(buffer, capacity, reply, replyLength, timeoutMs);
                continue;
            }
            size_t ackLength;
            delivered = linkRead(buffer, capacity, ReplyFrameExtra, linkTimes.fragmentAckMs,
                                 &ackLength) == 0 &&
                        ackLength > 43 && buffer[43] == 0;
        }
        if (!delivered) {
            g_Status = StatusNoAnswer;
            break;
        }
        tcpHeaderTemplate.sequence += (uint32_t)piece;
        sent += piece;
    }
    free(frame);
}

void transact(uint8_t command, uint8_t functionIndex, const uint8_t* payload, size_t payloadLength,
              uint8_t* reply, size_t replyLength, int timeoutMs) {
    if (!validSettings()) {
        g_Status = StatusNoAnswer;
        return;
    }
    size_t length = MessageHeaderBytes + payloadLength;
    size_t limit = framedProtocol() ? FramedMessageLimit : PlainMessageLimit;
    if (payloadLength > 0xFFFF || (length > limit && !framedProtocol())) {
        g_Status = StatusCannotFrame;
        return;
    }
    if (!reply) replyLength = 0;
    /* Room for the frame expected: a reply may bring more than asked for within it (and is cut
       to the caller's length), but one announcing more is refused without waiting for it. */
    size_t capacity = replyLength + ReplyFrameExtra < UsbPieceBytes ? UsbPieceBytes
                                                                    : replyLength + ReplyFrameExtra;
    uint8_t* message = malloc(length);
    uint8_t* buffer = malloc(capacity);
    if (!message || !buffer) {
        free(message);
        free(buffer);
        g_Status = StatusNoAnswer;
        return;
    }
    ++g_SendNr;
    message[0] = g_SendNr;
    message[1] = command;
    message[2] = functionIndex;
    message[3] = 0;
    putBigEndian16(message + 4, (uint16_t)payloadLength);
    if (payloadLength) memcpy(message + MessageHeaderBytes, payload, payloadLength);
    if (length > limit) {
        transactInFragments(message, length, buffer, capacity, reply, replyLength, timeoutMs);
    } else {
        bool answered = false;
        for (int attempt = 0; attempt < LinkTries && !answered; ++attempt)
            answered = sendFrame(message, length) == 0 &&
                       receiveReply(buffer, capacity, reply, replyLength, timeoutMs);
        if (!answered) g_Status = StatusNoAnswer;
    }
    free(message);
    free(buffer);
}

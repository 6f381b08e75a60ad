/* The link layer: frames to and from the reader over USB or serial, and the request/reply
 * transaction. */
#ifndef CARDVANE_LINK_H
#define CARDVANE_LINK_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { LinkUsb = 0, LinkSerial = 1 };
enum { StatusNoAnswer = 255, StatusCannotFrame = 33 };
/* Longest request message in one frame (6 header bytes and payload) per protocol. */
enum { PlainMessageLimit = 1024, FramedMessageLimit = 984 };
enum { UsbPieceBytes = 64, LinkTries = 3 };
/* The expected length that asks protocol 0 for the link check's one-byte answer. */
enum { LinkCheckFrameBytes = 41 };
/* A reply's frame is its data behind this many bytes (both headers and the message header); a
   receive buffer holds the frame expected and never fewer than UsbPieceBytes. */
enum { ReplyFrameExtra = 46 };

/* The link's fixed waits; tests shorten them. */
typedef struct LinkTimes {
    int linkCheckMs;         /* answer to a link check */
    int fragmentAckMs;       /* acknowledgement of a fragment */
    int usbPieceMs;          /* one 64-byte USB write */
    int serialHeaderMs;      /* protocol 0 reply header on the serial link */
    int serialFrameHeaderMs; /* protocol 1 frame headers on the serial link */
    int serialByteMs;        /* each further byte on the serial link */
    int directReplyMs;       /* each answer to a card check, a beep or a broadcast */
    int downloadAnswerMs;    /* each reader's answer to a code download */
} LinkTimes;

extern LinkTimes linkTimes;
void restoreLinkTimes(void);

int linkWrite(const uint8_t* frame, size_t length);
/* Reads one frame into buffer (at most capacity bytes); its length goes to frameLength. */
int linkRead(uint8_t* buffer, size_t capacity, size_t expectedLength, int timeoutMs,
             size_t* frameLength);
int linkCheck(void);
int sendFrame(const uint8_t* message, size_t length);
int receiveFrame(uint8_t* buffer, size_t capacity, size_t expectedLength, int timeoutMs,
                 size_t* frameLength);
/* Readers expected to answer a broadcast frame: g_IPnumber, within the host numbers there are. */
int expectedReaders(void);
/* Sets the templates for a direct frame (kind 3) to every reader: destination 0. */
void startDirectFrame(uint16_t totalLength);
/* Frame size for fragments under the message limit, or -1. */
int fragmentSize(int limit);
/* One request and its reply; the outcome is g_Status, and on status 0 replyLength bytes of reply
   data are in reply. */
void transact(uint8_t command, uint8_t functionIndex, const uint8_t* payload, size_t payloadLength,
              uint8_t* reply, size_t replyLength, int timeoutMs);

#ifdef __cplusplus
}
#endif

#endif

/* Frame protocols of the reader link: CRC-16, ones'-complement checksums, IPv4- and TCP-style
 * headers. */
#ifndef CARDVANE_FRAMES_H
#define CARDVANE_FRAMES_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { HeaderBytes = 20, FrameHeaderBytes = 40, MessageHeaderBytes = 6 };

/* Frame kinds carried in the TCP-style flags byte. */
enum { FrameKindFragment = 0, FrameKindRequest = 1, FrameKindLinkCheck = 2, FrameKindDirect = 3 };
enum { MoreFragmentsFlag = 0x2000 };

typedef struct IpHeader {
    uint8_t versionAndLength;
    uint8_t typeOfService;
    uint16_t totalLength;
    uint16_t identification;
    uint16_t fragment; /* flags and offset in 8-byte units */
    uint8_t timeToLive;
    uint8_t protocol;
    uint16_t checksum;
    uint32_t source;
    uint32_t destination;
} IpHeader;

typedef struct TcpHeader {
    uint16_t sourcePort;
    uint16_t destinationPort;
    uint32_t sequence;
    uint32_t acknowledgement;
    uint8_t dataOffset;
    uint8_t kind;
    uint16_t window;
    uint16_t checksum;
    uint16_t urgent;
} TcpHeader;

/* The header templates every protocol-1 frame is built from, in host order. */
extern IpHeader ipHeaderTemplate;
extern TcpHeader tcpHeaderTemplate;
/* The library's own address (a setting) and the reader's learned address (0 while unknown). */
extern uint32_t ownAddress;
extern uint32_t readerAddress;

/* CRC-16/CCITT-FALSE, except that a pair 0x10 0x10 enters it once. */
uint16_t crc16Ccitt(const uint8_t* bytes, size_t length);
/* RFC 1071 ones'-complement checksum. */
uint16_t ipChecksum(const uint8_t* bytes, size_t length);
/* Checksum over the pseudo header of the frame's addresses and the segment from frame byte 20;
   0 for a valid frame. */
uint16_t segmentChecksum(const uint8_t* frame, size_t segmentLength);

void initFrameHeaders(void);
void clearFrameFlags(void);
void buildIpHeader(const IpHeader* header, uint8_t out[HeaderBytes]);
void buildTcpHeader(const TcpHeader* header, uint8_t out[HeaderBytes]);
void parseIpHeader(const uint8_t in[HeaderBytes], IpHeader* header);
void parseTcpHeader(const uint8_t in[HeaderBytes], TcpHeader* header);

/* Puts the message behind both headers with their checksums into frame; returns the frame's
   length, or 0 when it does not fit frameCapacity. */
size_t wrapFrame(const IpHeader* ip, const TcpHeader* tcp, const uint8_t* message, size_t length,
                 uint8_t* frame, size_t frameCapacity);
/* Whether a received protocol-1 frame of length bytes is addressed to us by the reader, carries
   valid checksums and is no refusal. */
bool acceptReceivedFrame(const uint8_t* frame, size_t length);

void putBigEndian16(uint8_t* out, uint16_t value);
void putBigEndian32(uint8_t* out, uint32_t value);
uint16_t bigEndian16(const uint8_t* in);
uint32_t bigEndian32(const uint8_t* in);

/* Reads the own address from CARDVANE_OWN_ADDRESS (dotted form) when it is set and valid. */
void loadAddressSetting(void);

#ifdef __cplusplus
}
#endif

#endif

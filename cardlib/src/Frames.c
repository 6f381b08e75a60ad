/* CRC-16 and ones'-complement checksums, the header templates and protocol-1 framing. */
#include "Frames.h"

#include <arpa/inet.h>
#include <stdlib.h>
#include <string.h>

/* 192.168.10.1: a private address; the readers' network is its first three octets. */
enum { DefaultOwnAddress = 0xC0A80A01u };

IpHeader ipHeaderTemplate;
TcpHeader tcpHeaderTemplate;
uint32_t ownAddress = DefaultOwnAddress;
uint32_t readerAddress;

void putBigEndian16(uint8_t* out, uint16_t value) {
    out[0] = (uint8_t)(value >> 8);
    out[1] = (uint8_t)value;
}

void putBigEndian32(uint8_t* out, uint32_t value) {
    putBigEndian16(out, (uint16_t)(value >> 16));
    putBigEndian16(out + 2, (uint16_t)value);
}

uint16_t bigEndian16(const uint8_t* in) {
    return (uint16_t)((in[0] << 8) | in[1]);
}

uint32_t bigEndian32(const uint8_t* in) {
    return ((uint32_t)bigEndian16(in) << 16) | bigEndian16(in + 2);
}

uint16_t crc16Ccitt(const uint8_t* bytes, size_t length) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < length; ++i) {
        crc ^= (uint16_t)(bytes[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? (uint16_t)((crc << 1) ^ 0x1021) : (uint16_t)(crc << 1);
        if (bytes[i] == 0x10 && i + 1 < length && bytes[i + 1] == 0x10) ++i;
    }
    return crc;
}

static uint32_t addWords(uint32_t sum, const uint8_t* bytes, size_t length) {
    for (size_t i = 0; i + 1 < length; i += 2) sum += bigEndian16(bytes + i);
    if (length % 2) sum += (uint32_t)bytes[length - 1] << 8;
    return sum;
}

static uint16_t foldAndComplement(uint32_t sum) {
    sum = (sum & 0xFFFF) + (sum >> 16);
    sum = (sum & 0xFFFF) + (sum >> 16);
    return (uint16_t)~sum;
}

uint16_t ipChecksum(const uint8_t* bytes, size_t length) {
    return foldAndComplement(addWords(0, bytes, length));
}

uint16_t segmentChecksum(const uint8_t* frame, size_t segmentLength) {
    uint8_t pseudo[12];
    memcpy(pseudo, frame + 12, 8);
    pseudo[8] = 0;
    pseudo[9] = frame[9];
    putBigEndian16(pseudo + 10, (uint16_t)segmentLength);
    return foldAndComplement(addWords(addWords(0, pseudo, 12), frame + HeaderBytes, segmentLength));
}

void initFrameHeaders(void) {
    memset(&ipHeaderTemplate, 0, sizeof ipHeaderTemplate);
    ipHeaderTemplate.versionAndLength = 0x45;
    ipHeaderTemplate.timeToLive = 32;
    ipHeaderTemplate.protocol = 6;
    ipHeaderTemplate.source = ownAddress;
    memset(&tcpHeaderTemplate, 0, sizeof tcpHeaderTemplate);
    tcpHeaderTemplate.acknowledgement = 1;
    tcpHeaderTemplate.window = 0xFFFF;
}

void clearFrameFlags(void) {
    ipHeaderTemplate.fragment = 0;
    tcpHeaderTemplate.dataOffset = 0x50;
    tcpHeaderTemplate.kind = FrameKindFragment;
}

void buildIpHeader(const IpHeader* header, uint8_t out[HeaderBytes]) {
    out[0] = header->versionAndLength;
    out[1] = header->typeOfService;
    putBigEndian16(out + 2, header->totalLength);
    putBigEndian16(out + 4, header->identification);
    putBigEndian16(out + 6, header->fragment);
    out[8] = header->timeToLive;
    out[9] = header->protocol;
    putBigEndian16(out + 10, header->checksum);
    putBigEndian32(out + 12, header->source);
    putBigEndian32(out + 16, header->destination);
}

void buildTcpHeader(const TcpHeader* header, uint8_t out[HeaderBytes]) {
    putBigEndian16(out, header->sourcePort);
    putBigEndian16(out + 2, header->destinationPort);
    putBigEndian32(out + 4, header->sequence);
    putBigEndian32(out + 8, header->acknowledgement);
    out[12] = header->dataOffset;
    out[13] = header->kind;
    putBigEndian16(out + 14, header->window);
    putBigEndian16(out + 16, header->checksum);
    putBigEndian16(out + 18, header->urgent);
}

void parseIpHeader(const uint8_t in[HeaderBytes], IpHeader* header) {
    header->versionAndLength = in[0];
    header->typeOfService = in[1];
    header->totalLength = bigEndian16(in + 2);
    header->identification = bigEndian16(in + 4);
    header->fragment = bigEndian16(in + 6);
    header->timeToLive = in[8];
    header->protocol = in[9];
    header->checksum = bigEndian16(in + 10);
    header->source = bigEndian32(in + 12);
    header->destination = bigEndian32(in + 16);
}

void parseTcpHeader(const uint8_t in[HeaderBytes], TcpHeader* header) {
    header->sourcePort = bigEndian16(in);
    header->destinationPort = bigEndian16(in + 2);
    header->sequence = bigEndian32(in + 4);
    header->acknowledgement = bigEndian32(in + 8);
    header->dataOffset = in[12];
    header->kind = in[13];
    header->window = bigEndian16(in + 14);
    header->checksum = bigEndian16(in + 16);
    header->urgent = bigEndian16(in + 18);
}

size_t wrapFrame(const IpHeader* ip, const TcpHeader* tcp, const uint8_t* message, size_t length,
                 uint8_t* frame, size_t frameCapacity) {
    if (frameCapacity < FrameHeaderBytes || length > frameCapacity - FrameHeaderBytes) return 0;
    IpHeader ipCopy = *ip;
    ipCopy.checksum = 0;
    buildIpHeader(&ipCopy, frame);
    putBigEndian16(frame + 10, ipChecksum(frame, HeaderBytes));
    TcpHeader tcpCopy = *tcp;
    tcpCopy.checksum = 0;
    buildTcpHeader(&tcpCopy, frame + HeaderBytes);
    memcpy(frame + FrameHeaderBytes, message, length);
    putBigEndian16(frame + HeaderBytes + 16, segmentChecksum(frame, HeaderBytes + length));
    return FrameHeaderBytes + length;
}

bool acceptReceivedFrame(const uint8_t* frame, size_t length) {
    if (length < FrameHeaderBytes || bigEndian16(frame + 2) != length) return false;
    if (bigEndian32(frame + 16) != ownAddress) return false;
    if (readerAddress != 0 && bigEndian32(frame + 12) != readerAddress) return false;
    if (ipChecksum(frame, HeaderBytes) != 0) return false;
    if (segmentChecksum(frame, length - HeaderBytes) != 0) return false;
    return !(length == FrameHeaderBytes + 1 && frame[FrameHeaderBytes] == 0x15);
}

void loadAddressSetting(void) {
    const char* text = getenv("CARDVANE_OWN_ADDRESS");
    struct in_addr address;
    if (text && inet_pton(AF_INET, text, &address) == 1) ownAddress = ntohl(address.s_addr);
}

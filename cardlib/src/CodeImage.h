/* Reader code images: Intel HEX files turned into one byte image, and their download. */
#ifndef CARDVANE_CODEIMAGE_H
#define CARDVANE_CODEIMAGE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { CodeImageCapacity = 0x10000, DownloadCommand = 0x40 };

/* Assembles the data records of an Intel HEX text into image (CodeImageCapacity bytes) from the
   lowest record address that is not 0, gaps filled with 0x00. Returns the image length, or -1
   for a bad file: a malformed record or checksum, an address beyond 16 bits, records that
   overlap, or anything after the end-of-file record or no such record. */
long assembleIntelHex(const char* text, size_t length, uint8_t* image);

/* Two digits a byte, high half first; a character that is no hexadecimal digit leaves its half
   0. An odd count leaves the last digit in the high half of the last byte. */
void parseHexDigits(const char* text, size_t digitCount, uint8_t* out);

/* Sends the code image of the current card type. Protocol 1: 0 when every expected reader took it
   with status 0, else 1. Protocol 0: 0 once the image was sent, whatever the reader answered
   (g_Status tells). 1 without an image to send. */
int downloadCardCode(void);

#ifdef __cplusplus
}
#endif

#endif

/* The card-definition file info.inf: where it is, its two lists, and the lookup of a card
 * function's definition. */
#ifndef CARDVANE_CARDFILE_H
#define CARDVANE_CARDFILE_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Limits of the file's contents: longer tokens or names, or more entries, make a bad file. */
enum {
    CardListCapacity = 100,
    CardNameSlot = 50,  /* bytes of a list slot, so names of at most 49 characters */
    TokenCapacity = 51, /* characters of one token */
    FieldNameCapacity = 31,
    CardFileMaxBytes = 1 << 20,
    DataPathCapacity = 4096
};

/* The folder `datfiles` beside the library, or CARDVANE_DATA_DIR when set; empty when neither
   can be told. */
const char* primaryDataFolder(void);
/* The fixed folder searched second (the installed data folder); tests replace it, NULL empties
   it. */
const char* fallbackDataFolder(void);
void setFallbackDataFolder(const char* folder);
/* Opens the regular file of that plain name (no folder part) in the primary folder, else in the
   fallback one; -1 when the name is not plain or neither folder has it. */
int openDataFile(const char* name);
/* Reads a whole file of at most maxBytes into a new NUL-terminated buffer of the file's own size
   and closes it; 1 when it is longer, unreadable or holds a NUL byte. */
int readWholeFile(int descriptor, size_t maxBytes, char** text, size_t* length);

/* Reads info.inf and its two lists. 0 done; 1 no file, a bad file or a list without its end: then
   no file is open and both lists are empty. */
int openCardFile(void);
void closeCardFile(void);
bool cardFileIsOpen(void);

/* A card function's definition, found in the current card's section, read step by step. */
typedef struct FunctionCursor {
    size_t position;   /* where the next reader goes on */
    size_t sectionEnd; /* readers never pass it */
} FunctionCursor;

/* Finds function ID's definition (IDs are compared by their low byte) in the section of the
   current card name. 0 with index and command, or 1. */
int findFunction(int functionId, uint8_t* functionIndex, uint8_t* command, FunctionCursor* cursor);
/* The n of the next SEND(n); the next field line's name and width; the next TIMEOUT's value.
   Each returns 0, or 1 when the section ends first or the token is malformed. */
int readSendCount(FunctionCursor* cursor, int* count);
int readField(FunctionCursor* cursor, char name[FieldNameCapacity + 1], int* width);
int readTimeout(FunctionCursor* cursor, int* timeoutMs);

/* The code image file and download time-out of the CARDTYPE entry named exactly as the current
   card; 1 when there is none or it is malformed. */
int findCodeImageEntry(char file[TokenCapacity + 1], int* timeoutMs);

/* The value of a "0x"/"0X" hexadecimal text modulo 65536, other characters passed over ("0x"
   alone is 0), or -1 without the prefix. */
int parseHexValue(const char* text);

/* The current card name when it is a proper one (NUL within 49 characters); else false. */
bool currentCardName(char name[CardNameSlot]);

#ifdef __cplusplus
}
#endif

#endif

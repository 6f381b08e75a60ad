/* Reading the card-definition file: its folders, tokens, lists and card sections. */
#include "CardFile.h"

#include "cardvane.h"

#include <ctype.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef CARDVANE_SHARED_DATA_DIR
#define CARDVANE_SHARED_DATA_DIR "/usr/share/cardvane"
#endif

/* The longest send count and field width a definition may give; more is a malformed line. */
enum { MaxSendCount = 100, MaxDecimal = 3600000 };
/* The first room for a file whose size cannot be told beforehand (a pipe, say). */
enum { ReadChunkBytes = 4096 };

static char* cardFileText;
static size_t cardFileLength;
static char fallbackFolder[DataPathCapacity] = CARDVANE_SHARED_DATA_DIR;

typedef struct Token {
    char text[TokenCapacity + 1];
    size_t start;
    size_t end;
} Token;

static bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

/* The next token from *position up to limit; false at the limit. A token that is too long can
   stand only before the first '%' (the file was checked when it was read), where nothing is
   looked for: it is passed over. */
static bool nextToken(size_t* position, size_t limit, Token* token) {
    size_t at = *position, end;
    for (;;) {
        while (at < limit && isBlank(cardFileText[at])) ++at;
        if (at >= limit) return false;
        end = at;
        while (end < limit && !isBlank(cardFileText[end])) ++end;
        if (end - at <= TokenCapacity) break;
        at = end;
    }
    memcpy(token->text, cardFileText + at, end - at);
    token->text[end - at] = 0;
    token->start = at;
    token->end = end;
    *position = end;
    return true;
}

/* The text after "KEY=" when the token's key is exactly key, else NULL. */
static const char* valueOfKey(const Token* token, const char* key) {
    size_t keyLength = strlen(key);
    if (strncmp(token->text, key, keyLength) != 0 || token->text[keyLength] != '=') return NULL;
    return token->text + keyLength + 1;
}

/* A whole decimal number of at most MaxDecimal, or -1. */
static int parseDecimal(const char* text, size_t length) {
    if (length == 0) return -1;
    long value = 0;
    for (size_t i = 0; i < length; ++i) {
        if (!isdigit((unsigned char)text[i])) return -1;
        value = value * 10 + (text[i] - '0');
        if (value > MaxDecimal) return -1;
    }
    return (int)value;
}

/* Characters after the prefix that are no hexadecimal digit are passed over, and the value is
   kept to 16 bits, as the readers' files were written for that reading. */
int parseHexValue(const char* text) {
    if (text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return -1;
    unsigned value = 0;
    for (const char* c = text + 2; *c; ++c) {
        if (!isxdigit((unsigned char)*c)) continue;
        unsigned digit =
            isdigit((unsigned char)*c) ? (unsigned)(*c - '0') : (unsigned)(tolower(*c) - 'a' + 10);
        value = ((value << 4) | digit) & 0xFFFF;
    }
    return (int)value;
}

bool currentCardName(char name[CardNameSlot]) {
    const char* end = memchr(g_szCurCardName, 0, CardNameSlot);
    if (!end) return false;
    memcpy(name, g_szCurCardName, (size_t)(end - g_szCurCardName) + 1);
    return true;
}

const char* fallbackDataFolder(void) {
    return fallbackFolder;
}

void setFallbackDataFolder(const char* folder) {
    fallbackFolder[0] = 0;
    if (folder && strlen(folder) < sizeof fallbackFolder) strcpy(fallbackFolder, folder);
}

const char* primaryDataFolder(void) {
    static char folder[DataPathCapacity];
    folder[0] = 0;
    const char* setting = getenv("CARDVANE_DATA_DIR");
    if (setting && *setting) {
        if (strlen(setting) < sizeof folder) strcpy(folder, setting);
        return folder;
    }
    Dl_info info;
    char library[PATH_MAX];
    if (!dladdr((void*)&primaryDataFolder, &info) || !info.dli_fname ||
        !realpath(info.dli_fname, library))
        return folder;
    char* slash = strrchr(library, '/');
    if (!slash) return folder;
    *slash = 0;
    if (snprintf(folder, sizeof folder, "%s/datfiles", library) >= (int)sizeof folder)
        folder[0] = 0;
    return folder;
}

/* A name from the definition file must stay inside the data folder: no folder part at all. */
static bool isPlainFileName(const char* name) {
    return *name && strcmp(name, ".") != 0 && strcmp(name, "..") != 0 && !strchr(name, '/') &&
           !strchr(name, '\\');
}

static int openRegularFile(const char* folder, const char* name) {
    char path[DataPathCapacity];
    if (!*folder || snprintf(path, sizeof path, "%s/%s", folder, name) >= (int)sizeof path)
        return -1;
    /* Non-blocking, so that a FIFO of that name cannot hold the caller up. */
    int descriptor = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return -1;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

int openDataFile(const char* name) {
    if (!isPlainFileName(name)) return -1;
    int descriptor = openRegularFile(primaryDataFolder(), name);
    return descriptor >= 0 ? descriptor : openRegularFile(fallbackFolder, name);
}

/* The buffer starts at the file's size and grows only should the file grow while it is read, so
   that the definition file, kept until it is closed, holds no more than its own bytes. */
int readWholeFile(int descriptor, size_t maxBytes, char** text, size_t* length) {
    *text = NULL;
    *length = 0;
    /* Room for one byte past the limit tells a file that is too long. */
    size_t room = ReadChunkBytes;
    struct stat status;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        (uintmax_t)status.st_size <= maxBytes)
        room = (size_t)status.st_size + 1;
    if (room > maxBytes + 1) room = maxBytes + 1;
    char* buffer = malloc(room + 1);
    size_t used = 0;
    int result = buffer ? 0 : 1;
    while (result == 0) {
        if (used == room) {
            if (used > maxBytes) {
                result = 1;
                break;
            }
            size_t larger = room > (maxBytes + 1) / 2 ? maxBytes + 1 : room * 2;
            char* grown = realloc(buffer, larger + 1);
            if (!grown) {
                result = 1;
                break;
            }
            buffer = grown;
            room = larger;
        }
        ssize_t got = read(descriptor, buffer + used, room - used);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) result = 1;
        if (got <= 0) break;
        used += (size_t)got;
        if (used > maxBytes) result = 1;
    }
    close(descriptor);
    if (result == 0 && memchr(buffer, 0, used)) result = 1;
    if (result != 0) {
        free(buffer);
        return 1;
    }
    if (used < room) {
        char* fitted = realloc(buffer, used + 1);
        if (fitted) buffer = fitted;
    }
    buffer[used] = 0;
    *text = buffer;
    *length = used;
    return 0;
}

void closeCardFile(void) {
    free(cardFileText);
    cardFileText = NULL;
    cardFileLength = 0;
}

bool cardFileIsOpen(void) {
    return cardFileText != NULL;
}

static void clearLists(void) {
    g_nAllCard = 0;
    g_nAllCardType = 0;
    memset(g_szCardType, 0, sizeof g_szCardType);
    memset(g_szCardAB, 0, sizeof g_szCardAB);
    memset(g_szCardName, 0, sizeof g_szCardName);
}

/* Goes past the next '%' from *position; false when there is none. */
static bool skipPastPercent(size_t* position) {
    const char* percent = memchr(cardFileText + *position, '%', cardFileLength - *position);
    if (!percent) return false;
    *position = (size_t)(percent - cardFileText) + 1;
    return true;
}

/* Splits "name:rest" of a list entry; false without a colon or for a name that does not fit. */
static bool splitEntry(const char* value, char name[CardNameSlot], const char** rest) {
    const char* colon = strchr(value, ':');
    if (!colon || (size_t)(colon - value) >= CardNameSlot) return false;
    memcpy(name, value, (size_t)(colon - value));
    name[colon - value] = 0;
    *rest = colon + 1;
    return true;
}

/* One list up to its END entry. 1 at the end of the file, for too many entries or a value too
   long for its slot. */
static int readList(size_t* position, const char* key, char names[][CardNameSlot],
                    char values[][CardNameSlot], int* count) {
    Token token;
    while (nextToken(position, cardFileLength, &token)) {
        const char* value = valueOfKey(&token, key);
        char name[CardNameSlot];
        const char* rest;
        if (!value || !splitEntry(value, name, &rest)) continue;
        if (strcmp(name, "END") == 0) return 0;
        if (*count == CardListCapacity) return 1;
        if (values && strlen(rest) >= CardNameSlot) return 1;
        strcpy(names[*count], name);
        if (values) strcpy(values[*count], rest);
        ++*count;
    }
    return 1;
}

static int loadCardLists(void) {
    clearLists();
    size_t position = 0;
    if (!skipPastPercent(&position)) return 1;
    if (readList(&position, "CARDSERIES", g_szCardType, g_szCardAB, &g_nAllCard) != 0) return 1;
    if (!skipPastPercent(&position) || !skipPastPercent(&position)) return 1;
    return readList(&position, "CARDTYPE", g_szCardName, NULL, &g_nAllCardType);
}

/* Every token from the first '%' on must fit the token limit; what stands before it (a comment,
   an address, a separator line) is no part of the file's contents. */
static bool tokensFit(void) {
    const char* percent = memchr(cardFileText, '%', cardFileLength);
    size_t run = 0;
    for (size_t i = percent ? (size_t)(percent - cardFileText) : 0; i < cardFileLength; ++i) {
        run = isBlank(cardFileText[i]) ? 0 : run + 1;
        if (run > TokenCapacity) return false;
    }
    return true;
}

int openCardFile(void) {
    closeCardFile();
    clearLists();
    int descriptor = openDataFile("info.inf");
    if (descriptor < 0) return 1;
    if (readWholeFile(descriptor, CardFileMaxBytes, &cardFileText, &cardFileLength) != 0) return 1;
    if (!tokensFit() || loadCardLists() != 0) {
        closeCardFile();
        clearLists();
        return 1;
    }
    return 0;
}

/* The section of the current card: after its "[name]" token up to the start of the next END. */
static bool findSection(size_t* start, size_t* end) {
    char name[CardNameSlot];
    if (!cardFileText || !currentCardName(name)) return false;
    size_t nameLength = strlen(name);
    size_t position = 0;
    Token token;
    bool found = false;
    while (!found && nextToken(&position, cardFileLength, &token)) {
        const char* close = strchr(token.text, ']');
        found = token.text[0] == '[' && close && (size_t)(close - token.text - 1) == nameLength &&
                memcmp(token.text + 1, name, nameLength) == 0;
    }
    if (!found) return false;
    *start = position;
    *end = cardFileLength;
    while (nextToken(&position, cardFileLength, &token))
        if (strcmp(token.text, "END") == 0) {
            *end = token.start;
            break;
        }
    return true;
}

/* The next token of the definition; false at the section's end or at the next definition's ID,
   so that a definition never borrows a line of the one after it. */
static bool nextDefinitionToken(FunctionCursor* cursor, Token* token) {
    size_t position = cursor->position;
    if (!nextToken(&position, cursor->sectionEnd, token) || valueOfKey(token, "ID")) return false;
    cursor->position = position;
    return true;
}

static int readByteValue(FunctionCursor* cursor, const char* key, uint8_t* out) {
    Token token;
    while (nextDefinitionToken(cursor, &token)) {
        const char* value = valueOfKey(&token, key);
        if (!value) continue;
        int parsed = parseHexValue(value);
        if (parsed < 0) return 1;
        /* The request carries the byte. */
        *out = (uint8_t)parsed;
        return 0;
    }
    return 1;
}

int findFunction(int functionId, uint8_t* functionIndex, uint8_t* command, FunctionCursor* cursor) {
    size_t start, end;
    if (!findSection(&start, &end)) return 1;
    cursor->position = start;
    cursor->sectionEnd = end;
    Token token;
    for (;;) {
        if (!nextToken(&cursor->position, end, &token)) return 1;
        const char* id = valueOfKey(&token, "ID");
        int number = id ? parseDecimal(id, strlen(id)) : -1;
        if (number >= 0 && (number & 0xFF) == (functionId & 0xFF)) break;
    }
    if (readByteValue(cursor, "FUNC_INDEX", functionIndex) != 0) return 1;
    return readByteValue(cursor, "CMDTOMSR", command);
}

int readSendCount(FunctionCursor* cursor, int* count) {
    Token token;
    while (nextDefinitionToken(cursor, &token)) {
        if (strncmp(token.text, "SEND(", 5) != 0) continue;
        const char* close = strchr(token.text, ')');
        if (!close || close[1]) return 1;
        *count = parseDecimal(token.text + 5, (size_t)(close - token.text - 5));
        return *count < 0 || *count > MaxSendCount ? 1 : 0;
    }
    return 1;
}

int readField(FunctionCursor* cursor, char name[FieldNameCapacity + 1], int* width) {
    Token token;
    while (nextDefinitionToken(cursor, &token)) {
        if (valueOfKey(&token, "TIMEOUT")) return 1;
        if (token.text[0] != '$') continue;
        if (strlen(token.text) < 4) return 1;
        const char* nameStart = token.text + 3;
        const char* nameEnd = strchr(nameStart, ':');
        if (!nameEnd || (size_t)(nameEnd - nameStart) > FieldNameCapacity) return 1;
        const char* secondEnd = strchr(nameEnd + 1, ':');
        if (!secondEnd) return 1;
        const char* number = secondEnd + 1;
        if (*number == '=') ++number;
        *width = parseDecimal(number, strlen(number));
        if (*width < 0) return 1;
        memcpy(name, nameStart, (size_t)(nameEnd - nameStart));
        name[nameEnd - nameStart] = 0;
        return 0;
    }
    return 1;
}

int readTimeout(FunctionCursor* cursor, int* timeoutMs) {
    Token token;
    while (nextDefinitionToken(cursor, &token)) {
        const char* value = valueOfKey(&token, "TIMEOUT");
        if (!value) continue;
        *timeoutMs = parseDecimal(value, strlen(value));
        return *timeoutMs < 0 ? 1 : 0;
    }
    return 1;
}

int findCodeImageEntry(char file[TokenCapacity + 1], int* timeoutMs) {
    char current[CardNameSlot];
    if (!cardFileText || !currentCardName(current)) return 1;
    size_t position = 0;
    if (!skipPastPercent(&position)) return 1;
    Token token;
    while (nextToken(&position, cardFileLength, &token)) {
        const char* value = valueOfKey(&token, "CARDTYPE");
        char name[CardNameSlot];
        const char* rest;
        if (!value || !splitEntry(value, name, &rest)) continue;
        if (strcmp(name, "END") == 0) return 1;
        if (strcmp(name, current) != 0) continue;
        const char* colon = strchr(rest, ':');
        if (!colon || colon == rest) return 1;
        memcpy(file, rest, (size_t)(colon - rest));
        file[colon - rest] = 0;
        *timeoutMs = parseDecimal(colon + 1, strlen(colon + 1));
        return *timeoutMs < 0 ? 1 : 0;
    }
    return 1;
}

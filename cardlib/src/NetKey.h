/* The sharing key: made by the library from the system's random source, never typed, and written
 * with a check code, so that a password, a secret of another kind or a key mistyped is told at
 * once instead of being tried against the server. */
#ifndef CARDVANE_NETKEY_H
#define CARDVANE_NETKEY_H

#include "cardvane.h"

#include <stdbool.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    NetKeyLength = CARDVANE_NET_KEY_LENGTH,
    NetKeyRandomBytes = 16, /* 128 bits */
    NetKeyCheckBytes = 4    /* CRC-32 of the random bytes */
};

/* The text every key begins with. */
extern const char NetKeyPrefix[];

/* A new key and its terminating zero; false when the system gave no random bytes. */
bool netMakeKey(char key[NetKeyLength + 1]);
/* A key made of the given random bytes (for tests of the form). */
void netKeyOf(const unsigned char random[NetKeyRandomBytes], char key[NetKeyLength + 1]);
typedef enum {
    NetKeyTaken,
    /* A key with what a copy brought around it: NAME= (the line cardvane-key FILE writes), export,
       quotes, a blank or line break, a byte order mark. */
    NetKeyCopiedWith,
    NetKeyRefused
} NetKeyVerdict;
/* Whether text is a key; unless it is, what makes it none goes into why (a phrase for a one-line
   message, which never quotes the text). */
NetKeyVerdict netJudgeKey(const char* text, char* why, size_t capacity);
/* True when text is a key, as it stands. */
bool netIsKey(const char* text, char* why, size_t capacity);

#ifdef __cplusplus
}
#endif

#endif

/* The sharing secret's strength. The rule is meant to be simple to state and to refuse what a
 * person makes up, while the random secrets the README recommends (16 bytes from /dev/urandom in
 * base64 or hexadecimal) always pass. */
#include "NetSecret.h"

#include <stdbool.h>
#include <stddef.h>
#include <string.h>

/* The classes of characters a secret draws on, with their sizes; bytes beyond ASCII count as
   punctuation. */
static int classOf(unsigned char c) {
    if (c >= 'a' && c <= 'z') return 0;
    if (c >= 'A' && c <= 'Z') return 1;
    if (c >= '0' && c <= '9') return 2;
    return 3;
}
static const int classSizes[4] = {26, 26, 10, 33};

static bool isLetter(unsigned char c) {
    return classOf(c) <= 1;
}

static bool isWordSeparator(unsigned char c) {
    return c == ' ' || c == '-' || c == '_' || c == '.' || c == ',';
}

/* A character that goes on a run (the third of "aaa", "abc" or "cba") or ends a group of three
   characters the secret had before adds next to nothing to guess. */
static bool addsLittle(const unsigned char* s, size_t i) {
    if (i < 2) return false;
    int step = s[i] - s[i - 1];
    if (step >= -1 && step <= 1 && s[i - 1] - s[i - 2] == step) return true;
    for (size_t j = 2; j < i; ++j)
        if (s[j] == s[i] && s[j - 1] == s[i - 1] && s[j - 2] == s[i - 2]) return true;
    return false;
}

const char* netSecretWeakness(const char* secret) {
    const unsigned char* s = (const unsigned char*)secret;
    size_t length = strlen(secret);
    if (length < NetSecretShortest) return "it is shorter than 22 characters";
    bool onlyWords = true, seen[256] = {false}, classes[4] = {false};
    int distinct = 0;
    for (size_t i = 0; i < length; ++i) {
        onlyWords &= isLetter(s[i]) || isWordSeparator(s[i]);
        distinct += !seen[s[i]];
        seen[s[i]] = true;
        classes[classOf(s[i])] = true;
    }
    if (onlyWords) return "it is made of words";
    if (distinct < NetSecretFewestDistinct) return "it has fewer than 8 different characters";
    int alphabet = 0;
    for (int c = 0; c < 4; ++c) alphabet += classes[c] ? classSizes[c] : 0;
    /* The number of secrets of its form, counted until it passes 2^128. */
    const double enough = 340282366920938463463374607431768211456.0;
    double space = 1;
    for (size_t i = 0; i < length && space < enough; ++i) space *= addsLittle(s, i) ? 2 : alphabet;
    if (space < enough) return "its runs and repeats leave it under 128 bits";
    return NULL;
}

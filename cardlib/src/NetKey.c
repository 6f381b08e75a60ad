/* The sharing key: "cvk_" and 32 characters that spell 160 bits, five to a character, most
 * significant first: 16 random bytes from getrandom and their CRC-32 (least significant byte
 * first). The alphabet is the digits and the small letters without i, l, o and u, which are read
 * for 1, 1, 0 and v; a capital is no character of a key, so a key with its case changed is told
 * as such. Every change within 32 bits of the stream is found by the check code (CRC-32 finds
 * every burst that short), and one character changed spans at most 16 of them in the code's bit
 * order, two neighbours swapped at most 24. */
#include "NetKey.h"

#include <errno.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/random.h>

const char NetKeyPrefix[] = "cvk_";
static const char alphabet[] = "0123456789abcdefghjkmnpqrstvwxyz";
enum { PrefixLength = sizeof NetKeyPrefix - 1, CodeLength = NetKeyLength - PrefixLength };
enum { CodedBytes = NetKeyRandomBytes + NetKeyCheckBytes };
_Static_assert(CodeLength * 5 == CodedBytes * 8, "a key's characters spell its bytes exactly");

static uint32_t crc32(const unsigned char* bytes, size_t count) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

static void withCheck(const unsigned char random[NetKeyRandomBytes],
                      unsigned char out[CodedBytes]) {
    memcpy(out, random, NetKeyRandomBytes);
    uint32_t check = crc32(random, NetKeyRandomBytes);
    for (int i = 0; i < NetKeyCheckBytes; ++i)
        out[NetKeyRandomBytes + i] = (uint8_t)(check >> 8 * i);
}

void netKeyOf(const unsigned char random[NetKeyRandomBytes], char key[NetKeyLength + 1]) {
    unsigned char coded[CodedBytes];
    withCheck(random, coded);
    memcpy(key, NetKeyPrefix, PrefixLength);
    for (int c = 0; c < CodeLength; ++c) {
        unsigned value = 0;
        for (int bit = 0; bit < 5; ++bit) {
            int at = c * 5 + bit;
            value = value << 1 | (coded[at / 8] >> (7 - at % 8) & 1u);
        }
        key[PrefixLength + c] = alphabet[value];
    }
    key[NetKeyLength] = 0;
}

bool netMakeKey(char key[NetKeyLength + 1]) {
    unsigned char random[NetKeyRandomBytes];
    size_t got = 0;
    while (got < sizeof random) {
        ssize_t n = getrandom(random + got, sizeof random - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += (size_t)n;
    }
    netKeyOf(random, key);
    memset(random, 0, sizeof random);
    return true;
}

int gen_net_MakeKey(char* key, int capacity) {
    if (!key || capacity < NetKeyLength + 1) return 1;
    return netMakeKey(key) ? 0 : 1;
}

static bool refuse(char* why, size_t capacity, const char* format, ...) {
    if (why && capacity) {
        va_list numbers;
        va_start(numbers, format);
        vsnprintf(why, capacity, format, numbers);
        va_end(numbers);
    }
    return false;
}

/* Whether text begins with the prefix, in any case: a key's case changed is one, told later. */
static bool hasPrefix(const char* text, size_t length) {
    if (length < PrefixLength) return false;
    for (size_t i = 0; i < PrefixLength; ++i)
        if ((text[i] >= 'A' && text[i] <= 'Z' ? text[i] | 0x20 : text[i]) != NetKeyPrefix[i])
            return false;
    return true;
}

/* Whether the length bytes of text are a key, and why not. */
static bool isBareKey(const char* text, size_t length, char* why, size_t capacity) {
    /* A password or a secret of any other kind, told before what a mistyped key shows. */
    if (!hasPrefix(text, length))
        return refuse(why, capacity,
                      "it does not begin with cvk_, so it is a password or a secret of another "
                      "kind, not a key");
    for (size_t i = 0; i < length; ++i)
        if ((unsigned char)text[i] <= ' ' || text[i] == 0x7F)
            return refuse(why, capacity, "it holds a blank, a tab or a line break");
    for (size_t i = 0; i < length; ++i)
        if (text[i] >= 'A' && text[i] <= 'Z')
            return refuse(why, capacity,
                          "it holds capital letters, and a key has only small letters and digits");
    /* Characters counted as code points, so that a letter of another script is one. */
    size_t characters = 0;
    for (size_t i = 0; i < length; ++i) {
        if (((unsigned char)text[i] & 0xC0) == 0x80) continue;
        ++characters;
        if (i >= PrefixLength && !strchr(alphabet, text[i]))
            return refuse(
                why, capacity,
                "its character %zu is none a key has, which are digits and small letters but i, "
                "l, o and u",
                characters);
    }
    if (length != NetKeyLength)
        return refuse(why, capacity, "it has %zu characters, and a key %d", characters,
                      NetKeyLength);
    unsigned char coded[CodedBytes] = {0};
    for (int c = 0; c < CodeLength; ++c) {
        unsigned value = (unsigned)(strchr(alphabet, text[PrefixLength + c]) - alphabet);
        for (int bit = 0; bit < 5; ++bit) {
            int position = c * 5 + bit;
            if (value >> (4 - bit) & 1u) coded[position / 8] |= (uint8_t)(0x80u >> position % 8);
        }
    }
    unsigned char expected[CodedBytes];
    withCheck(coded, expected);
    if (memcmp(coded, expected, CodedBytes) != 0)
        return refuse(why, capacity,
                      "its check code does not match: a character is mistyped or two are swapped");
    return true;
}

/* What a copy may bring with a key, around it. */
enum {
    CopiedMark = 1,       /* a UTF-8 byte order mark before it, as some editors save a file */
    CopiedExport = 2,     /* "export " before the name */
    CopiedAssignment = 4, /* NAME= before it, as in the line cardvane-key FILE writes */
    CopiedQuotes = 8,     /* a quote before or after it */
    CopiedBlank = 16      /* a blank, tab or line break before or after it */
};

static bool isBlank(char c) {
    return (unsigned char)c <= ' ' || c == 0x7F;
}

static bool isNameCharacter(char c, bool first) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           (!first && c >= '0' && c <= '9');
}

/* Takes what a copy brought off both ends of text[*begin, *end), and says what it was. */
static unsigned peelCopied(const char* text, size_t* begin, size_t* end) {
    static const char mark[] = "\xEF\xBB\xBF", export[] = "export";
    unsigned copied = 0;
    size_t b = *begin, e = *end;
    for (size_t before = (size_t)-1, after = 0; b != before || e != after;) {
        before = b;
        after = e;
        while (b < e && isBlank(text[b])) ++b, copied |= CopiedBlank;
        while (e > b && isBlank(text[e - 1])) --e, copied |= CopiedBlank;
        if (e - b >= sizeof mark - 1 && memcmp(text + b, mark, sizeof mark - 1) == 0)
            b += sizeof mark - 1, copied |= CopiedMark;
        if (e - b > sizeof export - 1 && memcmp(text + b, export, sizeof export - 1) == 0 &&
            isBlank(text[b + sizeof export - 1])) {
            copied |= CopiedExport;
            for (b += sizeof export - 1; b < e && isBlank(text[b]);) ++b;
        }
        size_t name = b;
        while (name < e && isNameCharacter(text[name], name == b)) ++name;
        if (name > b && name < e && text[name] == '=') b = name + 1, copied |= CopiedAssignment;
        if (b < e && (text[b] == '"' || text[b] == '\'')) ++b, copied |= CopiedQuotes;
        if (e > b && (text[e - 1] == '"' || text[e - 1] == '\'')) --e, copied |= CopiedQuotes;
    }
    *begin = b;
    *end = e;
    return copied;
}

/* Appends text to why (of capacity), cut to fit. */
static void append(char* why, size_t capacity, const char* text) {
    size_t used = strnlen(why, capacity);
    if (used + 1 < capacity) snprintf(why + used, capacity - used, "%s", text);
}

NetKeyVerdict netJudgeKey(const char* text, char* why, size_t capacity) {
    if (!text) {
        refuse(why, capacity, "it is not set");
        return NetKeyRefused;
    }
    size_t begin = 0, end = strlen(text);
    unsigned copied = peelCopied(text, &begin, &end);
    /* What was around a key is told as such; anything else is judged as it stands. */
    if (!copied || !hasPrefix(text + begin, end - begin))
        return isBareKey(text, end, why, capacity) ? NetKeyTaken : NetKeyRefused;
    char inner[200];
    bool key = isBareKey(text + begin, end - begin, inner, sizeof inner);
    if (!why || !capacity) return key ? NetKeyCopiedWith : NetKeyRefused;
    why[0] = 0;
    static const struct {
        unsigned copied;
        const char* told;
    } phrases[] = {
        {CopiedMark,
         "it begins with a byte order mark (U+FEFF, which some editors put at the start "
         "of a file), which is no part of a key"},
        {CopiedExport, "it is a whole line export NAME=<key>, and only what follows the = is the "
                       "key"},
        {CopiedAssignment, "it is a whole line NAME=<key> (as cardvane-key FILE writes), and only "
                           "what follows the = is the key"},
        {CopiedQuotes, "it is in quotes, which are no part of a key"},
        {CopiedBlank, "it holds a blank, a tab or a line break copied with the key"}};
    for (size_t i = 0; i < sizeof phrases / sizeof phrases[0]; ++i) {
        if (!(copied & phrases[i].copied)) continue;
        /* export comes with its NAME=, told once. */
        if (phrases[i].copied == CopiedAssignment && copied & CopiedExport) continue;
        if (why[0]) append(why, capacity, "; ");
        append(why, capacity, phrases[i].told);
    }
    if (key) return NetKeyCopiedWith;
    append(why, capacity, "; and without that, ");
    append(why, capacity, inner);
    return NetKeyRefused;
}

bool netIsKey(const char* text, char* why, size_t capacity) {
    return netJudgeKey(text, why, capacity) == NetKeyTaken;
}

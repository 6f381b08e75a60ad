/* The sharing secret's strength, counted as a guesser would: the secret is read the cheapest way
 * its rules allow (characters drawn at random from the alphabet it uses, repeats of what came
 * before, runs along the alphabet or a keyboard row, years and date or time fields, words), and
 * the bits of that reading must reach 128. Random secrets such as 16 bytes from /dev/urandom in
 * base64 or hexadecimal pass, as none of those rules says much about them. */
#include "NetSecret.h"

#include "NetMessages.h"

#include <ctype.h>
#include <math.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

/* A repeat of three characters turns up by chance in one random 22-character secret in a
   thousand (in one hexadecimal secret in ten): from four on, it is the secret's making. */
enum { LongestWord = 10, ShortestWord = 2, ShortestRepeat = 4 };

/* What a guesser pays for each reading, in bits. A repeat names where it starts among the
   characters before and its length; a run, its kind; words come from a large dictionary. */
static const double RepeatLengthBits = 2, RunBits = 6, YearBits = 8, CompactDateBits = 17,
                    FieldBits = 6, SameSeparatorBits = 1;
/* A word of two letters, of three, of four, of five or more: a large dictionary holds a few
   hundred, a few thousand, some ten thousand and a hundred thousand or more of them. */
static double wordBits(size_t length) {
    return length == 2 ? 8 : length == 3 ? 12 : length == 4 ? 14 : 17;
}
static const double EnoughBits = 128;

enum Kind { Repeats = 1, Runs = 2, Dates = 4, Words = 8 };

/* Classes of characters; code points beyond ASCII count as letters of another script. */
enum Class { Small, Capital, Digit, Other, OtherScript, ClassCount };
static const int classSizes[ClassCount] = {26, 26, 10, 33, 64};

static enum Class classOf(uint32_t c) {
    if (c >= 'a' && c <= 'z') return Small;
    if (c >= 'A' && c <= 'Z') return Capital;
    if (c >= '0' && c <= '9') return Digit;
    return c < 0x80 ? Other : OtherScript;
}

static bool isSeparator(uint32_t c) {
    return c == ' ' || c == '-' || c == '_' || c == '.' || c == ',';
}

/* A vowel; y too where it is one ("my", "gym"), though not in the share of vowels text has. */
static bool isVowel(uint32_t c, bool y) {
    return c < 0x80 && c && strchr(y ? "aeiouyAEIOUY" : "aeiouAEIOU", (int)c) != NULL;
}

/* Code points of UTF-8 text; a byte that does not start a well-formed sequence stands alone. */
static size_t decode(const unsigned char* s, uint32_t* out, size_t most) {
    size_t n = 0;
    while (*s && n < most) {
        int extra = *s >= 0xF0 && *s < 0xF8 ? 3 : *s >= 0xE0 ? 2 : *s >= 0xC0 ? 1 : 0;
        if (*s >= 0xF8) extra = 0;
        uint32_t c = extra ? *s & (0x3F >> extra) : *s;
        int k = 1;
        for (; k <= extra && (s[k] & 0xC0) == 0x80; ++k) c = c << 6 | (s[k] & 0x3F);
        if (k <= extra) c = *s, k = 1;
        out[n++] = c;
        s += k;
    }
    return n;
}

/* Where a key sits on a US keyboard, shifted or not: its row, and its place along the row in
   half keys, as each row is set off from the one above; false elsewhere. */
static bool keyOf(uint32_t c, int* shift, int* row, int* place) {
    static const char* rows[2][4] = {
        {"`1234567890-=", "qwertyuiop[]\\", "asdfghjkl;'", "zxcvbnm,./"},
        {"~!@#$%^&*()_+", "QWERTYUIOP{}|", "ASDFGHJKL:\"", "ZXCVBNM<>?"}};
    static const int offsets[4] = {0, 3, 4, 5};
    if (c == 0 || c >= 0x80) return false;
    for (*shift = 0; *shift < 2; ++*shift)
        for (*row = 0; *row < 4; ++*row) {
            const char* at = strchr(rows[*shift][*row], (int)c);
            if (at) return *place = offsets[*row] + 2 * (int)(at - rows[*shift][*row]), true;
        }
    return false;
}

/* The step from a to b along the alphabet (+1 or -1) or to a neighbouring key (coded from 2
   up), 0 when there is none. */
static int stepOf(uint32_t a, uint32_t b) {
    if (b == a + 1) return 1;
    if (a == b + 1) return -1;
    int shiftA, rowA, placeA, shiftB, rowB, placeB;
    if (!keyOf(a, &shiftA, &rowA, &placeA) || !keyOf(b, &shiftB, &rowB, &placeB)) return 0;
    int rows = rowB - rowA, places = placeB - placeA;
    if (shiftA != shiftB || rows < -1 || rows > 1) return 0; /* shifted keys run among themselves */
    if (rows ? places != -1 && places != 1 : places != -2 && places != 2) return 0;
    return 2 + (rows + 1) * 8 + places + 2;
}

/* Letters from i that read as a word: small letters, a capital and small letters, capitals (when
   capitalWords), or letters of another script, begun where a word can begin; a Latin word needs a
   vowel in every five letters and no more consonants in a row than words have. Its length, 0 when
   none is ShortestWord long. */
static size_t wordAt(const uint32_t* s, size_t n, size_t i, bool capitalWords) {
    size_t end = i;
    enum Class first = classOf(s[i]), before = i > 0 ? classOf(s[i - 1]) : Other;
    if (first == OtherScript) {
        if (before == OtherScript) return 0;
        while (end < n && classOf(s[end]) == OtherScript) ++end;
        return end - i >= ShortestWord ? end - i : 0;
    }
    if (first != Small && first != Capital) return 0;
    if (before == first || (before == Capital && first == Small)) return 0;
    enum Class rest = first == Capital && i + 1 < n ? classOf(s[i + 1]) : first;
    if (rest != Small && (rest != Capital || !capitalWords)) return 0;
    for (end = i + 1; end < n && classOf(s[end]) == rest; ++end) {
    }
    size_t length = end - i, vowels = 0, consonants = 0;
    for (size_t k = i; k < end; ++k) {
        vowels += isVowel(s[k], true);
        consonants = isVowel(s[k], true) ? 0 : consonants + 1;
        /* Three consonants in a row begin or end a word ("street", "jumps"), or it is none. */
        if (consonants > 3 || (consonants == 3 && k != i + 2 && k + 1 != end)) return 0;
    }
    return length >= ShortestWord && vowels && vowels * 5 >= length ? length : 0;
}

/* Whether the secret reads as text: most of its characters are letters of words, and its words
   stand between separators or four or more, of 20 letters or more, one after the other (as in
   "MyDogIsNamedRex"), or they are letters of another script. A random secret holds a
   word-like piece of letters now and then, and those count as drawn at random like the rest. */
static bool readsAsText(const uint32_t* s, size_t n, bool capitalWords) {
    size_t inWords = 0, separated = 0, chain = 0, chainLetters = 0, chainVowels = 0, chainRare = 0;
    size_t longestChain = 0, lastEnd = 0, otherScript = 0;
    for (size_t i = 0; i < n;) {
        size_t word = wordAt(s, n, i, capitalWords);
        if (!word) {
            ++i;
            continue;
        }
        if (word > ShortestWord) inWords += word;
        if (classOf(s[i]) == OtherScript) otherScript += word;
        separated += lastEnd && i == lastEnd + 1 && isSeparator(s[lastEnd]);
        bool chained = lastEnd && i == lastEnd;
        chain = chained ? chain + 1 : 1;
        size_t vowels = 0, rare = 0;
        for (size_t k = i; k < i + word; ++k) {
            vowels += isVowel(s[k], false);
            rare += s[k] < 0x80 && strchr("jkqvwxzJKQVWXZ", (int)s[k]) != NULL;
        }
        chainLetters = chained ? chainLetters + word : word;
        chainVowels = chained ? chainVowels + vowels : vowels;
        chainRare = chained ? chainRare + rare : rare;
        /* Close to two fifths of the letters of text are vowels and one in twenty is j, k, q, v,
           w, x or z; of random letters, a fifth and a quarter. */
        if (chain >= 4 && chainVowels * 10 >= chainLetters * 3 && chainRare * 8 <= chainLetters &&
            chainLetters > longestChain)
            longestChain = chainLetters;
        i = lastEnd = i + word;
    }
    return inWords * 5 >= n * 3 &&
           (separated >= 2 || longestChain >= 20 || otherScript * 5 >= n * 3);
}

/* 1900 to 2099, not within a longer number. */
static bool yearAt(const uint32_t* s, size_t n, size_t i) {
    if (i + 4 > n || (i > 0 && classOf(s[i - 1]) == Digit)) return false;
    if (i + 4 < n && classOf(s[i + 4]) == Digit) return false;
    for (size_t k = i; k < i + 4; ++k)
        if (classOf(s[k]) != Digit) return false;
    return (s[i] == '1' && s[i + 1] == '9') || (s[i] == '2' && s[i + 1] == '0');
}

static bool isDigitAt(const uint32_t* s, size_t n, size_t i) {
    return i < n && classOf(s[i]) == Digit;
}

static int twoDigits(const uint32_t* s) {
    return (int)(s[0] - '0') * 10 + (int)(s[1] - '0');
}

/* A date written as eight digits, 19851230. */
static bool compactDateAt(const uint32_t* s, size_t n, size_t i) {
    if (i + 8 > n || (i > 0 && isDigitAt(s, n, i - 1)) || isDigitAt(s, n, i + 8)) return false;
    for (size_t k = i; k < i + 8; ++k)
        if (!isDigitAt(s, n, k)) return false;
    if (!((s[i] == '1' && s[i + 1] == '9') || (s[i] == '2' && s[i + 1] == '0'))) return false;
    int month = twoDigits(s + i + 4), day = twoDigits(s + i + 6);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

/* A separator and two digits that go on a date or a time: after a year, after another such
   field, or after the two digits of an hour ("2024-12-30T00:35:16", "00:35"). */
static bool fieldAt(const uint32_t* s, size_t n, size_t i) {
    if (i < 2 || !isDigitAt(s, n, i - 1) || !isDigitAt(s, n, i + 1) || !isDigitAt(s, n, i + 2))
        return false;
    if (s[i] >= 0x80 || !s[i] || !strchr("-/:. T", (int)s[i])) return false;
    if (s[i] == ':' && isDigitAt(s, n, i - 2) && !isDigitAt(s, n, i - 3)) return true;
    return (i >= 4 && yearAt(s, n, i - 4)) || (i >= 3 && fieldAt(s, n, i - 3));
}

typedef struct Reading {
    double bits;
    size_t from; /* the reading of the characters before it */
    int kind;    /* what this step used (0 for a character drawn at random) */
} Reading;

static Reading best[NetLongestSecret + 1];

static void offer(Reading* best, size_t at, double bits, size_t from, int kind) {
    if (bits < best[at].bits) best[at] = (Reading){bits, from, kind};
}

/* The bits of the cheapest reading of s[0..n), and the kinds of rule it used. */
static double countBits(const uint32_t* s, size_t n, int* kinds) {
    bool classes[ClassCount] = {false};
    for (size_t i = 0; i < n; ++i) classes[classOf(s[i])] = true;
    /* Generators that mix small and capital letters draw on digits too, whether or not one
       came up. */
    if (classes[Small] && classes[Capital]) classes[Digit] = true;
    int alphabet = 0;
    for (int c = 0; c < ClassCount; ++c) alphabet += classes[c] ? classSizes[c] : 0;
    /* Hexadecimal draws on 16 symbols, though its letters may not have come up. */
    bool hexadecimal = true;
    for (size_t i = 0; i < n; ++i) hexadecimal &= s[i] < 0x80 && isxdigit((int)s[i]);
    if (hexadecimal && alphabet < 16) alphabet = 16;
    /* Its digits go on no date when it has hexadecimal letters among them. */
    const bool dates = !hexadecimal || !(classes[Small] || classes[Capital]);
    const double drawn = log2(alphabet);
    /* Words in capitals only where there are no small letters: random letters of both cases
       hold such pieces all the time. */
    const bool capitalWords = !classes[Small];
    const bool text = readsAsText(s, n, capitalWords);

    for (size_t i = 0; i <= n; ++i) best[i] = (Reading){INFINITY, 0, 0};
    best[0].bits = 0;
    for (size_t i = 0; i < n; ++i) {
        double here = best[i].bits;
        offer(best, i + 1, here + drawn, i, 0);
        /* The same separator as the one before, as between the words of a phrase. */
        if (text && isSeparator(s[i]))
            for (size_t k = i; k-- > 0;)
                if (isSeparator(s[k])) {
                    if (s[k] == s[i]) offer(best, i + 1, here + SameSeparatorBits, i, Words);
                    break;
                }
        /* A repeat of characters from any earlier start, overlapping or not. */
        size_t longest = 0;
        for (size_t j = 0; j < i && longest < n - i; ++j) {
            size_t length = 0;
            while (i + length < n && s[j + length] == s[i + length]) ++length;
            if (length > longest) longest = length;
        }
        for (size_t l = ShortestRepeat; l <= longest; ++l)
            offer(best, i + l, here + log2((double)i) + RepeatLengthBits, i, Repeats);
        /* A run: three or more characters each one step on from the one before. */
        if (i > 0) {
            int step = stepOf(s[i - 1], s[i]);
            size_t length = 1;
            while (step && i + length < n && stepOf(s[i + length - 1], s[i + length]) == step)
                ++length;
            for (size_t l = 3; l <= length; ++l) offer(best, i + l, here + RunBits, i, Runs);
        }
        if (dates && yearAt(s, n, i)) offer(best, i + 4, here + YearBits, i, Dates);
        if (dates && compactDateAt(s, n, i)) offer(best, i + 8, here + CompactDateBits, i, Dates);
        if (dates && fieldAt(s, n, i)) offer(best, i + 3, here + FieldBits, i, Dates);
        size_t word = text ? wordAt(s, n, i, capitalWords) : 0;
        for (size_t l = ShortestWord; l <= word && l <= LongestWord; ++l)
            offer(best, i + l, here + wordBits(l), i, Words);
        /* A word longer than a dictionary's longest is read as words that follow one another. */
        if (word > LongestWord)
            offer(best, i + word, here + wordBits(LongestWord) * ceil((double)word / LongestWord),
                  i, Words);
    }
    *kinds = 0;
    for (size_t at = n; at > 0; at = best[at].from) *kinds |= best[at].kind;
    return best[n].bits;
}

static const char* underEnough(int kinds) {
    static char reason[160];
    static const struct {
        int kind;
        const char* name;
    } names[] = {{Words, "words"}, {Repeats, "repeats"}, {Runs, "runs"}, {Dates, "dates"}};
    if (!kinds) return "its characters count under 128 bits";
    strcpy(reason, "it counts under 128 bits once its ");
    int left = kinds;
    for (size_t k = 0; k < sizeof names / sizeof names[0]; ++k) {
        if (!(left & names[k].kind)) continue;
        left &= ~names[k].kind;
        strcat(reason, names[k].name);
        strcat(reason, !left ? "" : (left & (left - 1)) ? ", " : " and ");
    }
    strcat(reason, " are read as a guesser reads them");
    return reason;
}

const char* netSecretWeakness(const char* secret) {
    if (strlen(secret) > NetLongestSecret) return "it is longer than the 998 bytes a client sends";
    static uint32_t s[NetLongestSecret];
    size_t n = decode((const unsigned char*)secret, s, NetLongestSecret);
    if (n < NetSecretShortest) return "it is shorter than 22 characters";
    int distinct = 0;
    for (size_t i = 0; i < n && distinct < NetSecretFewestDistinct; ++i) {
        size_t k = 0;
        while (k < i && s[k] != s[i]) ++k;
        distinct += k == i;
    }
    if (distinct < NetSecretFewestDistinct) return "it has fewer than 8 different characters";
    int kinds;
    return countBits(s, n, &kinds) < EnoughBits ? underEnough(kinds) : NULL;
}

// A single pass over the bytes with a class table for the common characters; only names,
// references and characters past ASCII take a closer look.
#include "core/export/WellFormedXml.h"

#include "core/base/XmlText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace vrt {

namespace {

// The classes are single bits in one byte, so a lookup answers several questions at once and a
// scan can gather them with a bitwise or.
enum : unsigned char {
    NameStart = 1,
    NameChar = 2,
    Space = 4,
    TextStop = 8,   // ends a run of plain text: markup, a reference, a control or non-ASCII byte
    ValueStop = 16, // the same in an attribute value, with the quotes
    Colon = 32,
    Wide = 64 // past ASCII
};

// Runs at compile time for Classes. A byte can be in several classes: ':' gets NameStart, NameChar
// and Colon, while a tab gets Space, TextStop and ValueStop. ']' stops plain text, because "]]>"
// is forbidden there, but not an attribute value.
constexpr std::array<unsigned char, 256> makeClasses() {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        unsigned char k = 0;
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        // Bytes past ASCII may start or continue a name; their characters are read as UTF-8.
        if (letter || c == '_' || c == ':' || c >= 0x80) k |= NameStart | NameChar;
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') k |= NameChar;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') k |= Space;
        if (c < 0x20 || c >= 0x80 || c == '<' || c == '&' || c == ']') k |= TextStop;
        if (c < 0x20 || c >= 0x80 || c == '<' || c == '&' || c == '"' || c == '\'') k |= ValueStop;
        if (c == ':') k |= Colon;
        if (c >= 0x80) k |= Wide;
        classes[static_cast<std::size_t>(c)] = k;
    }
    return classes;
}

constexpr std::array<unsigned char, 256> Classes = makeClasses();

inline unsigned char classOf(char c) {
    // The cast keeps bytes from 0x80 up as indexes 128 to 255; where char is signed they would
    // otherwise be negative.
    return Classes[static_cast<unsigned char>(c)];
}

// The UTF-8 character at p: its length, 0 when the bytes end inside it, -1 when it is no
// character XML may carry (a bad sequence, a surrogate, U+FFFE, U+FFFF, a control character).
int xmlCharacterAt(const char* p, const char* end, char32_t& c) {
    const auto b = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(p[i]); };
    const unsigned char first = b(0);
    int length = 0;
    // ASCII control characters pass this branch too and are sorted out by isXmlCharacter at the
    // end. First bytes 0x80 to 0xC1 match no branch: they continue a sequence or could begin
    // nothing but an overlong one.
    if (first < 0x80) {
        c = first;
        length = 1;
    } else if (first >= 0xC2 && first <= 0xDF) {
        c = first & 0x1F;
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        c = first & 0x0F;
        length = 3;
    } else if (first >= 0xF0 && first <= 0xF4) {
        c = first & 0x07;
        length = 4;
    } else {
        return -1;
    }
    // Each further byte adds six bits. For E4 B8 AD, c goes from 4 to 0x138 to 0x4E2D. A wrong
    // byte is reported before the end is reached, so 0 means that what is there so far is a
    // possible beginning and more bytes may complete it.
    for (int i = 1; i < length; ++i) {
        if (p + i >= end) return 0;
        if ((b(i) & 0xC0) != 0x80) return -1;
        c = (c << 6) | (b(i) & 0x3F);
    }
    // Overlong forms and code points past Unicode.
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF))) return -1;
    return isXmlCharacter(c) ? length : -1;
}

bool startsWith(const char* p, const char* end, std::string_view text) {
    // The length is compared first, so memcmp does not read past end.
    return static_cast<std::size_t>(end - p) >= text.size() &&
           std::memcmp(p, text.data(), text.size()) == 0;
}

// Whether what is there so far could still become `text`.
bool couldStart(const char* p, const char* end, std::string_view text) {
    // Compares as many bytes as both sides have: "<!-" could still become "<!--", "<!x" could not.
    // With no bytes at all the answer is true.
    const std::size_t n = std::min(static_cast<std::size_t>(end - p), text.size());
    return std::memcmp(p, text.data(), n) == 0;
}

// Gives nullptr rather than npos when the text is absent, which callers take as a construct that
// has not ended yet.
const char* find(const char* p, const char* end, std::string_view text) {
    const std::string_view in(p, static_cast<std::size_t>(end - p));
    const std::size_t at = in.find(text);
    return at == std::string_view::npos ? nullptr : p + at;
}

const char* skipSpace(const char* p, const char* end) {
    while (p < end && (classOf(*p) & Space)) ++p;
    return p;
}

// A name as one scan finds it: where it ends (where it starts when none starts there), its
// first colon, whether a second one follows, and whether it has bytes past ASCII.
struct NameScan {
    const char* end = nullptr;
    const char* colon = nullptr;
    bool colons = false;
    bool wide = false;
};

// If no name starts at p, the end stays at p, which callers test as an empty name. If the scan
// runs into `end`, the name may go on in the next piece, so callers on unfinished input must check
// that before they judge the name.
inline NameScan scanName(const char* p, const char* end) {
    NameScan name{p};
    if (p >= end || !(classOf(*p) & NameStart)) return name;
    unsigned char seen = 0;
    for (; p < end; ++p) {
        const unsigned char k = classOf(*p);
        if (!(k & NameChar)) break;
        if (k & Colon) {
            if (name.colon)
                name.colons = true;
            else
                name.colon = p;
        }
        // Gathers the classes of all bytes of the name, so one test after the loop tells whether
        // any was past ASCII and the slower nameIsGood is needed.
        seen |= k;
    }
    name.end = p;
    name.wide = seen & Wide;
    return name;
}

// The prefix of a qualified name; `wrong` when the name is no prefix and local part (a colon
// first or last, a second colon, a local part that cannot start a name).
inline std::string_view prefixOf(const char* start, const NameScan& name, bool& wrong) {
    // A name without a colon has an empty prefix, and `wrong` is left as the caller set it.
    if (!name.colon) return {};
    // The order matters: colon[1] is looked at only once the colon is known not to be the last
    // byte. "w:p" gives "w"; ":p", "w:", "a:b:c" and "w:1" are wrong.
    wrong = name.colon == start || name.colon + 1 == name.end || name.colons ||
            !(classOf(name.colon[1]) & NameStart);
    return std::string_view(start, static_cast<std::size_t>(name.colon - start));
}

// The characters from a to b: the bytes that do not continue a UTF-8 sequence, eight at a time.
qint64 characterCount(const char* a, const char* b) {
    // Starts from the number of bytes and takes away each continuation byte: the four bytes E4 B8
    // AD 61 hold two of them, which leaves two characters.
    qint64 count = b - a;
    for (; b - a >= 8; a += 8) {
        std::uint64_t word = 0;
        // Copied rather than read through a cast pointer, since a need not be aligned for a 64-bit
        // read. The byte order does not matter, as the marks are only summed.
        std::memcpy(&word, a, 8);
        // 10xxxxxx: the high bit set and the next one clear; the marks summed by a multiply.
        const std::uint64_t marks = (word & ~(word << 1) & 0x8080808080808080ULL) >> 7;
        // Each marked byte holds 1, and the multiply adds all eight into the top byte. The sum is
        // at most 8, so it cannot overflow that byte.
        count -= static_cast<qint64>((marks * 0x0101010101010101ULL) >> 56);
    }
    for (; a < b; ++a) count -= (static_cast<unsigned char>(*a) & 0xC0) == 0x80;
    return count;
}

QString text(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

// Moves line_ and column_ over the bytes from `from` to `to`. They must stand at `from`
// beforehand, so each stretch of bytes has to be passed exactly once and in order.
void WellFormedXml::advance(const char* from, const char* to) {
    const auto n = static_cast<std::size_t>(to - from);
    if (n == 0) return;
    // Without a line feed only the column moves, and the split into lines is skipped.
    if (!std::memchr(from, '\n', n)) {
        column_ += characterCount(from, to);
        return;
    }
    line_ += std::count(from, to, '\n');
    const char* last = to;
    while (last > from && last[-1] != '\n') --last;
    // Columns start at 1 and count characters after the last line feed: passing "ab\ncd" adds one
    // line and leaves the column at 3.
    column_ = 1 + characterCount(last, to);
}

// Records the problem at `at`, counted on from `from`. Once problem_ is set, feed and finish
// return false without reading on.
void WellFormedXml::fail(const char* from, const char* at, const QString& reason) {
    advance(from, at);
    problem_ = XmlProblem{line_, column_, reason};
}

bool WellFormedXml::declared(std::string_view prefix) {
    // Remembers the last prefix found, as neighbouring tags tend to share one. Every change to
    // bindings_ must clear prefixKnown_, or a prefix whose element has closed would still count as
    // declared.
    if (prefixKnown_ && prefix == knownPrefix_) return true;
    // The prefix "xml" is bound by the namespace standard itself and needs no declaration.
    if (prefix == "xml") return true;
    // Searched from the innermost binding outwards. Only whether the prefix is bound matters, not
    // to which namespace, so the first match is enough.
    for (auto b = bindings_.rbegin(); b != bindings_.rend(); ++b)
        if (b->prefix == prefix) {
            knownPrefix_.assign(prefix);
            prefixKnown_ = true;
            return true;
        }
    return false;
}

// Takes the next piece of the document, cut anywhere, even inside a character or a tag. What
// cannot be judged yet stays in pending_ for the next call; false means a problem has been
// recorded.
bool WellFormedXml::feed(const char* data, std::size_t size) {
    if (problem_) return false;
    if (!bomChecked_ && size > 0) {
        // A byte order mark may open the document; the declaration must come right after it.
        pending_.append(data, size);
        // One or two bytes that could open a byte order mark wait for more before anything is
        // parsed.
        if (pending_.size() < 3 &&
            couldStart(pending_.data(), pending_.data() + pending_.size(), "\xEF\xBB\xBF"))
            return true;
        // From here on the bytes live in pending_, so the piece is emptied below to keep them from
        // being read twice. The removed mark is not counted in read_, which lets the XML
        // declaration behind it still pass as the start of the document.
        bomChecked_ = true;
        if (startsWith(pending_.data(), pending_.data() + pending_.size(), "\xEF\xBB\xBF"))
            pending_.erase(0, 3);
        data = nullptr;
        size = 0;
    }
    if (pending_.empty()) {
        if (size == 0) return true;
        const char* end = data + size;
        // parse returns the first byte it did not use, or nullptr for a problem. With nothing
        // waiting, the caller's bytes are parsed where they are and only the unread tail is
        // copied.
        const char* stop = parse(data, end, false);
        if (!stop) return false;
        read_ += stop - data;
        pending_.assign(stop, end);
        return true;
    }
    // What waits is the start of one construct: the start of the new piece finishes it, and
    // the rest is read where it is rather than copied behind it.
    for (std::size_t take = std::min<std::size_t>(size, 4096);; take = size) {
        const std::size_t waiting = pending_.size();
        pending_.append(data, take);
        const char* begin = pending_.data();
        const char* stop = parse(begin, begin + pending_.size(), false);
        if (!stop) return false;
        const auto read = static_cast<std::size_t>(stop - begin);
        read_ += static_cast<qint64>(read);
        // If 10 bytes waited and 50 were read, 40 came from the new piece and reading goes on at
        // data + 40. pending_ is cleared first, so the nested call takes the direct path above and
        // does not come back to this loop.
        if (read >= waiting) {
            // Past what waited: on in the piece itself.
            pending_.clear();
            const std::size_t on = read - waiting;
            return on == size || feed(data + on, size - on);
        }
        // What was read is dropped and the added bytes are taken off again, leaving only the
        // unread part of what waited. Without this the next round, or the append below, would hold
        // the same bytes twice.
        pending_.erase(0, read);
        pending_.resize(pending_.size() - take);
        if (take == size) {
            pending_.append(data, size);
            return true;
        }
    }
}

// To be called after the last piece. It parses what still waits with `last` set, so that an
// unfinished construct becomes a problem instead of a reason to wait.
bool WellFormedXml::finish() {
    if (problem_) return false;
    // Stops waiting for the rest of a byte order mark; one or two bytes of it are now parsed as
    // ordinary content.
    bomChecked_ = true;
    const char* begin = pending_.data();
    const char* end = begin + pending_.size();
    const char* stop = parse(begin, end, true);
    if (!stop) return false;
    // With `last` set, parse either reads to the end or reports a problem, so place_ decides here:
    // the root must have been opened and closed again. An empty document ends up here with
    // BeforeRoot.
    if (stop != end || place_ != Place::AfterRoot) {
        fail(begin, end,
             place_ == Place::BeforeRoot ? QStringLiteral("没有根元素")
                                         : QStringLiteral("文档不完整，在结束之前中断"));
        return false;
    }
    return true;
}

// Reads as many whole constructs as there are and returns where the first unfinished one starts,
// or nullptr for a problem. A construct cut off by the end is read again from its first byte next
// time, so a helper must not change lasting state before it has seen the whole of it.
const char* WellFormedXml::parse(const char* begin, const char* end, bool last) {
    const char* p = begin;
    // Line and column are counted for what was read, from `begin` on.
    const char* counted = begin;
    const auto failAt = [&](const char* at, const QString& reason) -> const char* {
        fail(counted, at, reason);
        return nullptr;
    };
    while (p < end) {
        const char c = *p;
        if (c != '<') {
            if (place_ != Place::InRoot) {
                // Outside the root only blanks.
                if (classOf(c) & Space) {
                    ++p;
                    continue;
                }
                return failAt(p, QStringLiteral("根元素之外不能有文字"));
            }
            // Character data up to the next markup.
            if (!(classOf(c) & TextStop)) {
                ++p;
                while (p < end && !(classOf(*p) & TextStop)) ++p;
                continue;
            }
            if (c == '&') {
                // The longest reference accepted below is "&#x" with eight digits and ";", 12
                // bytes, so a search of 16 bytes is enough. With fewer than 16 bytes left the ";"
                // may still arrive, unless this is the last call.
                const char* semicolon = static_cast<const char*>(std::memchr(
                    p, ';', static_cast<std::size_t>(std::min<std::ptrdiff_t>(end - p, 16))));
                if (!semicolon) {
                    if (!last && end - p < 16) break;
                    return failAt(p, QStringLiteral("“&”不是实体或字符引用的开头"));
                }
                const std::string_view name(p + 1, static_cast<std::size_t>(semicolon - p - 1));
                // The five entities XML defines itself. Document type declarations are refused in
                // markupDeclaration, so no others can come into being.
                bool good = name == "lt" || name == "gt" || name == "amp" || name == "quot" ||
                            name == "apos";
                if (!good && name.size() > 1 && name[0] == '#') {
                    const bool hex = name[1] == 'x';
                    const std::string_view digits = name.substr(hex ? 2 : 1);
                    char32_t value = 0;
                    // Eight hexadecimal digits just fill 32 bits, so a value within this limit
                    // cannot wrap around to a permitted character. "&#x4E2D;" gives 0x4E2D and
                    // "&#65;" gives 65.
                    good = !digits.empty() && digits.size() <= 8;
                    for (char d : digits) {
                        int v = -1;
                        if (d >= '0' && d <= '9') v = d - '0';
                        if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
                        if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
                        good = good && v >= 0;
                        // A character that is no digit adds 0; `good` is already false by then.
                        value = value * (hex ? 16 : 10) + static_cast<char32_t>(std::max(v, 0));
                    }
                    good = good && isXmlCharacter(value);
                }
                if (!good)
                    return failAt(
                        p, QStringLiteral("未定义的实体或无效的字符引用：&%1;").arg(text(name)));
                p = semicolon + 1;
                continue;
            }
            if (c == ']') {
                // A "]" or "]]" at the end of the bytes could still become "]]>", so it waits
                // unless this is the last call.
                if (end - p < 3 && !last && couldStart(p, end, "]]>")) break;
                if (startsWith(p, end, "]]>"))
                    return failAt(p, QStringLiteral("文字中不能有“]]>”"));
                // Steps over one bracket only, so that in "]]]>" the forbidden "]]>" is still
                // found from the second bracket on.
                ++p;
                continue;
            }
            // What remains are control bytes and bytes past ASCII. Tabs and line ends come here as
            // well and pass as characters of one byte. A character cut off by the end waits; on
            // the last call it is a problem.
            char32_t ch = 0;
            const int length = xmlCharacterAt(p, end, ch);
            if (length == 0 && !last) break;
            if (length <= 0) return failAt(p, QStringLiteral("XML 不能含有的字符或无效的 UTF-8"));
            p += length;
            continue;
        }
        // Markup: what it is shows from its first two to nine bytes.
        if (end - p < 2) {
            if (last) return failAt(p, QStringLiteral("文档不完整，在结束之前中断"));
            break;
        }
        const char* next = nullptr;
        // True only for markup at the very first byte of the document, which instruction needs for
        // the XML declaration. An unfinished declaration leaves read_ at 0, so this holds again at
        // the next try.
        atStart_ = read_ == 0 && p == begin;
        if (p[1] == '/')
            next = endTag(p, end);
        else if (p[1] == '?')
            next = instruction(p, end);
        else if (p[1] == '!')
            next = markupDeclaration(p, end, last);
        else
            next = startTag(p, end);
        // Asked before `next`, because nullptr alone does not tell a problem from markup that
        // needs more bytes.
        if (problem_) {
            // The helpers name the place from the markup's start on.
            const XmlProblem at = *problem_;
            problem_.reset();
            advance(counted, p);
            problem_ = XmlProblem{at.line == 1 ? line_ : line_ + at.line - 1,
                                  at.line == 1 ? column_ + at.column - 1 : at.column, at.reason};
            return nullptr;
        }
        if (!next) {
            if (last) return failAt(p, QStringLiteral("文档不完整，在结束之前中断"));
            break;
        }
        p = next;
    }
    // The place is brought up to date once per call, for exactly the bytes returned as read. The
    // unread rest is counted when it is parsed again.
    advance(counted, p);
    return p;
}

// The helpers below name a problem by line and column from the markup's start (line 1, column
// 1 at its '<'); parse turns that into the document's place. They return nullptr both for a
// problem and when the markup runs past the bytes read so far.
namespace {

struct Spot {
    qint64 line = 1, column = 1;
};

// A plain walk over the bytes, as it runs only once a problem has been found. Continuation bytes
// do not move the column.
Spot spotIn(const char* from, const char* at) {
    Spot place;
    for (; from < at; ++from) {
        if (*from == '\n') {
            ++place.line;
            place.column = 1;
        } else if ((static_cast<unsigned char>(*from) & 0xC0) != 0x80) {
            ++place.column;
        }
    }
    return place;
}

// A value in quotes at p: the end of it past its closing quote, nullptr when the bytes end first;
// `bad` is set at a character an attribute value cannot hold.
const char* quotedValue(const char* p, const char* end, const char*& bad, std::string_view& value) {
    // The opening quote decides which one closes the value; the other kind is ordinary content.
    // `value` is set only when the closing quote is found, and `bad` stays untouched when the
    // bytes merely end.
    const char quote = *p;
    const char* start = ++p;
    while (p < end) {
        const char c = *p;
        if (!(classOf(c) & ValueStop)) {
            ++p;
            continue;
        }
        if (c == quote) {
            value = std::string_view(start, static_cast<std::size_t>(p - start));
            return p + 1;
        }
        if (c == '"' || c == '\'' || c == '\t' || c == '\n' || c == '\r') {
            ++p;
            continue;
        }
        if (c == '&') {
            // Looks as far as 16 bytes past the "&". Running out of bytes first means waiting for
            // more; getting there without a ";" makes the reference bad.
            const char* semicolon = p + 1;
            while (semicolon < end && *semicolon != ';' && semicolon - p < 16) ++semicolon;
            if (semicolon >= end) return nullptr;
            const std::string_view name(p + 1, static_cast<std::size_t>(semicolon - p - 1));
            bool good = *semicolon == ';' && (name == "lt" || name == "gt" || name == "amp" ||
                                              name == "quot" || name == "apos");
            if (!good && *semicolon == ';' && name.size() > 1 && name[0] == '#') {
                const bool hex = name[1] == 'x';
                const std::string_view digits = name.substr(hex ? 2 : 1);
                char32_t v = 0;
                good = !digits.empty() && digits.size() <= 8;
                for (char d : digits) {
                    const bool dec = d >= '0' && d <= '9';
                    const bool hx = hex && ((d >= 'a' && d <= 'f') || (d >= 'A' && d <= 'F'));
                    good = good && (dec || hx);
                    // Setting bit 0x20 turns 'A' to 'F' into small letters, so 'F' becomes 'f' and
                    // counts as 15. Other characters add 0, with `good` already false.
                    v = v * (hex ? 16 : 10) + static_cast<char32_t>(dec  ? d - '0'
                                                                    : hx ? (d | 0x20) - 'a' + 10
                                                                         : 0);
                }
                good = good && isXmlCharacter(v);
            }
            if (!good) {
                bad = p;
                return nullptr;
            }
            p = semicolon + 1;
            continue;
        }
        if (c == '<') {
            bad = p;
            return nullptr;
        }
        char32_t ch = 0;
        const int length = xmlCharacterAt(p, end, ch);
        // A character cut off by the end is no error yet: the whole tag is read again once more
        // bytes are there.
        if (length == 0) return nullptr;
        if (length < 0) {
            bad = p;
            return nullptr;
        }
        p += length;
    }
    return nullptr;
}

// Whether every character from p to end may stand in a comment, instruction or CDATA section.
const char* badCharacter(const char* p, const char* end) {
    while (p < end) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c < 0x80) {
            ++p;
            continue;
        }
        char32_t ch = 0;
        const int length = xmlCharacterAt(p, end, ch);
        // Here a cut-off character is bad too: p to end is content whose closing mark has been
        // found, so no later bytes can complete it.
        if (length <= 0) return p;
        p += length;
    }
    return nullptr;
}

// The declaration after "<?xml": version, then encoding (UTF-8 only: no other is decoded) and
// standalone when given, each as a pseudo-attribute in quotes.
bool declarationIsGood(std::string_view d) {
    // Both lambdas eat d from the front. This one also tells whether there was a blank, since one
    // must stand before each pseudo-attribute.
    const auto space = [&] {
        std::size_t n = 0;
        while (n < d.size() && (classOf(d[n]) & Space)) ++n;
        d.remove_prefix(n);
        return n > 0;
    };
    const auto pseudo = [&](std::string_view name, std::string& value) {
        if (d.substr(0, name.size()) != name) return false;
        d.remove_prefix(name.size());
        space();
        if (d.empty() || d.front() != '=') return false;
        d.remove_prefix(1);
        space();
        if (d.empty() || (d.front() != '"' && d.front() != '\'')) return false;
        // Looks for the same kind of quote that opened the value; what is left of d then starts
        // right after it.
        const std::size_t close = d.find(d.front(), 1);
        if (close == std::string_view::npos) return false;
        value.assign(d.substr(1, close - 1));
        d.remove_prefix(close + 1);
        return true;
    };
    std::string value;
    // Version takes "1." and at least one digit, so "1.0" and "1.1" pass while "1." and "2.0" do
    // not.
    if (!space() || !pseudo("version", value) || value.size() < 3 || value.substr(0, 2) != "1." ||
        value.find_first_not_of("0123456789", 2) != std::string::npos)
        return false;
    bool spaced = space();
    if (spaced && d.substr(0, 8) == "encoding") {
        if (!pseudo("encoding", value)) return false;
        // Raised to capitals before comparing, so "utf-8" is accepted as well.
        for (char& c : value) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        if (value != "UTF-8" && value != "UTF8") return false;
        // Measured anew after the encoding. When there is none, the blank behind the version
        // serves for standalone instead.
        spaced = space();
    }
    if (spaced && d.substr(0, 10) == "standalone") {
        if (!pseudo("standalone", value) || (value != "yes" && value != "no")) return false;
        space();
    }
    // Whatever is left over is refused, which also catches a missing blank, an unknown name and
    // standalone placed before encoding.
    return d.empty();
}

// Whether the characters of a name past ASCII are characters at all.
bool nameIsGood(std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i)
        if (static_cast<unsigned char>(name[i]) >= 0x80) {
            char32_t ch = 0;
            const int length = xmlCharacterAt(name.data() + i, name.data() + name.size(), ch);
            // A length of 0 is bad as well: the name is complete here, so a sequence running past
            // its end is broken off.
            if (length <= 0) return false;
            i += static_cast<std::size_t>(length) - 1;
        }
    return true;
}

} // namespace

// A tag read before in the same namespace scope is well-formed again: long tables repeat a
// handful of tags hundreds of thousands of times, and finding them again is cheaper than
// reading them.
std::size_t WellFormedXml::tagSlot(std::string_view tag) {
    // Every byte counts: tags of a table's cells differ in a width in their middle.
    std::uint64_t mixed = tag.size();
    // Eight bytes at a time are mixed in, then the up to seven left over as one number. The length
    // goes in first, so it counts too.
    std::size_t at = 0;
    for (; at + 8 <= tag.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, tag.data() + at, 8);
        mixed = (mixed ^ word) * 0x9E3779B97F4A7C15ULL;
    }
    std::uint64_t rest = 0;
    for (; at < tag.size(); ++at) rest = (rest << 8) | static_cast<unsigned char>(tag[at]);
    mixed = (mixed ^ rest) * 0xC2B2AE3D27D4EB4FULL;
    // The shift leaves the top ten bits, 0 to 1023, which are brought into the table's range. Two
    // tags may share a slot; startTag compares the bytes, so the later one merely replaces the
    // earlier.
    return static_cast<std::size_t>(mixed >> 54) % KnownTags;
}

const char* WellFormedXml::startTag(const char* p, const char* end) {
    // Only inside the root, and only tags that declare nothing, are taken from what was read.
    const char* close = nullptr;
    // Before the root, a start tag has to go through readStartTag, which moves place_ on. A tag
    // without '>' within MaxKnownTag bytes is read in full as well.
    if (place_ == Place::InRoot)
        close = static_cast<const char*>(std::memchr(
            p + 1, '>', static_cast<std::size_t>(std::min(end, p + MaxKnownTag) - (p + 1))));
    if (!close) return readStartTag(p, end);
    const std::string_view tag(p, static_cast<std::size_t>(close + 1 - p));
    KnownTag& known = knownTags_[tagSlot(tag)];
    // scope_ changes whenever a prefix is bound or released, so equal numbers mean the same
    // prefixes are in force as when the tag was checked. The same bytes could be wrong in another
    // scope.
    if (known.scope == scope_ && known.bytes == tag) {
        // A self-closing tag leaves nothing open; any other must still put its name on the stack
        // for its end tag.
        if (!known.selfClosing) {
            openElement(std::string_view(p + 1, known.nameLength));
        }
        return close + 1;
    }
    const char* next = readStartTag(p, end);
    // A tag that declared a prefix is not taken again: its declarations belong to its element.
    if (next == close + 1 && !lastDeclared_) {
        known.bytes.assign(tag);
        known.scope = scope_;
        known.selfClosing = close[-1] == '/';
        known.nameLength = lastNameLength_;
    }
    return next;
}

const char* WellFormedXml::readStartTag(const char* p, const char* end) {
    const char* const open = p;
    const auto failAt = [&](const char* at, const QString& reason) -> const char* {
        const Spot place = spotIn(open, at);
        problem_ = XmlProblem{place.line, place.column, reason};
        return nullptr;
    };
    if (place_ == Place::AfterRoot) return failAt(p, QStringLiteral("根元素之后不能再有元素"));
    const char* nameStart = p + 1;
    const NameScan elementName = scanName(nameStart, end);
    p = elementName.end;
    // Checked before the name is judged, since a name that touches the end may be longer than what
    // is here. The same goes for the other early returns below, all of which come before any
    // binding or open element is recorded.
    if (p >= end) return nullptr;
    if (p == nameStart) return failAt(nameStart, QStringLiteral("“<”之后不是元素名"));
    lastNameLength_ = static_cast<std::size_t>(p - nameStart);
    const std::string_view name(nameStart, static_cast<std::size_t>(p - nameStart));
    attributes_.clear();
    bool declares = false;
    bool selfClosing = false;
    for (;;) {
        const char* afterSpace = skipSpace(p, end);
        if (afterSpace >= end) return nullptr;
        if (*afterSpace == '>') {
            p = afterSpace + 1;
            break;
        }
        if (*afterSpace == '/') {
            if (afterSpace + 1 >= end) return nullptr;
            if (afterSpace[1] != '>') return failAt(afterSpace, QStringLiteral("“/”之后缺少“>”"));
            p = afterSpace + 2;
            selfClosing = true;
            break;
        }
        // Nothing was skipped, so the attribute touches what came before it, as in a="1"b="2".
        if (afterSpace == p) return failAt(p, QStringLiteral("属性之前缺少空格"));
        const NameScan attributeName = scanName(afterSpace, end);
        const char* attributeEnd = attributeName.end;
        if (attributeEnd >= end) return nullptr;
        if (attributeEnd == afterSpace) return failAt(afterSpace, QStringLiteral("不是属性名"));
        const std::string_view attribute(afterSpace,
                                         static_cast<std::size_t>(attributeEnd - afterSpace));
        p = skipSpace(attributeEnd, end);
        if (p >= end) return nullptr;
        if (*p != '=') return failAt(p, QStringLiteral("属性 %1 缺少“=”").arg(text(attribute)));
        p = skipSpace(p + 1, end);
        if (p >= end) return nullptr;
        if (*p != '"' && *p != '\'')
            return failAt(p, QStringLiteral("属性 %1 的值缺少引号").arg(text(attribute)));
        const char* bad = nullptr;
        std::string_view value;
        const char* after = quotedValue(p, end, bad, value);
        if (bad)
            return failAt(bad, QStringLiteral("属性 %1 的值含有不能有的字符").arg(text(attribute)));
        if (!after) return nullptr;
        // Names are compared as written, each with all earlier ones of the same tag.
        for (const Attribute& earlier : attributes_)
            if (earlier.name == attribute)
                return failAt(afterSpace, QStringLiteral("属性 %1 重复").arg(text(attribute)));
        if (attributeName.wide && !nameIsGood(attribute))
            return failAt(afterSpace, QStringLiteral("属性名含有无效的字符"));
        // Matches "xmlns" itself and "xmlns:" with a prefix, but not a name such as "xmlnsx".
        const bool declaration = attribute[0] == 'x' && attribute.substr(0, 5) == "xmlns" &&
                                 (attribute.size() == 5 || attribute[5] == ':');
        declares = declares || declaration;
        // Name, value and colon point into the bytes being parsed, so the entries hold only for
        // this tag; the list is cleared for the next.
        attributes_.push_back(
            {attribute, value, attributeName.colon, attributeName.colons, declaration});
        p = after;
    }
    if (elementName.wide && !nameIsGood(name))
        return failAt(nameStart, QStringLiteral("元素名含有无效的字符"));

    lastDeclared_ = declares;
    // The tag is whole: its namespace declarations first, then the prefixes it uses.
    const int depth = static_cast<int>(depth_) + 1;
    // Declarations go first because a prefix may be used ahead of its declaration in the same tag,
    // as in <w:p xmlns:w="u">.
    if (declares)
        for (const Attribute& a : attributes_) {
            // A plain "xmlns" binds no prefix, and names without a prefix are not looked up, so
            // there is nothing to record.
            if (!a.declaration || a.name.size() == 5) continue;
            const std::string_view prefix = a.name.substr(6);
            if (prefix.empty() || a.colons || a.value.empty() || prefix == "xmlns")
                return failAt(open, QStringLiteral("命名空间声明 %1 不合规").arg(text(a.name)));
            bindings_.push_back({std::string(prefix), depth});
            // A new number puts every remembered tag out of use, and the remembered prefix goes
            // with it.
            ++scope_;
            prefixKnown_ = false;
        }
    bool wrong = false;
    const std::string_view elementPrefix = prefixOf(nameStart, elementName, wrong);
    if (wrong) return failAt(nameStart, QStringLiteral("元素名 %1 不合规").arg(text(name)));
    if (!elementPrefix.empty() && !declared(elementPrefix))
        return failAt(nameStart,
                      QStringLiteral("命名空间前缀 %1 没有声明").arg(text(elementPrefix)));
    for (const Attribute& a : attributes_) {
        if (a.declaration || !a.colon) continue;
        // Puts the scan together again from what was stored with the attribute, so the name is not
        // read twice.
        const NameScan scan{a.name.data() + a.name.size(), a.colon, a.colons, false};
        const std::string_view prefix = prefixOf(a.name.data(), scan, wrong);
        if (wrong) return failAt(open, QStringLiteral("属性名 %1 不合规").arg(text(a.name)));
        if (!declared(prefix))
            return failAt(open, QStringLiteral("命名空间前缀 %1 没有声明").arg(text(prefix)));
    }

    if (selfClosing) {
        // A self-closing element ends here, so its own bindings go at once; they are the ones at
        // the end of the list.
        while (!bindings_.empty() && bindings_.back().depth >= depth) {
            bindings_.pop_back();
            prefixKnown_ = false;
            ++scope_;
        }
        // With nothing open, this tag was the root itself, and the document's content is over.
        place_ = depth_ == 0 ? Place::AfterRoot : Place::InRoot;
        return p;
    }
    openElement(name);
    place_ = Place::InRoot;
    return p;
}

const char* WellFormedXml::endTag(const char* p, const char* end) {
    const char* const open = p;
    const auto failAt = [&](const char* at, const QString& reason) -> const char* {
        const Spot place = spotIn(open, at);
        problem_ = XmlProblem{place.line, place.column, reason};
        return nullptr;
    };
    // Nearly always the tag that closes the element open last, written as it was opened.
    if (depth_ > 0) {
        const std::string_view expected = lastOpen();
        const std::size_t n = expected.size();
        // For "</w:p>" n is 3: the '>' must be at index 5 and reading goes on at index 6. The '>'
        // right behind the name also rules out a longer name that merely begins the same way.
        if (static_cast<std::size_t>(end - p) > n + 2 && p[n + 2] == '>' &&
            std::memcmp(p + 2, expected.data(), n) == 0)
            return closeElement(p + n + 3);
    }
    // The long way, for blanks before the '>', a name that does not match or a tag that is still
    // incomplete.
    const char* nameStart = p + 2;
    p = scanName(nameStart, end).end;
    if (p >= end) return nullptr;
    if (p == nameStart) return failAt(nameStart, QStringLiteral("“</”之后不是元素名"));
    const std::string_view name(nameStart, static_cast<std::size_t>(p - nameStart));
    p = skipSpace(p, end);
    if (p >= end) return nullptr;
    if (*p != '>') return failAt(p, QStringLiteral("结束标记缺少“>”"));
    if (depth_ == 0)
        return failAt(open, QStringLiteral("结束标记 </%1> 没有对应的开始标记").arg(text(name)));
    const std::string_view expected = lastOpen();
    if (name != expected)
        return failAt(
            open,
            QStringLiteral("开始标记 <%1> 与结束标记 </%2> 不配").arg(text(expected), text(name)));
    return closeElement(p + 1);
}

// Names stand one behind the other in a single string, with the end of each kept apart: "w:tbl"
// and "w:tr" give "w:tblw:tr" with ends 5 and 9. depth_ equals the number of ends.
void WellFormedXml::openElement(std::string_view name) {
    openNames_.append(name);
    openEnds_.push_back(openNames_.size());
    ++depth_;
}

// Needs at least one open element. The view points into openNames_, so it must not be used after
// an element is opened or closed.
std::string_view WellFormedXml::lastOpen() const {
    const std::size_t start = depth_ > 1 ? openEnds_[depth_ - 2] : 0;
    return std::string_view(openNames_).substr(start, openEnds_[depth_ - 1] - start);
}

const char* WellFormedXml::closeElement(const char* after) {
    // Lowered first, so that the lines below see the parent: its end is where the names are cut,
    // and bindings deeper than it belong to the element being closed.
    --depth_;
    openEnds_.pop_back();
    openNames_.resize(depth_ > 0 ? openEnds_[depth_ - 1] : 0);
    while (!bindings_.empty() && bindings_.back().depth > static_cast<int>(depth_)) {
        bindings_.pop_back();
        prefixKnown_ = false;
        // Counted up on release too, not back. A number therefore does not return, and tags
        // remembered inside the closed element cannot match outside it.
        ++scope_;
    }
    if (depth_ == 0) place_ = Place::AfterRoot;
    return after;
}

const char* WellFormedXml::instruction(const char* p, const char* end) {
    const char* const open = p;
    const auto failAt = [&](const char* at, const QString& reason) -> const char* {
        const Spot place = spotIn(open, at);
        problem_ = XmlProblem{place.line, place.column, reason};
        return nullptr;
    };
    // The search starts behind "<?", so the question mark in "<?>" cannot serve as the closing one
    // too.
    const char* close = find(p + 2, end, "?>");
    if (!close) return nullptr;
    const char* target = p + 2;
    // Limited to the part before "?>", so a name reaching that limit is complete, not cut off.
    const NameScan targetScan = scanName(target, close);
    const char* targetEnd = targetScan.end;
    if (targetEnd == target) return failAt(target, QStringLiteral("处理指令缺少名称"));
    const std::string_view targetName(target, static_cast<std::size_t>(targetEnd - target));
    if (targetScan.colon || (targetScan.wide && !nameIsGood(targetName)))
        return failAt(target, QStringLiteral("处理指令的名称不合规"));
    if (targetEnd < close && !(classOf(*targetEnd) & Space))
        return failAt(targetEnd, QStringLiteral("处理指令的名称之后缺少空格"));
    if (const char* bad = badCharacter(targetEnd, close))
        return failAt(bad, QStringLiteral("XML 不能含有的字符或无效的 UTF-8"));
    std::string lower(target, targetEnd);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    // The whole name is compared, so a target such as xml-stylesheet stays an ordinary instruction
    // and may stand elsewhere.
    if (lower == "xml") {
        if (!atStart_) return failAt(open, QStringLiteral("XML 声明只能在文档开头"));
        if (!declarationIsGood(
                std::string_view(targetEnd, static_cast<std::size_t>(close - targetEnd))))
            return failAt(open, QStringLiteral("XML 声明不合规（只读 UTF-8 编码的 XML 1.x）"));
    }
    return close + 2;
}

const char* WellFormedXml::markupDeclaration(const char* p, const char* end, bool last) {
    const char* const open = p;
    const auto failAt = [&](const char* at, const QString& reason) -> const char* {
        const Spot place = spotIn(open, at);
        problem_ = XmlProblem{place.line, place.column, reason};
        return nullptr;
    };
    if (startsWith(p, end, "<!--")) {
        const char* close = find(p + 4, end, "--");
        // The byte after "--" decides between the end of the comment and a problem, so it has to
        // be there first.
        if (!close || close + 2 >= end) return nullptr;
        if (close[2] != '>') return failAt(close, QStringLiteral("注释中不能有“--”"));
        if (const char* bad = badCharacter(p + 4, close))
            return failAt(bad, QStringLiteral("XML 不能含有的字符或无效的 UTF-8"));
        return close + 3;
    }
    if (startsWith(p, end, "<![CDATA[")) {
        // CDATA is character data and so belongs inside the root, while comments and instructions
        // may also stand before and after it.
        if (place_ != Place::InRoot) return failAt(open, QStringLiteral("根元素之外不能有 CDATA"));
        const char* close = find(p + 9, end, "]]>");
        if (!close) return nullptr;
        if (const char* bad = badCharacter(p + 9, close))
            return failAt(bad, QStringLiteral("XML 不能含有的字符或无效的 UTF-8"));
        return close + 3;
    }
    if (startsWith(p, end, "<!DOCTYPE"))
        return failAt(open, QStringLiteral("文档类型声明不受支持"));
    // Too few bytes to tell which of the three this is: "<!" and "<![CD" wait, "<!x" is refused at
    // once. On the last call nothing more can come, so the beginning alone is a problem.
    if (!last && (couldStart(p, end, "<!--") || couldStart(p, end, "<![CDATA[") ||
                  couldStart(p, end, "<!DOCTYPE")))
        return nullptr;
    return failAt(open, QStringLiteral("“<!”之后不是注释或 CDATA"));
}

} // namespace vrt

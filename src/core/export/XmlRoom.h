// XML bytes written straight into room made in an array once, for the rows of long tables in
// the Word document: a call for every piece took longer than the pieces themselves.
#pragma once

#include <QByteArray>
#include <QString>
#include <charconv>
#include <cstring>

namespace vrt {

// Whether a text goes into a run as it is: ASCII on one line (numbers, times, most codes).
inline bool plainAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80 || c.unicode() == '\r' || c.unicode() == '\n') return false;
    return true;
}

// Bytes written straight into room made in an array once: the cells of long tables are most of
// a document, and a call for every piece took longer than the pieces themselves.
class XmlRoomWriter {
public:
    XmlRoomWriter(QByteArray& x, qsizetype most) : x_(x) {
        const qsizetype start = x.size();
        x.resize(start + most);
        p_ = x.data() + start;
    }
    ~XmlRoomWriter() { x_.resize(p_ - x_.data()); }
    XmlRoomWriter(const XmlRoomWriter&) = delete;
    XmlRoomWriter& operator=(const XmlRoomWriter&) = delete;

    template <std::size_t N> void put(const char (&text)[N]) {
        std::memcpy(p_, text, N - 1);
        p_ += N - 1;
    }
    void put(const QByteArray& bytes) {
        std::memcpy(p_, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        p_ += bytes.size();
    }
    void put(const char* text) {
        const std::size_t n = std::strlen(text);
        std::memcpy(p_, text, n);
        p_ += n;
    }
    void number(long long value) { p_ = std::to_chars(p_, p_ + 24, value).ptr; }
    // ASCII text escaped as appendEscaped escapes it (6 bytes a character at most).
    void escapedAscii(const QString& text) {
        for (const QChar c : text) {
            const char ch = static_cast<char>(c.unicode());
            switch (ch) {
            case '<':
                put("&lt;");
                break;
            case '>':
                put("&gt;");
                break;
            case '&':
                put("&amp;");
                break;
            case '"':
                put("&quot;");
                break;
            default:
                if (static_cast<unsigned char>(ch) >= 0x20 || ch == '\t') *p_++ = ch;
            }
        }
    }

private:
    QByteArray& x_;
    char* p_ = nullptr;
};

} // namespace vrt

// A short text made in place (a number, a time of a table cell): the tables write tens of
// thousands of them into cells that keep their own buffers, where a QString each was an
// allocation and a free each.
#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>

namespace vrt {

class ShortText {
public:
    static constexpr qsizetype Capacity = 48;

    QStringView view() const {
        return long_.isNull() ? QStringView(chars_.data(), size_) : QStringView(long_);
    }
    // Room for a text of `size` characters, which the caller fills; nullptr when it does not fit
    // (then the caller gives the text whole with `assign`).
    char16_t* room(qsizetype size) {
        long_ = QString();
        if (size > Capacity) return nullptr;
        size_ = size;
        return chars_.data();
    }
    // The whole room when the text is in it (its first view().size() characters), else nullptr:
    // a short text is copied out in one fixed length, the room being larger than what it fills.
    const std::array<char16_t, Capacity>* room() const {
        return long_.isNull() ? &chars_ : nullptr;
    }
    void assign(const QString& text) {
        long_ = text; // a null text reads as the empty room
        size_ = 0;
    }
    void assignAscii(const char* text, qsizetype size) {
        if (char16_t* out = room(size))
            std::copy(text, text + size, out);
        else
            assign(QString::fromLatin1(text, size));
    }

private:
    std::array<char16_t, Capacity> chars_{};
    qsizetype size_ = 0;
    QString long_; // a text longer than the room, or one made elsewhere
};

} // namespace vrt

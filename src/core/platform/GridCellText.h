// The text of a grid cell. A short one (a number, a time: nearly every cell of a table) is held
// in the cell itself, in the room a shared QString would take, so that writing a full test's
// tens of thousands of texts allocates nothing, a cell made blank keeps its room, and a table's
// cells stay few cache lines; a longer one is a shared QString.
#pragma once

#include "core/base/ShortText.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <utility>

namespace vrt {

class CellText {
public:
    static constexpr qsizetype InlineCapacity = sizeof(QString) / sizeof(char16_t);

    CellText() : short_{} {}
    CellText(const CellText& other) : size_(other.size_) {
        if (other.isLong())
            new (&long_) QString(other.long_);
        else
            short_ = other.short_;
    }
    CellText(CellText&& other) noexcept : size_(other.size_) {
        if (other.isLong())
            new (&long_) QString(std::move(other.long_));
        else
            short_ = other.short_;
        other.clear();
    }
    CellText& operator=(const CellText& other) {
        if (this == &other) return *this;
        if (other.isLong())
            setLong(other.long_);
        else
            setShort(other.short_, other.size_);
        return *this;
    }
    CellText& operator=(CellText&& other) noexcept {
        if (this == &other) return *this;
        if (other.isLong())
            setLong(std::move(other.long_));
        else
            setShort(other.short_, other.size_);
        other.clear();
        return *this;
    }
    ~CellText() { dropLong(); }

    QStringView view() const {
        return isLong() ? QStringView(long_) : QStringView(short_.data(), size_);
    }
    QString toString() const {
        return isLong() ? long_ : size_ == 0 ? QString() : view().toString();
    }
    bool isEmpty() const { return size_ == 0; }
    void clear() {
        dropLong();
        size_ = 0;
    }
    // The text may be a part of this one.
    void assign(QStringView text) {
        if (text.size() > InlineCapacity) {
            setLong(text.toString());
            return;
        }
        if (isLong()) { // taken out before the long text it may be a part of goes
            std::array<char16_t, InlineCapacity> chars{};
            std::copy_n(text.utf16(), text.size(), chars.begin());
            return setShort(chars, text.size());
        }
        std::copy_n(text.utf16(), text.size(), short_.begin()); // a move: it may overlap
        size_ = static_cast<std::uint8_t>(text.size());
    }
    void assign(const QString& text) {
        if (text.size() > InlineCapacity)
            setLong(text);
        else
            assign(QStringView(text));
    }
    void assign(const ShortText& text) {
        const QStringView view = text.view();
        const auto* room = text.room();
        if (!room || view.size() > InlineCapacity) return assign(view);
        // The room is larger than the cell's: copied in one fixed length, without a call.
        static_assert(ShortText::Capacity >= InlineCapacity);
        std::array<char16_t, InlineCapacity> chars;
        std::copy_n(room->begin(), InlineCapacity, chars.begin());
        setShort(chars, view.size());
    }
    friend bool operator==(const CellText& a, const CellText& b) { return a.view() == b.view(); }

private:
    static constexpr std::uint8_t Long = 0xff; // size_ of a long text: long_ is the live member

    bool isLong() const { return size_ == Long; }
    void dropLong() {
        if (!isLong()) return;
        long_.~QString();
        size_ = 0;
        short_ = {};
    }
    template <typename Text> void setLong(Text&& text) {
        if (isLong()) {
            long_ = std::forward<Text>(text);
        } else {
            new (&long_) QString(std::forward<Text>(text));
            size_ = Long;
        }
    }
    void setShort(const std::array<char16_t, InlineCapacity>& chars, qsizetype size) {
        dropLong();
        short_ = chars;
        size_ = static_cast<std::uint8_t>(size);
    }

    union {
        std::array<char16_t, InlineCapacity> short_;
        QString long_;
    };
    std::uint8_t size_ = 0; // the short text's length, or Long
};

} // namespace vrt

// A table of a fixed number of rows that takes no memory while every row is blank: the staging
// rows of older files and the horizontal tables are a megabyte and more that most tests never
// write, and every new session and every undo step carried them whole.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace vrt {

// The blank row of a table: value-initialised unless the table names its own.
template <class Row> const Row& valueInitialisedRow() {
    static const Row row{};
    return row;
}

template <class Row, std::size_t Count, const Row& (*Blank)() = valueInitialisedRow<Row>>
class LazyRows {
public:
    static constexpr std::size_t size() { return Count; }

    // Reading a row of a table never written gives the blank row; writing one makes the table,
    // every row blank. A row outside the table throws std::out_of_range.
    const Row& operator[](std::size_t i) const { return at(i); }
    Row& operator[](std::size_t i) { return at(i); }
    const Row& at(std::size_t i) const {
        check(i);
        return rows_.empty() ? Blank() : rows_[i];
    }
    Row& at(std::size_t i) {
        check(i);
        make();
        return rows_[i];
    }

    // Every row, for writing them all.
    Row* begin() {
        make();
        return rows_.data();
    }
    Row* end() { return begin() + Count; }

    // The rows in order when they were written; nullptr when every row is the blank one.
    const Row* written() const { return rows_.empty() ? nullptr : rows_.data(); }
    // Every row blank again, keeping the memory of a table written before.
    void reset() {
        for (Row& row : rows_) row = Blank();
    }

    // Row by row: a table never written equals one whose rows are all blank.
    bool operator==(const LazyRows& other) const {
        if (rows_.empty() || other.rows_.empty()) {
            const LazyRows& written = rows_.empty() ? other : *this;
            for (const Row& row : written.rows_)
                if (!(row == Blank())) return false;
            return true;
        }
        return rows_ == other.rows_;
    }

private:
    static void check(std::size_t i) {
        if (i >= Count) throw std::out_of_range("row outside the table");
    }
    void make() {
        if (rows_.empty()) rows_.assign(Count, Blank());
    }

    std::vector<Row> rows_; // empty, or Count rows
};

} // namespace vrt

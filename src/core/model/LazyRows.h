// A table of a fixed number of rows that takes no memory while every row is blank: the staging
// rows of older files and the horizontal tables are a megabyte and more that most tests never
// write, and every new session and every undo step carried them whole.
#pragma once

#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vrt {

// The memory of tables let go, kept for the next table of their kind: every open makes a
// session of new tables and drops the one before, and a megabyte a table given back to the
// system and taken again cost a thousand page faults an open. A buffer kept holds no rows (its
// rows are gone with the table), so a table made from it has only the rows it is given.
template <class Row, std::size_t Count> class SpareRows {
public:
    static std::vector<Row> take() {
        Pool& p = pool();
        const std::lock_guard lock(p.mutex);
        if (p.spares.empty()) return {};
        std::vector<Row> rows = std::move(p.spares.back());
        p.spares.pop_back();
        return rows;
    }
    // Keeps the buffer when there is room for it; else (or should keeping it fail) frees it.
    static void giveBack(std::vector<Row>&& rows) noexcept {
        if (rows.capacity() < Count) return;
        try {
            rows.clear();
            Pool& p = pool();
            const std::lock_guard lock(p.mutex);
            if (p.spares.size() < Kept) p.spares.push_back(std::move(rows));
        } catch (...) {
        }
        std::vector<Row>().swap(rows);
    }

private:
    // Two a kind: the table of the test leaving and of the test coming in an open.
    static constexpr std::size_t Kept = 2;
    struct Pool {
        std::mutex mutex;
        std::vector<std::vector<Row>> spares;
    };
    // Never destroyed: a table may be let go after the statics are gone.
    static Pool& pool() {
        static Pool* p = new Pool;
        return *p;
    }
};

// The blank row of a table: value-initialised unless the table names its own.
template <class Row> const Row& valueInitialisedRow() {
    static const Row row{};
    return row;
}

template <class Row, std::size_t Count, const Row& (*Blank)() = valueInitialisedRow<Row>>
class LazyRows {
public:
    static constexpr std::size_t size() { return Count; }

    LazyRows() = default;
    LazyRows(const LazyRows& other) { *this = other; }
    LazyRows(LazyRows&& other) noexcept : rows_(std::move(other.rows_)) { other.rows_.clear(); }
    LazyRows& operator=(const LazyRows& other) {
        if (this == &other) return *this;
        if (other.rows_.empty()) {
            SpareRows<Row, Count>::giveBack(std::move(rows_));
            rows_ = {};
            return *this;
        }
        if (rows_.capacity() < Count) rows_ = SpareRows<Row, Count>::take();
        rows_.assign(other.rows_.begin(), other.rows_.end());
        return *this;
    }
    LazyRows& operator=(LazyRows&& other) noexcept {
        if (this == &other) return *this;
        SpareRows<Row, Count>::giveBack(std::move(rows_));
        rows_ = std::move(other.rows_);
        other.rows_.clear();
        return *this;
    }
    ~LazyRows() { SpareRows<Row, Count>::giveBack(std::move(rows_)); }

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

    // Every row made afresh, row i as `rowOf(i)` gives it, each written once: a reader fills a
    // whole table so. Should a row fail to be made, the table is left blank.
    template <class RowOf> void assign(RowOf&& rowOf) {
        if (rows_.capacity() < Count) rows_ = SpareRows<Row, Count>::take();
        rows_.clear();
        try {
            rows_.reserve(Count);
            for (std::size_t i = 0; i < Count; ++i) rows_.push_back(rowOf(i));
        } catch (...) {
            rows_.clear();
            throw;
        }
    }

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
        if (!rows_.empty()) return;
        if (rows_.capacity() < Count) rows_ = SpareRows<Row, Count>::take();
        rows_.assign(Count, Blank());
    }

    std::vector<Row> rows_; // empty, or Count rows
};

} // namespace vrt

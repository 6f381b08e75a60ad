// A table of a fixed number of rows that takes no memory while every row is blank: the staging
// rows of older files and the horizontal tables are a megabyte and more that most tests never
// write, and every new session and every undo step carried them whole.
#pragma once

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <span>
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
        room();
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

    // The rows are held up to the last one written; every row after it is the blank row. Reading
    // such a row gives the blank row; writing one makes the rows up to it, blank: the staging
    // rows keep the equipment of every test opened in their first hundred rows. A row outside
    // the table throws std::out_of_range. A row written stays where it is until the table is
    // assigned, moved or reset.
    const Row& operator[](std::size_t i) const { return at(i); }
    Row& operator[](std::size_t i) { return at(i); }
    const Row& at(std::size_t i) const {
        check(i);
        return i < rows_.size() ? rows_[i] : Blank();
    }
    Row& at(std::size_t i) {
        check(i);
        if (i >= rows_.size()) {
            room();
            rows_.resize(i + 1, Blank());
        }
        return rows_[i];
    }

    // Every row, for writing them all.
    Row* begin() {
        if (rows_.size() < Count) at(Count - 1);
        return rows_.data();
    }
    Row* end() { return begin() + Count; }

    // Every row made afresh, row i as `rowOf(i)` gives it, each written once: a reader fills a
    // whole table so. Should a row fail to be made, the table is left blank.
    template <class RowOf> void assign(RowOf&& rowOf) {
        // The row `rowOf` returns is made in its slot (the conversion's result initialises the
        // slot, no row in between): a copy a row was a tenth of an open.
        struct Made {
            RowOf& rowOf;
            std::size_t i;
            operator Row() const { return rowOf(i); }
        };
        rows_.clear();
        try {
            room();
            for (std::size_t i = 0; i < Count; ++i) rows_.emplace_back(Made{rowOf, i});
        } catch (...) {
            rows_.clear();
            throw;
        }
    }

    // The rows held, in order, from row 0: every row after them is the blank one.
    std::span<const Row> written() const { return rows_; }
    std::span<Row> written() { return rows_; }
    // Every row blank again, keeping the memory of a table written before.
    void reset() { rows_.clear(); }

    // Row by row: a table never written equals one whose rows are all blank.
    bool operator==(const LazyRows& other) const {
        const std::vector<Row>&shorter = rows_.size() < other.rows_.size() ? rows_ : other.rows_,
              &longer = rows_.size() < other.rows_.size() ? other.rows_ : rows_;
        const auto blank = [](const Row& row) { return row == Blank(); };
        return std::equal(shorter.begin(), shorter.end(), longer.begin()) &&
               std::all_of(longer.begin() + std::ptrdiff_t(shorter.size()), longer.end(), blank);
    }

private:
    static void check(std::size_t i) {
        if (i >= Count) throw std::out_of_range("row outside the table");
    }
    // Room for every row, so that the rows held never move as more are written.
    void room() {
        if (rows_.capacity() >= Count) return;
        std::vector<Row> spare = SpareRows<Row, Count>::take();
        spare.reserve(Count);
        spare.assign(rows_.begin(), rows_.end());
        rows_ = std::move(spare);
    }

    std::vector<Row> rows_; // rows 0 to the last one written, with room for Count
};

} // namespace vrt

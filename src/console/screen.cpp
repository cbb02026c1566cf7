/*
 * Output moves between rows through one shared step, which scrolls once the cursor is on the
 * bottom row. Wrapping is deferred: column_ may rest at 81, and only the next character or end of
 * line leaves the row. Write counts and run-on flags shift together with the cells in a scroll, so
 * a row's records stay with its text.
 */
#include "console/screen.h"

#include <algorithm>

#include "console/cp437.h"

namespace turfdash {
namespace {

// An item that does not fit on the rest of the row; kept apart so that the common case, an
// item that fits, stays a short call.
[[gnu::noinline]] void print_wrapping(Screen& screen, std::string_view text) {
    // A 16-character item at column 66 would end in column 81, so it moves whole to the next row.
    // One longer than 80 starts at the cursor and is broken by put.
    if (text.size() <= SCREEN_COLUMNS && screen.column() > 1) screen.end_line();
    for (char c : text) screen.put(static_cast<std::uint8_t>(c));
}

}  // namespace

void Screen::clear() {
    cells_.fill(Cell{' ', colour_});
    // writes_ itself runs on through a clear, so a count noted earlier can still be compared with
    // later ones.
    row_writes_.fill(0);
    row_runs_on_.fill(false);
    ++clears_;
    row_ = 1;
    column_ = 1;
}

void Screen::move_cursor(int row, int column) {
    row_ = std::clamp(row, 1, SCREEN_ROWS);
    column_ = std::clamp(column, 1, SCREEN_COLUMNS);
}

void Screen::print(std::string_view text) {
    if (text.empty()) return;
    // At the waiting column 81 even one character gives 81 here, so the direct write below cannot
    // start outside the row.
    const int last_column = column_ + static_cast<int>(text.size()) - 1;
    if (last_column <= SCREEN_COLUMNS) {
        Cell* cell = &cells_[index(row_, column_)];
        for (char c : text) *cell++ = Cell{static_cast<std::uint8_t>(c), colour_};
        column_ = last_column + 1;
        note_write(row_);
        row_runs_on_[static_cast<std::size_t>(row_ - 1)] = false;
        return;
    }
    print_wrapping(*this, text);
}

void Screen::put(std::uint8_t glyph) {
    if (column_ > SCREEN_COLUMNS) {
        const int wrapped = row_;
        next_row();
        // A scroll moves the wrapped row up by one. Wrapping on row 25 leaves row_ at 25 and marks
        // row 24 (index 23); wrapping on row 3 marks row 3 (index 2).
        row_runs_on_[static_cast<std::size_t>(row_ == wrapped ? wrapped - 2 : wrapped - 1)] = true;
    }
    cells_[index(row_, column_)] = Cell{glyph, colour_};
    note_write(row_);
    ++column_;
}

void Screen::end_line() {
    row_runs_on_[static_cast<std::size_t>(row_ - 1)] = false;
    next_row();
}

void Screen::rub_out() {
    // From the waiting column 81 this lands on column 80, the last character written.
    if (column_ > 1) {
        --column_;
    } else if (row_ > 1) {
        --row_;
        column_ = SCREEN_COLUMNS;
    } else {
        return;
    }
    cells_[index(row_, column_)] = Cell{' ', colour_};
    note_write(row_);
}

void Screen::next_row() {
    column_ = 1;
    if (row_ == SCREEN_ROWS) {
        scroll_up();
    } else {
        ++row_;
    }
}

void Screen::scroll_up() {
    // The ranges overlap, but the destination starts before the source, so a forward copy is
    // correct.
    std::copy(cells_.begin() + SCREEN_COLUMNS, cells_.end(), cells_.begin());
    std::fill(cells_.end() - SCREEN_COLUMNS, cells_.end(), Cell{' ', colour_});
    std::copy(row_writes_.begin() + 1, row_writes_.end(), row_writes_.begin());
    row_writes_.back() = 0;
    std::copy(row_runs_on_.begin() + 1, row_runs_on_.end(), row_runs_on_.begin());
    row_runs_on_.back() = false;
    ++scrolls_;
}

std::string Screen::row_bytes(int row) const {
    std::string bytes(SCREEN_COLUMNS, ' ');
    for (int c = 1; c <= SCREEN_COLUMNS; ++c) bytes[c - 1] = static_cast<char>(at(row, c).glyph);
    return bytes;
}

std::string Screen::row_text(int row) const {
    std::string bytes = row_bytes(row);
    // On a blank row the search gives npos, and npos + 1 is 0, so the whole string is erased.
    bytes.erase(bytes.find_last_not_of(' ') + 1);
    return cp437_to_utf8(bytes);
}

std::string Screen::text() const {
    std::string all;
    for (int r = 1; r <= SCREEN_ROWS; ++r) all += row_text(r) + '\n';
    return all;
}

}  // namespace turfdash

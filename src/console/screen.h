#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/colours.h"

namespace turfdash {

inline constexpr int SCREEN_ROWS = 25;
inline constexpr int SCREEN_COLUMNS = 80;

// One character cell of the text screen: a code page 437 byte and its colour (0 to 15 on black).
struct Cell {
    std::uint8_t glyph = ' ';
    std::uint8_t colour = LIGHT_GREY;
    bool operator==(const Cell&) const = default;
};

// The 80x25 colour text screen as plain data, with the printing rules of the game's console:
// an item that would run past column 80 but fits on a row starts a new row first; a longer one
// wraps at column 80; output below the last row scrolls the screen up.
//
// Rows and columns count from 1. After a character lands in column 80 the cursor waits at
// column 81 and the next character (or an end of line) takes it to the next row, so a line that
// fills the row exactly does not leave an empty row behind it, and the bottom row can be filled
// without scrolling.
class Screen {
public:
    Screen() { clear(); }

    void clear();
    void move_cursor(int row, int column);
    void set_colour(int colour) { colour_ = static_cast<std::uint8_t>(colour & 15); }
    // Prints one item of CP437 text at the cursor with the wrapping rule above.
    void print(std::string_view text);
    void end_line();
    // Puts one character at the cursor and advances, wrapping at column 80 (typed echo).
    void put(std::uint8_t glyph);
    // Steps the cursor back one cell, to the previous row's end if needed, and blanks it.
    void rub_out();

    int row() const { return row_; }
    int column() const { return column_; }
    int colour() const { return colour_; }
    const Cell& at(int row, int column) const { return cells_[index(row, column)]; }

    // Row text as CP437 bytes, 80 characters, or as UTF-8 with trailing blanks cut.
    std::string row_bytes(int row) const;
    std::string row_text(int row) const;
    // The whole screen as 25 lines of UTF-8, trailing blanks cut, each ended by '\n'.
    std::string text() const;

    // Every write to a cell (print, put, rub_out) counts one; a row remembers the count of its
    // latest write and keeps it when the screen scrolls, so a listener that notes `writes()`
    // finds the rows written since by `row_written(row)` being higher. Rows cleared or scrolled
    // in blank count as never written (0).
    std::uint64_t writes() const { return writes_; }
    std::uint64_t row_written(int row) const {
        return row_writes_[static_cast<std::size_t>(row - 1)];
    }
    // How many times the screen has scrolled up, so a row followed over time can be found again.
    std::uint64_t scrolls() const { return scrolls_; }
    // Whether the text of a row ran on into the next one, wrapped at column 80 in mid-item (the
    // row ended by an end of line, or an item moved to a new row, does not).
    bool row_runs_on(int row) const { return row_runs_on_[static_cast<std::size_t>(row - 1)]; }
    // How many times the screen has been cleared.
    std::uint64_t clears() const { return clears_; }

    bool cursor_shown = false;  // shown while the player types an answer

private:
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>((row - 1) * SCREEN_COLUMNS + (column - 1));
    }
    void next_row();
    void scroll_up();
    void note_write(int row) { row_writes_[static_cast<std::size_t>(row - 1)] = ++writes_; }

    std::array<Cell, SCREEN_ROWS * SCREEN_COLUMNS> cells_{};
    int row_ = 1;
    int column_ = 1;
    std::uint8_t colour_ = 7;
    std::array<std::uint64_t, SCREEN_ROWS> row_writes_{};
    std::uint64_t writes_ = 0;
    std::uint64_t scrolls_ = 0;
    std::uint64_t clears_ = 0;
    std::array<bool, SCREEN_ROWS> row_runs_on_{};
};

}  // namespace turfdash

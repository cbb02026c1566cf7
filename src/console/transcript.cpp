#include "console/transcript.h"

#include <algorithm>
#include <cctype>

namespace turfdash {
namespace {

std::string cut_trailing_blanks(std::string bytes) {
    bytes.erase(bytes.find_last_not_of(' ') + 1);
    return bytes;
}

// The row from its first column up to (not with) the cursor's cell.
std::string before_cursor(const Screen& screen) {
    const int end = std::min(screen.column(), SCREEN_COLUMNS + 1) - 1;
    return screen.row_bytes(screen.row()).substr(0, static_cast<std::size_t>(end));
}

// What the listener must hear to go from `heard` to `now`: the characters taken back, then the
// ones added.
HeardText change(const std::string& heard, const std::string& now, bool ends_line) {
    const auto [heard_end, now_end] =
        std::mismatch(heard.begin(), heard.end(), now.begin(), now.end());
    return {static_cast<int>(heard.end() - heard_end), std::string(now_end, now.end()), ends_line};
}

}  // namespace

bool has_words(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

int Transcript::answer_row_now(const Screen& screen) const {
    return answer_row_ - static_cast<int>(screen.scrolls() - answer_scrolls_);
}

// While an answer is typed the game writes nowhere but its row: a row beside it written since
// the last take means the answer was given and the game went on, perhaps to a new question on
// the same row.
bool Transcript::written_beside_answer(const Screen& screen, int answer_row) const {
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        if (row != answer_row && screen.row_written(row) > heard_writes_) return true;
    }
    return false;
}

// The echo of the answer since the last take; the line's end once the answer is given (or it
// has wrapped onto the next row, which is then heard as a prompt of its own).
bool Transcript::follow_answer(const Screen& screen, std::vector<HeardText>& heard) {
    const int row = answer_row_now(screen);
    const bool went_on = written_beside_answer(screen, row);
    const bool still_typing = screen.cursor_shown && screen.row() == row && !went_on;
    std::string now;
    if (still_typing) {
        now = before_cursor(screen);
    } else if (row >= 1) {
        now = cut_trailing_blanks(screen.row_bytes(row));
    }
    // Scrolled away, or written over: nothing more to hear of it.
    const bool stands = still_typing || (row >= 1 && now.starts_with(answer_heard_));
    if (!stands) now = answer_heard_;
    HeardText echo = change(answer_heard_, now, !still_typing);
    if (echo.rubbed_out > 0 || !echo.text.empty() || echo.ends_line) heard.push_back(echo);
    answer_heard_ = now;
    if (!still_typing) answer_row_ = 0;
    return stands;
}

std::vector<HeardText> Transcript::take(const Screen& screen, bool waiting_for_key) {
    std::vector<HeardText> heard;
    int answered_row = 0;
    if (answer_row_ != 0) {
        const int row = answer_row_now(screen);
        if (follow_answer(screen, heard)) answered_row = row;
    }

    bool prompt = false;
    std::uint64_t held = 0;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        const std::uint64_t written = screen.row_written(row);
        const bool unheard = written > heard_writes_ || (written != 0 && written == held_write_);
        if (!unheard || row == answered_row) continue;
        const bool cursor_here = screen.row() == row && screen.column() > 1;
        if (cursor_here && screen.cursor_shown) {
            prompt = true;  // heard last, after every line above and below it
            continue;
        }
        if (cursor_here && !waiting_for_key) {
            held = written;
            continue;
        }
        std::string line = cut_trailing_blanks(screen.row_bytes(row));
        if (has_words(line)) heard.push_back({0, std::move(line), true});
    }
    if (prompt) {
        answer_row_ = screen.row();
        answer_scrolls_ = screen.scrolls();
        answer_heard_ = before_cursor(screen);
        heard.push_back({0, answer_heard_, false});
    }
    heard_writes_ = screen.writes();
    held_write_ = held;
    return heard;
}

}  // namespace turfdash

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

// The echo of the answer since the last take; the line's end once the answer is given (or it
// has wrapped onto the next row, which is then heard as a prompt of its own). True while the
// answer's row still holds the prompt and the answer: it has been heard through them.
bool Transcript::follow_answer(const Screen& screen, std::vector<HeardText>& heard) {
    const int row = answer_row_now(screen);
    const bool same_screen = screen.clears() == answer_clears_;
    const bool still_typing = same_screen && screen.cursor_shown && screen.row() == row;
    if (still_typing) {
        const std::string now = before_cursor(screen);
        HeardText echo = change(answer_heard_, now, false);
        if (echo.rubbed_out > 0 || !echo.text.empty()) heard.push_back(std::move(echo));
        answer_heard_ = now;
        return true;
    }
    answer_row_ = 0;
    // The rest of the answer, typed since the last take, unless the row has been written over
    // since (a new screen): then only the line's end.
    const std::string now = row >= 1 ? cut_trailing_blanks(screen.row_bytes(row)) : "";
    const bool kept = row >= 1 && same_screen && now.starts_with(answer_heard_);
    heard.push_back({0, kept ? now.substr(answer_heard_.size()) : "", true});
    return kept;
}

std::vector<HeardText> Transcript::take(const Screen& screen, bool waiting_for_key) {
    std::vector<HeardText> heard;
    int answered_row = 0;
    if (answer_row_ != 0) {
        const int row = answer_row_now(screen);
        if (follow_answer(screen, heard)) answered_row = row;
    }

    bool prompt = false;
    std::string prompt_lead;
    std::vector<std::uint64_t> held;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        const std::uint64_t written = screen.row_written(row);
        const bool unheard = written > heard_writes_ ||
                             (written != 0 && std::find(held_writes_.begin(), held_writes_.end(),
                                                        written) != held_writes_.end());
        if (!unheard || row == answered_row) continue;
        // The rows of one text wrapped at column 80, down to the row it ends on.
        int last = row;
        while (last < SCREEN_ROWS && screen.row_runs_on(last) && screen.row_written(last + 1) != 0)
            ++last;
        const bool cursor_in_it = screen.row() >= row && screen.row() <= last;
        const bool cursor_here = screen.row() == last && screen.column() > 1;
        if (cursor_here && screen.cursor_shown) {
            // Heard last, after every line above and below it, with the rows it wrapped from.
            prompt = true;
            prompt_lead.clear();
            for (; row < last; ++row) prompt_lead += screen.row_bytes(row);
            continue;
        }
        if (cursor_in_it && !waiting_for_key) {
            for (int r = row; r <= last; ++r) held.push_back(screen.row_written(r));
            row = last;
            continue;
        }
        std::string line;
        for (; row <= last; ++row) line += screen.row_bytes(row);
        --row;
        line = cut_trailing_blanks(std::move(line));
        if (has_words(line)) heard.push_back({0, std::move(line), true});
    }
    if (prompt) {
        answer_row_ = screen.row();
        answer_scrolls_ = screen.scrolls();
        answer_clears_ = screen.clears();
        answer_heard_ = before_cursor(screen);
        heard.push_back({0, prompt_lead + answer_heard_, false});
    }
    heard_writes_ = screen.writes();
    held_writes_ = std::move(held);
    return heard;
}

}  // namespace turfdash

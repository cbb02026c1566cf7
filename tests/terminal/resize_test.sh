#!/bin/bash
# A terminal smaller than 80x24 holds the game with a message giving its size; once it is big
# enough again the whole screen is drawn afresh, and the game goes on where it was.
source "$(dirname "$0")/lib.sh" "$1"

resize() { tmux_ resize-window -t game -x "$1" -y "$2"; }
first_rows_are() { [[ $(screen_text | head -25) == "$1" ]]; }

start_game
wait_for_text "PRESS RETURN"
before=$(screen_text | head -25)

resize 60 20
wait_for_text "This terminal is 60x20."
screen_has "at least 80x24" || fail "the message does not ask for 80x24"
screen_has "PRESS RETURN" && fail "the game's screen is still up at 60x20"
tmux_ send-keys -t game -l "x"  # typed blind: not the game's
resize 70 30
wait_for_text "This terminal is 70x30."

resize 80 25
wait_until 5 first_rows_are "$before" || fail "the screen was not drawn again"
[[ $(pane_flag cursor_flag) == 1 && $(pane_flag cursor_y) == 18 && $(pane_flag cursor_x) == 2 ]] ||
    fail "cursor not back after '? '"

# A larger terminal shows the game's 80x25 at the top left.
resize 100 30
wait_until 5 first_rows_are "$before" || fail "the screen moved in a larger terminal"

# One row short, with the bottom row blank, it shows the top 24 rows, the cursor where it was;
# grown again, all 25.
resize 80 24
top_rows_are() { [[ $(screen_text | head -24) == "$(head -24 <<<"$before")" ]]; }
wait_until 5 top_rows_are || fail "the screen's top 24 rows are not shown at 80x24"
screen_has "This terminal is" && fail "80x24 was held as too small"
[[ $(pane_flag cursor_flag) == 1 && $(pane_flag cursor_y) == 18 && $(pane_flag cursor_x) == 2 ]] ||
    fail "cursor not after '? ' at 80x24"
resize 80 25
wait_until 5 first_rows_are "$before" || fail "the screen was not drawn whole at 80x25 again"

tmux_ send-keys -t game Enter
wait_for_text "How Many Players (1-10):"

# Stopping at the message still gives the terminal back.
resize 40 10
wait_for_text "This terminal is 40x10."
tmux_ send-keys -t game C-c
wait_for_end
[[ $(exit_status) == 130 ]] || fail "exit status $(exit_status)"
resize 80 25
check_terminal_restored
echo "PASS"

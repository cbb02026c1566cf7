#!/bin/bash
# A game started three seconds before midnight, on an eight-colour linux console: the clock going
# back to 0 in the middle of a pause of the title is reported once, in red, and the game goes on.
source "$(dirname "$0")/lib.sh" "$@"

message="Timing Error! Game continues."
GAME_DIR=$WORK
FAKE_CLOCK='@2026-12-31 23:59:57'
set_players Ann Star Comet
start_game TERM=linux

wait_for_text "$message" 10
line=$(screen_text | grep -nF -- "$message")
r=${line%%:*}
text=$(row "$r")
column=$((${#text} - ${#message} + 1))
last=$((column + ${#message} - 1))
[[ $(colours "$r" "$column" "$last") == $(repeat 4 ${#message}) ]] ||
    fail "message not in red: $(colours "$r" "$column" "$last")"

# The title goes on under it, and the message is not repeated.
only_once() { (($(count_of "$message") <= 1)); }
rules_or_repeat() { ! only_once || screen_has "PRESS RETURN"; }
wait_until 15 rules_or_repeat || fail "the title did not go on after midnight"
only_once || fail "the message came more than once"
screen_has "$message" && fail "the message is still on the rules screen"

# And so does the game.
play_start_up
asked() { snap_has "STABLE BOY: Star is at  100 % fitness." && [[ $(prompt_kind) == stable ]]; }
play_on_until 20 asked
screen_has "$message" && fail "the message came again"
press C-c
wait_for_end
check_terminal_restored
echo "PASS"

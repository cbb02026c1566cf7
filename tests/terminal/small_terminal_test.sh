#!/bin/bash
# Started in a terminal of 80x24 (the size xterm opens at from the desktop's menu), the game says
# what it needs, how to get it (one row more, or the terminal started at 80x25) and that Ctrl-C
# leaves; it starts by itself once there is room, and Ctrl-C at the message leaves as always.
source "$(dirname "$0")/lib.sh" "$1"

GAME_DIR=$WORK
# The screen as one line, so that words broken over lines are found as well.
screen_words() { screen_text | tr -s ' \n' ' '; }

PANE_ROWS=24 fresh_game
wait_for_text "This terminal is 80x24."
words=$(screen_words)
for wanted in "TurfDash needs at least 80x25" "80 columns and 25 rows" "one row taller" \
    "start the terminal at 80x25" "xterm -geometry 80x25" "starts by itself" "Ctrl-C leaves"; do
    [[ $words == *"$wanted"* ]] || fail "the message does not say '$wanted'"
done
screen_has "ZENTHROP" && fail "the credits are up in 80x24"
echo "ok: 80x24 is told the size, the fix and Ctrl-C"

tmux_ resize-window -t game -x 80 -y 25
wait_for_text "ZENTHROP SOFTWARE PRESENTS:"
echo "ok: the game starts by itself at 80x25"

PANE_ROWS=24 fresh_game
wait_for_text "Ctrl-C leaves"
press C-c
wait_for_end
[[ $(exit_status) == 130 ]] || fail "exit status $(exit_status)"
check_terminal_restored
[[ ! -s $WORK/stderr ]] || fail "the game wrote to stderr: $(cat "$WORK/stderr")"
echo "ok: Ctrl-C leaves from the message"
echo "PASS"

#!/bin/bash
# Started in a terminal too small for the game (under 80 columns or 24 rows), the game says what
# it needs, how to get it (the rows or columns it lacks, or the terminal started at 80x25) and
# that Ctrl-C leaves, laid out to the terminal's width; it starts by itself once there is room,
# and Ctrl-C at the message leaves as always. Made too small in play, it says the game carries on
# once the window fits again.
source "$(dirname "$0")/lib.sh" "$1"

GAME_DIR=$WORK
# The screen as one line, so that words broken over lines are found as well.
screen_words() { screen_text | tr -s ' \n' ' '; }
resize() { tmux_ resize-window -t game -x "$1" -y "$2"; }
# No row of the message is wider than the terminal: nothing was cut or wrapped by the terminal.
rows_fit() {
    local width=$1 line
    while IFS= read -r line; do
        ((${#line} <= width)) || fail "a row of the message is wider than $width: '$line'"
    done < <(screen_text)
}

for size in 79x24:"one column wider" 60x20:"20 columns wider and 4 rows taller" 80x23:"one row taller"; do
    columns=${size%%x*}
    rows=${size#*x}
    rows=${rows%%:*}
    growth=${size#*:}
    PANE_COLUMNS=$columns PANE_ROWS=$rows fresh_game
    wait_for_text "This terminal is ${columns}x$rows."
    words=$(screen_words)
    for wanted in "TurfDash needs at least 80x24" "80 columns and 24 rows" "$growth" \
        "start the terminal at 80x25" "xterm -geometry 80x25" "starts by itself" "Ctrl-C leaves"; do
        [[ $words == *"$wanted"* ]] || fail "the message at ${columns}x$rows does not say '$wanted'"
    done
    rows_fit "$columns"
    # Laid out to the width it has, not to the narrowest terminal's.
    screen_has "TurfDash needs at least 80x24: 80 columns and 24 rows." ||
        fail "the message at ${columns}x$rows breaks a line that fits"
    screen_has "ZENTHROP" && fail "the credits are up in ${columns}x$rows"
    echo "ok: ${columns}x$rows is told the size, the fix and Ctrl-C"
done

# Grown to 80x24 the game starts, its credits' two parts a beat apart.
resize 80 24
wait_until 15 row_is 1 "   ZENTHROP SOFTWARE PRESENTS:" || fail "the game did not start at 80x24"
wait_until 5 row_is 1 "   ZENTHROP SOFTWARE PRESENTS: (in association with KELVARIN Software)" ||
    fail "no second part of the credits"
echo "ok: the game starts by itself at 80x24"

# Too small in play: the game only waits.
wait_for_text "PRESS RETURN" 30
resize 79 24
wait_for_text "This terminal is 79x24."
words=$(screen_words)
[[ $words == *"The game carries on by itself when the window fits"* ]] ||
    fail "the message in play does not say the game carries on"
[[ $words == *"starts"* ]] && fail "the message in play says the game starts"
rows_fit 79
resize 80 24
wait_for_text "PRESS RETURN"
echo "ok: in play the message says the game carries on, and it does"

PANE_ROWS=23 fresh_game
wait_for_text "Ctrl-C leaves"
press C-c
wait_for_end
[[ $(exit_status) == 130 ]] || fail "exit status $(exit_status)"
check_terminal_restored
[[ ! -s $WORK/stderr ]] || fail "the game wrote to stderr: $(cat "$WORK/stderr")"
echo "ok: Ctrl-C leaves from the message"
echo "PASS"

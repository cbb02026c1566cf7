#!/bin/bash
# On a terminal with eight colours and no UTF-8 the game still shows all sixteen colours (the
# bright ones in bold) and draws the code page's glyphs as plain ASCII look-alikes.
source "$(dirname "$0")/lib.sh" "$1"

repeat() { local text=$1 times=$2 out=""; for ((; times > 0; times--)); do out+=$text; done; echo "$out"; }
stars=$(printf '*%.0s' {1..16})

start_game TERM=screen LANG=C LC_ALL=C
wait_until 5 row_is 1 "   ZENTHROP SOFTWARE PRESENTS:" || fail "credits"
[[ $(colours 1 4 30) == $(repeat 8 27) ]] || fail "dark grey credits: $(colours 1 4 30)"
wait_until 5 row_is 4 "  $stars   TURFDASH   $stars" || fail "title line"
title_colours_are() { [[ $(colours 4 3 48) == "$1" ]]; }
wait_until 5 title_colours_are "$(repeat e9 8)$(repeat c 14)$(repeat e9 8)" ||
    fail "title colours: $(colours 4 3 48)"

# The horse (code page byte 0xD6) as an ASCII look-alike.
wait_until 10 row_is 6 "$(printf '%33s' '')h" || fail "horse glyph: '$(row 6)'"
[[ $(colours 6 34 34) == e ]] || fail "horse colour"

wait_for_text "PRESS RETURN"
[[ $(colours 2 13 41) == $(repeat 9 29) ]] || fail "banner underline: $(colours 2 13 41)"
[[ $(colours 6 1 10) == $(repeat 6 10) ]] || fail "rules colour: $(colours 6 1 10)"

# Typed text beyond ASCII is refused.
tmux_ send-keys -t game -l "ab£c"
wait_until 5 row_is 19 "? abc" || fail "typing: '$(row 19)'"
tmux_ send-keys -t game C-c
wait_for_end
check_terminal_restored
echo "PASS"

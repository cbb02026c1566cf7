#!/bin/bash
# A two-player setup: each player's heading and three name prompts, typed names as they echo
# (UTF-8 mapped to the code page, control and cursor keys dropped, Esc clearing), and the
# terminal given back as it was when the game has nothing more to do.
source "$(dirname "$0")/lib.sh" "$1"

type_text() { tmux_ send-keys -t game -l -- "$1"; }
press() { tmux_ send-keys -t game "$@"; }

start_game
wait_for_text "PRESS RETURN"
press Enter
wait_for_text "How Many Players (1-10):"
type_text 2
press Enter

heading_one="Player  1  of  2 "
wait_until 5 row_is 7 "${heading_one% }" || fail "heading of player 1 on row 7"
[[ $(full_row 7 | cut -c1-17) == "$heading_one" ]] || fail "heading of player 1"
[[ -z $(row 6) && -z $(row 8) ]] || fail "heading not between empty lines"
[[ $(colours 7 1 16) == cccccccccccccccc ]] || fail "heading not light red"
wait_until 5 row_is 9 "Enter your own name:" || fail "own-name prompt on row 9"

# Esc clears what was typed; Tab, Ctrl-A and a cursor key type nothing.
type_text "Wrong"
press Escape
type_text "Ann"
press Tab C-a Left
type_text "e"
press Enter
wait_until 5 row_is 10 "Enter your first horse's name:" || fail "first-horse prompt on row 10"
[[ $(row 9) == "Enter your own name:Anne" ]] || fail "owner's name echoed as '$(row 9)'"

# Typed UTF-8 lands as code page 437; a character the code page lacks is refused.
type_text "Café €£"
wait_until 5 row_is 10 "Enter your first horse's name:Café £" || fail "horse name echoed as '$(row 10)'"
press BSpace
type_text "!"
press Enter
wait_until 5 row_is 11 "Enter your second horse's name:" || fail "second-horse prompt on row 11"
[[ $(row 10) == "Enter your first horse's name:Café !" ]] || fail "Backspace: '$(row 10)'"
type_text "Dobbin"
press Enter

wait_until 5 row_is 14 "Player  2  of  2" || fail "heading of player 2 on row 14"
[[ -z $(row 12) && -z $(row 13) && -z $(row 15) ]] || fail "player 2 heading spacing"
wait_until 5 row_is 16 "Enter your own name:" || fail "player 2 own-name prompt"
type_text "Bob"
press Enter
wait_until 5 row_is 17 "Enter your first horse's name:" || fail "player 2 first horse prompt"
press Enter
wait_until 5 row_is 18 "Enter your second horse's name:" || fail "player 2 second horse prompt"
type_text "Nag"
press Enter

# After the last horse name the season begins with the first meeting's entries.
wait_for_text "Year Number  1   Race Number  1"
wait_for_text "STABLE BOY: Café ! is at  100 % fitness."
wait_for_text "Anne, should he run in the 3.00 Ascot?"
press C-c
wait_for_end
[[ $(exit_status) == 130 ]] || fail "exit status $(exit_status)"
[[ ! -s $WORK/stderr ]] || fail "the game wrote to stderr: $(cat "$WORK/stderr")"
check_terminal_restored
echo "PASS"

#!/bin/bash
# Plain mode on a terminal: started by itself on a terminal of type dumb, and with --plain on any
# other. The game writes its lines one after another, the answer echoed once by the game (the
# terminal's own echo is off) and rubbed out as a terminal does; it never hides the cursor nor
# takes the alternate screen, and leaves the terminal as it found it.
source "$(dirname "$0")/lib.sh" "$1"

line_count() { screen_text | grep -cxF -- "$1"; }
last_line_is() { snapshot && [[ ${SNAP_LINES[SNAP_LAST]} == "$1" ]]; }

start_game TERM=dumb
wait_for_text "PRESS RETURN" 20
screen_has "   ZENTHROP SOFTWARE PRESENTS: (in association with KELVARIN Software)" ||
    fail "the credits are not one line"
! screen_text | grep -qxE '[ *]+' || fail "a row of asterisks was written"
[[ $(pane_flag alternate_on) == 0 ]] || fail "the alternate screen was taken"
[[ $(pane_flag cursor_flag) == 1 ]] || fail "the cursor was hidden"
wait_until 5 last_line_is "?" || fail "no rules prompt"
press Enter
wait_for_text "How Many Players (1-10):"
type_text 1
press Enter
wait_for_text "Enter your own name:"
type_text Ann
press Enter
wait_for_text "Enter your first horse's name:"
type_text Stax
press BSpace
type_text r
press Enter
wait_until 5 screen_has "Enter your second horse's name:" || fail "no second horse's prompt"
[[ $(line_count "How Many Players (1-10):1") == 1 ]] || fail "the player count echoed wrongly"
[[ $(line_count "Enter your own name:Ann") == 1 ]] || fail "the name echoed wrongly"
[[ $(line_count "Enter your first horse's name:Star") == 1 ]] || fail "the rub-out went wrong"
# The prompt is the last thing written, the cursor after it where the answer goes.
snapshot
[[ ${SNAP_LINES[SNAP_LAST]} == "Enter your second horse's name:" ]] ||
    fail "the prompt is not last: '${SNAP_LINES[SNAP_LAST]}'"
((SNAP_ROW == SNAP_LAST + 1 && SNAP_COL == 32)) || fail "cursor at $SNAP_ROW,$SNAP_COL"
press C-c
wait_for_end
[[ $(exit_status) == 130 ]] || fail "Ctrl-C ended the game with status $(exit_status)"
check_terminal_restored

# --plain on a terminal that could show the full screen, of another size than 80x25.
GAME_ARGS=--plain PANE_COLUMNS=60 PANE_ROWS=10 fresh_game TERM=xterm-256color
wait_for_text "PRESS RETURN" 20
[[ $(pane_flag alternate_on) == 0 ]] || fail "the alternate screen was taken with --plain"
! screen_has "more room" || fail "asked for a bigger terminal"
press Enter
wait_for_text "How Many Players (1-10):"
tmux_ kill-session -t game

# Redirected, a terminal of type dumb is refused as any terminal is, pointing to --plain; with
# --plain the game writes to the pipe.
TERM=dumb "$BINARY" </dev/null >"$WORK/out" 2>"$WORK/err"
[[ $? == 1 && ! -s $WORK/out ]] || fail "redirected on a dumb terminal: $(cat "$WORK/err")"
grep -q -- "--plain" "$WORK/err" || fail "the refusal does not point to --plain: $(cat "$WORK/err")"
TERM=dumb "$BINARY" --plain </dev/null >"$WORK/out" 2>"$WORK/err"
[[ $? == 1 ]] || fail "--plain with no input: status not 1"
grep -q "ZENTHROP SOFTWARE PRESENTS" "$WORK/out" || fail "--plain through a pipe wrote: $(head -3 "$WORK/out")"
echo "PASS"

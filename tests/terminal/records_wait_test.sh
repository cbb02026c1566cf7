#!/bin/bash
# The end of a game while another game holds the records (its lock on the folder): the screen
# says that another game is saving and that this one waits, and Ctrl-C, or a hang-up, ends the
# wait at once, the terminal given back and the records untouched; the saved game stays, so the
# game carried on once the other has saved keeps its results. A game at its closing screen holds
# the saved game no longer: a game started then is no second game.
source "$(dirname "$0")/lib.sh" "$@"

GAME_DIR=$WORK/records
mkdir -p "$GAME_DIR"
place_records "$GAME_DIR"
SAVED=$GAME_DIR/HOOFBEAT.SAV
set_players Ann Star Comet
speed_up_clock x20 || { echo "SKIP: libfaketime is not installed"; exit 77; }
# The game's patience (10 s) runs on the real clock, not the faked one.
REAL_PATIENCE=FAKETIME_DONT_FAKE_MONOTONIC=1
WAIT_LINE="Another game is saving its records: waiting for it..."

# Another game saving meanwhile, for as long as the test needs it to: the lock is the sleep's
# own, and goes with it.
(exec 9<"$GAME_DIR" && flock -x 9 && exec sleep 600) >/dev/null 2>&1 &
HOLDER=$!
trap 'kill $HOLDER 2>/dev/null; cleanup' EXIT

waiting() { snap_has "$WAIT_LINE"; }
check_waiting_line() {
    local at
    at=$(screen_text | grep -nxF -- "$WAIT_LINE" | cut -d: -f1)
    [[ -n $at ]] || fail "the waiting line is not a line of its own"
    [[ $(colours "$at" 1 ${#WAIT_LINE}) == $(repeat 7 ${#WAIT_LINE}) ]] ||
        fail "the waiting line is not light grey: $(colours "$at" 1 ${#WAIT_LINE})"
    screen_has "not saved in" && fail "the game gave up waiting"
    # Carried on from its results, the game goes straight to saving them.
    [[ ${1:-} == carried_on ]] || screen_has "TAVIN CRANDEL: Here's the prize money results:" ||
        fail "not at the end of the game"
}
# Ends the waiting game by `how`; it must end at once with `status`, well within the 10 s the
# game would wait, leaving the records and the saved game as they were.
stop_while_waiting() {
    local how=$1 status=$2
    cp "$SAVED" "$WORK/saved.before"
    case $how in
        C-c) press C-c ;;
        HUP) kill -HUP "$(game_pid)" ;;
    esac
    wait_for_end 5
    [[ $(exit_status) == "$status" ]] || fail "stopped by $how: exit status $(exit_status)"
    check_terminal_restored
    check_records_unchanged "$GAME_DIR"
    cmp -s "$SAVED" "$WORK/saved.before" || fail "stopped by $how: the saved game changed"
}
carry_on_at_the_end() {
    CARRY_ON=1 fresh_game "$REAL_PATIENCE"
    # Stopped with its results not yet in the records: they are offered, and Return saves them.
    wait_until 20 eval '[[ $(row 1) == "OSK: Welcome back! Your game is over, but its results are not in the records." ]]' ||
        fail "not offered the game at its end"
    press Enter
    ANSWERED=()
    ANSWERED_STATE=""
}

fresh_game "$REAL_PATIENCE"
play_start_up
play_on_until 280 waiting
check_waiting_line
echo "ok: the screen says that the game waits for another one's save"
stop_while_waiting C-c 130
echo "ok: Ctrl-C ends the wait at once"

carry_on_at_the_end
play_on_until 60 waiting
check_waiting_line carried_on
stop_while_waiting HUP 129
echo "ok: a hang-up ends the wait at once"

kill $HOLDER
wait $HOLDER 2>/dev/null
carry_on_at_the_end
finish_prompt() { [[ $(prompt_kind) == finish ]]; }
play_on_until 60 finish_prompt
[[ ! -e $SAVED ]] || fail "the saved game outlived its game"
[[ $(grep -c '^Ann' "$GAME_DIR/HOOFBEAT.txt") == 1 ]] || fail "Ann is not in the hall of fame once"

# At the closing screen the game is done with its saved game: a game started now keeps its own.
tmux_ new-session -d -s next -x 80 -y 25 "cd '$GAME_DIR' && exec '$BINARY' 2>/dev/null"
next_row() { tmux_ capture-pane -p -t next | sed -n 1p; }
wait_until 10 eval '[[ $(next_row) == *"ZENTHROP SOFTWARE PRESENTS:"* ]]' ||
    fail "a game started beside the closing screen begins: '$(next_row)'"
tmux_ kill-session -t next
echo "ok: a game at its closing screen no longer holds the saved game"

type_text bye
press Enter
wait_for_end
[[ $(exit_status) == 0 ]] || fail "the carried-on game ended with status $(exit_status)"
[[ $(ls -A "$GAME_DIR") == $'HOOFBEAT.ROL\nHOOFBEAT.txt' ]] || fail "left in the folder: $(ls -A "$GAME_DIR" | tr '\n' ' ')"
echo "ok: carried on once the other game had saved, the results are kept"
echo "PASS"

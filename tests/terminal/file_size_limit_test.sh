#!/bin/bash
# A game under a file size limit too small for its saved game (ulimit -f 2): the first save point
# fails and says so once, in plain words, the game plays on past it, and Ctrl-C then leaves the
# terminal as it was and no temporary file behind (the game is not killed by SIGXFSZ).
source "$(dirname "$0")/lib.sh" "$@"

GAME_DIR=$WORK/records
mkdir -p "$GAME_DIR"
place_records "$GAME_DIR"
set_players Ann Star Comet
speed_up_clock x20 || { echo "SKIP: libfaketime is not installed"; exit 77; }

FAILURE="Game not saved in HOOFBEAT.SAV: the system allows no file that large."
TOLD=0
ON_SCREEN=0
# Counts the times the failure comes on screen.
note_failure() {
    if snap_has "$FAILURE"; then
        ((ON_SCREEN)) || TOLD=$((TOLD + 1))
        ON_SCREEN=1
    else
        ON_SCREEN=0
    fi
}
asked_about_star() { snap_has "STABLE BOY: Star is at" && [[ $(prompt_kind) == stable ]]; }
at_meeting() {
    note_failure
    snap_has "Year Number  $1   Race Number  $2" && asked_about_star
}

GAME_LIMITS="ulimit -f 2" fresh_game
play_start_up
play_on_until 120 at_meeting 1 1
((TOLD == 1)) || fail "the failed save was told $TOLD times before the first race"
echo "ok: the first save point's failure told in plain words"
play_on_until 120 at_meeting 1 3
((TOLD == 1)) || fail "the failed save was told $TOLD times by the third race"
echo "ok: the game plays on past its save points, and the failure is told once"

press C-c
wait_for_end
[[ $(exit_status) == 130 ]] || fail "exit status $(exit_status)"
check_terminal_restored
check_records_unchanged "$GAME_DIR"
[[ ! -e $GAME_DIR/HOOFBEAT.SAV ]] || fail "a saved game was left though none could be written"
echo "ok: the terminal given back and nothing left behind"
echo "PASS"

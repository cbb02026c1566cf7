#!/bin/bash
# The terminal closing in the middle of a race: the game takes the hangup its shell passes on and
# ends with its status (or with status 1 when it finds its input gone first: both come at once),
# or, with the hangup ignored as under nohup, finds its input closed and ends with status 1.
# Either way it ends within a moment, leaves no process behind and no file beside its untouched
# record files.
source "$(dirname "$0")/lib.sh" "$@"
shopt -s extglob

GAME_DIR=$WORK/records
mkdir -p "$GAME_DIR"
place_records "$GAME_DIR"
set_players Ann Star Comet Bob Dash Flash
FAKE_CLOCK='+0 x3'

# $1: the wrapper's way with the hangup; $2: the exit statuses expected (a pattern).
check_hangup() {
    local hangup=$1 expected=$2 what=$3 pid
    ON_HANGUP=$hangup fresh_game
    play_start_up
    play_on_until 60 track_running
    pid=$(game_pid)
    [[ -n $pid ]] || fail "$what: no game process"
    tmux_ kill-server
    wait_until 3 game_ended || fail "$what: the game did not end within 3 s"
    [[ $(exit_status) == @($expected) ]] || fail "$what: exit status $(exit_status)"
    ! kill -0 "$pid" 2>/dev/null || fail "$what: the game is still running"
    [[ ! -s $WORK/stderr ]] || fail "$what: the game wrote to stderr: $(cat "$WORK/stderr")"
    check_records_unchanged "$GAME_DIR"
    echo "ok: $what (status $(exit_status))"
}

check_hangup forward "129|1" "the terminal closed during a race"
check_hangup ignore 1 "the input closed during a race, hangups ignored"
echo "PASS"

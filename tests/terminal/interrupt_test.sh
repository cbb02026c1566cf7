#!/bin/bash
# Stopping a game in the middle: Ctrl-C at a key wait after a race, Ctrl-C while the horses run,
# SIGTERM while the result is read out and Ctrl-C while the national's tune plays. Each time the
# game ends at once with the signal's status, the terminal is as it was, and the record files
# beside the game (written only at the end of a game) are untouched.
source "$(dirname "$0")/lib.sh" "$@"

GAME_DIR=$WORK/records
mkdir -p "$GAME_DIR"
place_records "$GAME_DIR"
set_players Ann Star Comet Bob Dash Flash

# $1: the exit status expected.
check_stopped() {
    local expected=$1 what=$2
    wait_until 3 game_ended || fail "$what: the game did not end within 3 s"
    [[ $(exit_status) == "$expected" ]] || fail "$what: exit status $(exit_status)"
    check_terminal_restored
    [[ ! -s $WORK/stderr ]] || fail "$what: the game wrote to stderr: $(cat "$WORK/stderr")"
    check_records_unchanged "$GAME_DIR"
    echo "ok: $what"
}

result_read_out() { snap_has "OSK:What a fabbydoozle race!!" && ! snap_has "OSK: Thank you Taviny Boy."; }
after_result() { snap_has "OSK: Thank you Taviny Boy." && [[ $(prompt_kind) == space ]]; }

# Ctrl-C at the PRESS SPACE under the first result.
FAKE_CLOCK='+0 x20'
fresh_game
play_start_up
play_on_until 60 after_result
press C-c
check_stopped 130 "Ctrl-C at the key wait after a race"

# Ctrl-C while the horses run (the clock three times as fast: a race lasts about a second).
FAKE_CLOCK='+0 x3'
fresh_game
play_start_up
play_on_until 60 track_running
press C-c
check_stopped 130 "Ctrl-C during a race"

# SIGTERM while the result is read out, in a pause between its lines.
fresh_game
play_start_up
play_on_until 60 result_read_out
kill -TERM "$(game_pid)"
check_stopped 143 "SIGTERM during the result"

# Ctrl-C during the national's tune, heard through SDL's disk driver. The game finder chooses
# answers for which the first year's national plays it.
FAKE_CLOCK='@2031-03-03 10:00:00 x10'
tune=$WORK/tune.raw
fresh_game SDL_AUDIODRIVER=disk "SDL_DISKAUDIOFILE=$tune"
play_start_up
play_on_until 30 card_up
find_answers song 10:00:00
play_on_until 120 snap_has " even as we listen to this dreadful song!!!"
size_of() { stat -c %s "$tune" 2>/dev/null || echo 0; }
playing() {
    local before
    before=$(size_of)
    sleep 0.05
    (($(size_of) > before && before > 0))
}
wait_until 10 playing || fail "the tune was not heard"
press C-c
check_stopped 130 "Ctrl-C during the tune"
stopped_at=$(size_of)
sleep 0.3
(($(size_of) == stopped_at)) || fail "the tune played on after the game ended"
echo "PASS"

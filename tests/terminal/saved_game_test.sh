#!/bin/bash
# A game stopped in the middle of the season, by kill -9, by a hangup and by Ctrl-C, and started
# again in the same folder each time: it first asks whether to carry on at the race where it
# stopped, Return carries on with the fitness the save point held, and the game plays to its end
# with both records saved and no saved game left. A second game started while one plays is not
# offered the saved game and leaves it alone.
source "$(dirname "$0")/lib.sh" "$@"

GAME_DIR=$WORK/records
mkdir -p "$GAME_DIR"
SAVED=$GAME_DIR/HOOFBEAT.SAV
set_players Ann Star Comet
FAKE_CLOCK='+0 x20'

saved_at() { [[ -f $SAVED && $(sed -n 2p "$SAVED") == "point meeting $1 $2" ]]; }
asked_about_star() { snap_has "STABLE BOY: Star is at" && [[ $(prompt_kind) == stable ]]; }
# The meeting of year $1, race $2 saved and its first question on screen.
at_meeting() { saved_at "$1" "$2" && asked_about_star; }
# Star's fitness as the saved game holds it.
saved_fitness() { awk '$1 == "horse" && $2 == 1 { print $4 }' "$SAVED"; }

# $1: how the game is stopped; $2: its exit status; $3, $4: the year and race it stopped at.
stop_and_carry_on() {
    local how=$1 status=$2 year=$3 race=$4 where=$5
    cp "$SAVED" "$WORK/saved.before"
    case $how in
        KILL | HUP) kill -"$how" "$(game_pid)" ;;
        C-c) press C-c ;;
    esac
    wait_for_end
    [[ $(exit_status) == "$status" ]] || fail "stopped by $how: exit status $(exit_status)"
    cmp -s "$SAVED" "$WORK/saved.before" || fail "stopped by $how: the saved game changed"

    CARRY_ON=1 fresh_game
    wait_until 20 row_is 1 "OSK: Welcome back! Your game stopped at $where of year $year." ||
        fail "after $how: not offered the game at $where"
    [[ $(colours 1 1 4) == aaaa ]] || fail "the offer is not in OSK's colour: $(colours 1 1 4)"
    row_is 3 "Carry on: Just press [ENTER]. New game: Type N and press [ENTER]:" || fail "no answer prompt"
    press Enter
    ANSWERED=()  # the space typed ahead went with the stopped game
    play_on_until 30 asked_about_star
    snap_has "Year Number  $year   Race Number  $race" || fail "after $how: not carried on at race $race of year $year"
    snap_has "STABLE BOY: Star is at $(printf ' %s ' "$(saved_fitness)")% fitness." ||
        fail "after $how: Star's fitness is not the saved $(saved_fitness)"
    echo "ok: stopped by $how and carried on at $where of year $year"
}

fresh_game
play_start_up
play_on_until 120 at_meeting 1 2
stop_and_carry_on KILL 137 1 2 "the 2.30 Newmarket"

play_on_until 120 at_meeting 1 4
stop_and_carry_on HUP 129 1 4 "the 3.30 Taunton"

play_on_until 120 at_meeting 2 1
stop_and_carry_on C-c 130 2 1 "the 3.00 Ascot"

# A second game in the same folder meanwhile: told, on a screen of its own, that it is not saved;
# then its credits at the top as always; and it writes nothing.
cp "$SAVED" "$WORK/saved.before"
tmux_ new-session -d -s second -x 80 -y 25 "cd '$GAME_DIR' && exec '$BINARY' 2>/dev/null"
second_screen() { tmux_ capture-pane -p -t second; }
wait_until 10 eval 'second_screen | grep -qx "Another game is being played here: this one is not saved."' ||
    fail "the second game did not say it is not saved: $(second_screen)"
second_screen | grep -qx "PRESS RETURN" || fail "the second game's note waits for no Return"
tmux_ send-keys -t second Enter
wait_until 10 eval '[[ $(second_screen | sed -n 1p) == *"ZENTHROP SOFTWARE PRESENTS"* ]]' ||
    fail "the second game's credits are not at the top: $(second_screen)"
tmux_ kill-session -t second
cmp -s "$SAVED" "$WORK/saved.before" || fail "the second game touched the saved game"
echo "ok: a second game leaves the first one's saved game alone"

finish_prompt() { [[ $(prompt_kind) == finish ]]; }
play_on_until 240 finish_prompt
[[ ! -e $SAVED ]] || fail "the saved game outlived its game"
[[ -s $GAME_DIR/HOOFBEAT.txt && -s $GAME_DIR/HOOFBEAT.ROL ]] || fail "the records were not saved"
grep -q '^Ann' "$GAME_DIR/HOOFBEAT.txt" || fail "Ann is not in the hall of fame"
type_text bye
press Enter
wait_for_end
[[ $(exit_status) == 0 ]] || fail "the carried-on game ended with status $(exit_status)"
[[ $(ls -A "$GAME_DIR") == $'HOOFBEAT.ROL\nHOOFBEAT.txt' ]] || fail "left in the folder: $(ls -A "$GAME_DIR" | tr '\n' ' ')"
echo "PASS"

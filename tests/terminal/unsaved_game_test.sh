#!/bin/bash
# A second game started while the first plays keeps no saved game, and holds nothing either: once
# the first game is killed, a third game started while the second still plays is offered the
# first one's saved game.
source "$(dirname "$0")/lib.sh" "$@"

GAME_DIR=$WORK/records
mkdir -p "$GAME_DIR"
SAVED=$GAME_DIR/HOOFBEAT.SAV
set_players Ann Star Comet
speed_up_clock x20 || { echo "SKIP: libfaketime is not installed"; exit 77; }

asked_about_star() { snap_has "STABLE BOY: Star is at" && [[ $(prompt_kind) == stable ]]; }
fresh_game
play_start_up
play_on_until 120 asked_about_star
[[ $(sed -n 2p "$SAVED") == "point meeting 1 1" ]] || fail "the first game was not saved"

first_row_of() { tmux_ capture-pane -p -t "$1" | sed -n 1p; }
tmux_ new-session -d -s second -x 80 -y 25 "cd '$GAME_DIR' && exec '$BINARY' 2>/dev/null"
wait_until 10 eval 'tmux_ capture-pane -p -t second | grep -qx "Another game is being played here: this one is not saved."' ||
    fail "the second game did not say it is not saved: $(tmux_ capture-pane -p -t second)"
tmux_ send-keys -t second Enter

kill -KILL "$(game_pid)"
wait_for_end
tmux_ new-session -d -s third -x 80 -y 25 "cd '$GAME_DIR' && exec '$BINARY' 2>/dev/null"
wait_until 10 eval '[[ $(first_row_of third) == "OSK: Welcome back! Your game stopped at the 3.00 Ascot of year 1." ]]' ||
    fail "the third game, the second still playing, begins: '$(first_row_of third)'"
tmux_ capture-pane -p -t second | grep -qF "ZENTHROP SOFTWARE PRESENTS" || fail "the second game is not playing"
tmux_ kill-session -t third
tmux_ kill-session -t second
echo "ok: a killed game's save is offered while an unsaved game plays"
echo "PASS"

#!/bin/bash
# A shared score folder: the record files may be written by every player, the folder itself by
# none of them. A game in progress is kept in the player's own state folder, in a folder of its
# own for each score folder, and carried on from there; where the player has no state folder the
# game says once, in one line, that it cannot keep a game in progress, and plays on without
# stopping at any save point. A game saved in the score folder itself is still offered, and kept
# there. As root the player is the user nobody, since root may write any folder.
source "$(dirname "$0")/lib.sh" "$@"

unset XDG_STATE_HOME XDG_DATA_HOME
SCORES=$WORK/scores
OTHER_SCORES=$WORK/other-scores
HOME_DIR=$WORK/home
mkdir -p "$SCORES" "$OTHER_SCORES" "$HOME_DIR"
place_records "$SCORES"
chmod 666 "$SCORES"/HOOFBEAT.*
chmod 555 "$SCORES" "$OTHER_SCORES"
if [[ $(id -u) == 0 ]]; then
    GAME_USER=65534
    chmod 755 "$WORK"
    chown "$GAME_USER:$GAME_USER" "$HOME_DIR"
    # The build may lie where only root may go (a home folder of mode 0700, say). The check goes
    # through env, as the game is started: setpriv itself may run a file its new user cannot reach.
    setpriv --reuid=$GAME_USER --regid=$GAME_USER --clear-groups env "$BINARY" --version >/dev/null 2>&1 ||
        { echo "SKIP: the user nobody cannot run $BINARY here"; exit 77; }
fi
STATE=$HOME_DIR/.local/state/turfdash
set_players Ann Star Comet
speed_up_clock x20 || { echo "SKIP: libfaketime is not installed"; exit 77; }

saved_point() { sed -n 2p "$1"; }
asked_about_star() { snap_has "STABLE BOY: Star is at" && [[ $(prompt_kind) == stable ]]; }
# At meeting $1 of year 1, no failed save ever told on the way.
at_meeting() {
    snap_has "Game not saved" && fail "a save point stopped the game"
    snap_has "Year Number  1   Race Number  $1" && asked_about_star
}
# The folders in the state folder, one a line.
state_folders() { ls -A "$STATE" 2>/dev/null; }
stop_game() {
    kill -KILL "$(game_pid)"
    wait_for_end
}
# Puts `file` into the score folder as its saved game, as its owner could.
save_in_scores() {
    chmod u+w "$SCORES"
    cp "$1" "$SCORES/HOOFBEAT.SAV"
    chmod 666 "$SCORES/HOOFBEAT.SAV"
    chmod 555 "$SCORES"
}

# 1. The saved game goes to the player's own state folder, without a word.
GAME_DIR=$SCORES fresh_game HOME="$HOME_DIR"
wait_until 20 eval '[[ $(row 1) == *"ZENTHROP SOFTWARE PRESENTS:"* ]]' || fail "the game begins: '$(row 1)'"
play_start_up
play_on_until 120 at_meeting 1
[[ $(state_folders | wc -l) == 1 ]] || fail "in the state folder: $(state_folders)"
OWN=$STATE/$(state_folders)
real=$(realpath "$SCORES")
if [[ $real =~ ^[A-Za-z0-9_./]+$ && $real != */.* ]]; then
    [[ $OWN == "$STATE/$(sed 's|^/||; s|/|-|g' <<<"$real")" ]] || fail "the score folder's own is $OWN"
fi
[[ $(saved_point "$OWN/HOOFBEAT.SAV") == "point meeting 1 1" ]] || fail "the game was not saved in $OWN"
for dir in .local .local/state .local/state/turfdash ".local/state/turfdash/$(basename "$OWN")"; do
    [[ $(stat -c %a "$HOME_DIR/$dir") == 700 ]] || fail "$dir made with mode $(stat -c %a "$HOME_DIR/$dir")"
done
check_records_unchanged "$SCORES"
[[ ! -e $SCORES/HOOFBEAT.SAV ]] || fail "a saved game was made in the score folder"
echo "ok: the game in progress is kept in the player's own state folder"

# 2. Killed, then carried on from there.
stop_game
CARRY_ON=1 GAME_DIR=$SCORES fresh_game HOME="$HOME_DIR"
wait_until 20 row_is 1 "OSK: Welcome back! Your game stopped at the 3.00 Ascot of year 1." ||
    fail "not offered the game kept in the state folder: '$(row 1)'"
press Enter
ANSWERED=()
play_on_until 120 at_meeting 2
[[ $(saved_point "$OWN/HOOFBEAT.SAV") == "point meeting 1 2" ]] || fail "the carried-on game was not saved"
stop_game
echo "ok: carried on from the state folder"

# 3. Another score folder has a saved game of its own.
cp "$OWN/HOOFBEAT.SAV" "$WORK/first.sav"
GAME_DIR=$OTHER_SCORES fresh_game HOME="$HOME_DIR"
wait_until 20 eval '[[ $(row 1) == *"ZENTHROP SOFTWARE PRESENTS:"* ]]' ||
    fail "another score folder's game begins: '$(row 1)'"
play_start_up
play_on_until 120 at_meeting 1
[[ $(state_folders | wc -l) == 2 ]] || fail "in the state folder: $(state_folders)"
cmp -s "$OWN/HOOFBEAT.SAV" "$WORK/first.sav" || fail "another score folder's game touched the first one's"
stop_game
echo "ok: each score folder keeps its own game in progress"

# 4. No state folder to be had: one line, and the game plays on.
: >"$WORK/a-file"
GAME_DIR=$SCORES fresh_game HOME="$WORK/a-file"
wait_until 20 row_is 1 "A game in progress cannot be kept here: this one is not saved." ||
    fail "the game with nowhere to save begins: '$(row 1)'"
wait_until 20 eval '[[ $(row 2) == *"ZENTHROP SOFTWARE PRESENTS:"* ]]' || fail "no credits below the line"
play_start_up
play_on_until 120 at_meeting 2
stop_game
check_records_unchanged "$SCORES"
cmp -s "$OWN/HOOFBEAT.SAV" "$WORK/first.sav" || fail "a game that saves nowhere touched a saved game"
echo "ok: told once that no game in progress can be kept, and played on"

# 5. A game saved in the score folder itself is offered, and kept there.
save_in_scores "$OWN/HOOFBEAT.SAV"
rm "$OWN/HOOFBEAT.SAV"
CARRY_ON=1 GAME_DIR=$SCORES fresh_game HOME="$HOME_DIR"
wait_until 20 row_is 1 "OSK: Welcome back! Your game stopped at the 2.30 Newmarket of year 1." ||
    fail "not offered the game saved in the score folder: '$(row 1)'"
press Enter
ANSWERED=()
play_on_until 120 at_meeting 3
[[ $(saved_point "$SCORES/HOOFBEAT.SAV") == "point meeting 1 3" ]] ||
    fail "the game saved in the score folder was not kept there"
[[ ! -e $OWN/HOOFBEAT.SAV ]] || fail "the game was saved in the state folder too"
stop_game
check_records_unchanged "$SCORES"
echo "ok: a game saved in the score folder is carried on there"
echo "PASS"

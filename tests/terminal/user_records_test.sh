#!/bin/bash
# --user-records, as the menu entry starts the game: the records live in
# $XDG_DATA_HOME/turfdash, or ~/.local/share/turfdash, made for the player alone when missing,
# never in the directory the game was started from. Without the option the game makes nothing
# there. Where no data directory can be had, the game says why in one line and exits with 1.
source "$(dirname "$0")/lib.sh" "$1"

HOME_DIR=$WORK/home
STARTED_IN=$WORK/started-in
mkdir -p "$HOME_DIR" "$STARTED_IN"
GAME_DIR=$STARTED_IN

mode_of() { stat -c %a "$1"; }

# Started, shown its credits, stopped: what it left behind is checked by the caller.
start_and_stop() {
    fresh_game "$@"
    wait_for_text "ZENTHROP SOFTWARE PRESENTS:"
    press C-c
    wait_for_end
    [[ $(exit_status) == 130 ]] || fail "exit status $(exit_status)"
    [[ ! -s $WORK/stderr ]] || fail "the game wrote to stderr: $(cat "$WORK/stderr")"
}

# 1. No option: nothing is made in the home directory.
start_and_stop HOME="$HOME_DIR"
[[ -z $(ls -A "$HOME_DIR") ]] || fail "without --user-records the game made $(ls -A "$HOME_DIR")"
echo "ok: no option, nothing made"

# 2. The default data directory, made missing parents and all, each for the player alone.
GAME_ARGS=--user-records start_and_stop HOME="$HOME_DIR"
for dir in .local .local/share .local/share/turfdash; do
    [[ -d $HOME_DIR/$dir ]] || fail "$dir not made"
    [[ $(mode_of "$HOME_DIR/$dir") == 700 ]] || fail "$dir made with mode $(mode_of "$HOME_DIR/$dir")"
done
echo "ok: ~/.local/share/turfdash made"

# 3. XDG_DATA_HOME, when absolute, is used; a relative one is no directory at all.
GAME_ARGS=--user-records start_and_stop HOME="$HOME_DIR" XDG_DATA_HOME="$WORK/data"
[[ -d $WORK/data/turfdash ]] || fail "\$XDG_DATA_HOME/turfdash not made"
rm -rf "$HOME_DIR/.local"
GAME_ARGS=--user-records start_and_stop HOME="$HOME_DIR" XDG_DATA_HOME=data
[[ -d $HOME_DIR/.local/share/turfdash && ! -e $STARTED_IN/data ]] ||
    fail "a relative XDG_DATA_HOME was not passed over"
[[ -z $(ls -A "$STARTED_IN") ]] || fail "left in the directory started from: $(ls -A "$STARTED_IN")"
echo "ok: XDG_DATA_HOME"

# 4. No data directory to be had: one line on stderr, status 1, before any terminal is needed.
refused() {
    local what=$1 expected=$2
    shift 2
    (cd "$STARTED_IN" && env "$@" "$BINARY" --user-records </dev/null >"$WORK/out" 2>"$WORK/err")
    local status=$?
    [[ $status == 1 ]] || fail "$what: exit status $status"
    [[ ! -s $WORK/out && $(wc -l <"$WORK/err") == 1 ]] || fail "$what: said $(cat "$WORK/out" "$WORK/err")"
    grep -qF "$expected" "$WORK/err" || fail "$what: stderr says $(cat "$WORK/err")"
}
refused "no HOME" "HOME" -u HOME -u XDG_DATA_HOME
refused "relative HOME" "HOME" -u XDG_DATA_HOME HOME=home
echo "ok: refused where no directory can be had"

# 5. A game that cannot run makes no folder: without a terminal it is refused first.
mkdir -p "$WORK/untouched-home"
refused "no terminal" "terminal" -u XDG_DATA_HOME HOME="$WORK/untouched-home"
[[ -z $(ls -A "$WORK/untouched-home") ]] ||
    fail "a game refused for want of a terminal made $(ls -A "$WORK/untouched-home")"
echo "ok: no folder made for a game that cannot run"

# 6. The folder cannot be made (a file in its way): one line on stderr once the terminal is given
# back, status 1.
: >"$WORK/a-file"
GAME_ARGS=--user-records fresh_game HOME="$HOME_DIR" XDG_DATA_HOME="$WORK/a-file"
wait_for_end
[[ $(exit_status) == 1 ]] || fail "a file in the way: exit status $(exit_status)"
[[ $(wc -l <"$WORK/stderr") == 1 ]] && grep -qF "$WORK/a-file: Not a directory" "$WORK/stderr" ||
    fail "a file in the way: stderr says $(cat "$WORK/stderr")"
check_terminal_restored
echo "ok: refused where no directory can be made"

# 7. A whole game, on a clock twenty times as fast: the records already in the data directory are
# read, and rewritten there at the end; the directory started from stays empty.
if ! speed_up_clock x20 "2031-06-15 12:00:00"; then
    echo "SKIP: libfaketime is not installed, and a whole game in real time takes too long"
    exit 77
fi
records=$WORK/data/turfdash
place_records "$records"
inodes_before=$(stat -c %i "$records"/HOOFBEAT.*)
GAME_ARGS=--user-records fresh_game HOME="$HOME_DIR" XDG_DATA_HOME="$WORK/data"
set_players Ann Dobbin Nag
play_start_up
play_on_until 240 snap_has "Name                                                 Year  Total Prize"
screen_has " . Old Hand " || fail "the hall of fame was not read from $records"
play_on_until 30 snap_has "Press [RETURN] to finish"
press Enter
wait_for_end 10
[[ $(exit_status) == 0 ]] || fail "exit status $(exit_status)"
[[ -z $(ls -A "$STARTED_IN") ]] || fail "left in the directory started from: $(ls -A "$STARTED_IN")"
[[ $(ls "$records") == $'HOOFBEAT.ROL\nHOOFBEAT.txt' ]] || fail "in $records: $(ls "$records")"
[[ $(wc -l <"$records/HOOFBEAT.txt") == 60 ]] || fail "HOOFBEAT.txt not rewritten whole"
# Each file is saved through a new file renamed over the old one.
[[ $(stat -c %i "$records"/HOOFBEAT.*) != "$inodes_before" ]] || fail "the records were not saved"
grep -q "^Old Hand" "$records/HOOFBEAT.txt" || fail "the old records were not kept"
echo "ok: a whole game with its records in the data directory"
echo "PASS"

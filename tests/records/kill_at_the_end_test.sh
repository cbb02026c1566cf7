#!/usr/bin/env bash
# The end of a game that keeps the folder's saved game, killed at each of its system calls, one by
# one, then carried on as the next start in the folder carries it on; and that carrying on killed
# at each of its own calls too, then carried on once more. Whatever was killed, the game's
# champion stands once in the roll of honour and once in the hall of fame, the champion saved
# before it is kept, and nothing is left waiting.
set -u
if [[ $# -ne 1 || ! -x $1 ]]; then
    echo "usage: $0 path/to/turfdash_record_saver" >&2
    exit 2
fi
SAVER=$(realpath "$1")
command -v strace >/dev/null || { echo "SKIP: no strace"; exit 77; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
folder=$WORK/game

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

SYSCALLS=(openat read write pwrite64 fsync rename unlink flock fcntl)

set_up() {
    rm -rf "$folder"
    mkdir -p "$folder"
    "$SAVER" "$folder" save FIRST 20000 >/dev/null || fail "the first save failed"
    "$SAVER" "$folder" last-race || fail "the game could not be saved after its last race"
}

# Runs the saver killed at call `n` of `syscall`: status 0 or 1 when it ran to its end.
killed_at() {
    local syscall=$1 n=$2
    shift 2
    strace -f -o /dev/null -e trace="$syscall" -e inject="$syscall":signal=KILL:when="$n" \
        "$SAVER" "$folder" "$@" >/dev/null 2>&1
}

check_once() {
    local where=$1
    "$SAVER" "$folder" carry SECOND 30000 >/dev/null || fail "$where: carrying on did not save the results"
    [[ $("$SAVER" "$folder" count SECOND) == "1 1" ]] ||
        fail "$where: SECOND stands $("$SAVER" "$folder" count SECOND) times (roll, hall)"
    [[ $("$SAVER" "$folder" count FIRST) == "1 1" ]] || fail "$where: the first champion is lost"
    [[ ! -e $folder/HOOFBEAT.SAV ]] || fail "$where: the saved game outlived its results"
    "$SAVER" "$folder" read | grep -q damaged && fail "$where: a record file reads damaged"
    return 0
}

set_up
"$SAVER" "$folder" finish SECOND 30000 >/dev/null || fail "the end of the game did not save"
check_once "unkilled"

# Kills `what` at each call of each kind in turn, each after `before` set the folder up.
sweep() {
    local title=$1 before=$2
    shift 2
    local kills=0 syscall n status
    for syscall in "${SYSCALLS[@]}"; do
        for ((n = 1; ; n++)); do
            set_up
            $before
            killed_at "$syscall" "$n" "$@"
            status=$?
            [[ $status -ne 0 && $status -ne 1 ]] || break
            ((kills++))
            check_once "$title killed at $syscall #$n"
        done
    done
    echo "$title: $kills kills, each champion once"
}

# The carrying on killed in turn, after an end killed as it renamed its results into the roll.
end_killed_in_the_roll() { killed_at rename 3 finish SECOND 30000; }

sweep "end of the game" : finish SECOND 30000
sweep "carrying on" end_killed_in_the_roll carry SECOND 30000

#!/usr/bin/env bash
# A save killed at each of its system calls, one by one, in every kind of folder the records may
# stand in: a normal one, one whose files are links to files elsewhere, one the player may not
# write (the files are rewritten in place) and one whose hall of fame is damaged (it is kept aside
# first). After every kill each file reads as it was before or as the save would have left it,
# never torn, no backup is empty, and the next game's save succeeds, keeps its champion and
# clears away the killed save's temporary file where the folder lets it.
set -u
if [[ $# -ne 1 || ! -x $1 ]]; then
    echo "usage: $0 path/to/turfdash_record_saver" >&2
    exit 2
fi
SAVER=$(realpath "$1")
command -v strace >/dev/null || { echo "SKIP: no strace"; exit 77; }
WORK=$(mktemp -d)
chmod 755 "$WORK"
trap 'rm -rf "$WORK"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Root may write any folder, so the player who may not write one is the user nobody.
as_player() {
    if [[ $case == read-only && $(id -u) == 0 ]]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
    else
        "$@"
    fi
}

SYSCALLS=(openat read write pwrite64 fsync ftruncate fallocate rename unlink flock fchmod fchown)

# The folder of a case before the save to be killed: one game's champion saved already.
set_up() {
    local folder=$1
    rm -rf "$folder" "$WORK/store"
    mkdir -p "$folder"
    case $case in
    linked)
        mkdir -p "$WORK/store"
        ln -s "$WORK/store/HOOFBEAT.txt" "$folder/HOOFBEAT.txt"
        ln -s ../store/HOOFBEAT.ROL "$folder/HOOFBEAT.ROL"
        ;;
    esac
    "$SAVER" "$folder" save FIRST 20000 >/dev/null || fail "$case: the first save failed"
    case $case in
    read-only)
        chmod 666 "$folder"/HOOFBEAT.*
        if [[ $(id -u) == 0 ]]; then chmod 755 "$folder"; else chmod 555 "$folder"; fi
        ;;
    damaged)
        printf 'DAMAGED\r\n 1' >"$folder/HOOFBEAT.txt"
        ;;
    esac
}

records() { "$SAVER" "$1" read; }
line() { sed -n "$2p" <<<"$1"; }

for case in normal linked read-only damaged; do
    folder=$WORK/$case
    set_up "$folder"
    before=$(records "$folder")
    as_player "$SAVER" "$folder" save SECOND 30000 >/dev/null
    after=$(records "$folder")
    [[ $(line "$after" 1) == *SECOND* && $(line "$after" 2) == *SECOND* && $after == *whole*whole* ]] ||
        fail "$case: the save itself did not keep its champion: $after"
    kills=0
    for syscall in "${SYSCALLS[@]}"; do
        for ((n = 1; ; n++)); do
            set_up "$folder"
            as_player strace -f -o /dev/null -e trace="$syscall" \
                -e inject="$syscall":signal=KILL:when=$n "$SAVER" "$folder" save SECOND 30000 \
                >/dev/null 2>&1
            status=$?
            [[ $status -ne 0 && $status -ne 1 ]] || break  # ran to its end: no call left to kill
            ((kills++))
            now=$(records "$folder")
            for k in 1 2; do
                [[ $(line "$now" $k) == "$(line "$before" $k)" || $(line "$now" $k) == "$(line "$after" $k)" ]] ||
                    fail "$case: killed at $syscall #$n, file $k is neither old nor new: $(line "$now" $k)"
            done
            for backup in "$folder"/*.bak* "$WORK"/store/*.bak*; do
                [[ -e $backup ]] || continue
                [[ -s $backup && $(cat "$backup") == $'DAMAGED\r\n 1' ]] ||
                    fail "$case: killed at $syscall #$n, backup $backup holds: $(od -c "$backup" | head -3)"
            done
            as_player "$SAVER" "$folder" save THIRD 40000 >/dev/null ||
                fail "$case: after a kill at $syscall #$n the next save failed: $(as_player "$SAVER" "$folder" save FOURTH 1)"
            next=$(records "$folder")
            [[ $(line "$next" 1) == *THIRD* && $(line "$next" 2) == *THIRD* && $next == *whole*whole* ]] ||
                fail "$case: after a kill at $syscall #$n the next save left: $next"
            leftovers=$(ls "$folder" "$WORK/store" 2>/dev/null | grep -c '\.tmp$')
            ((leftovers == 0)) || fail "$case: after a kill at $syscall #$n, the next save left $leftovers temporary files"
            backups=$(ls "$folder" "$WORK/store" 2>/dev/null | grep -c '\.bak')
            ((backups <= 1)) || fail "$case: after a kill at $syscall #$n, $backups backups"
        done
    done
    echo "$case: $kills kills, every file old or new"
done

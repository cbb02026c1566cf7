#!/bin/bash
# Times the game's pauses on a real terminal (tmux at 80x25): their lengths, how late after the
# tick boundary each ends, and the processor share while they wait.
# Usage: bench/pauses.sh [path/to/turfdash_pause_bench]
set -eu
BENCH=$(realpath "${1:-build/release/bench/turfdash_pause_bench}")
SOCKET="turfdash-pauses-$$"
WORK=$(mktemp -d)
trap 'tmux -L "$SOCKET" kill-server 2>/dev/null; rm -rf "$WORK"' EXIT

tmux -u -L "$SOCKET" -f /dev/null new-session -d -x 80 -y 25 \
    "env LANG=C.UTF-8 '$BENCH' 2>'$WORK/report'; echo \$? >'$WORK/status'; sleep 600"
for ((waited = 0; waited < 120; waited++)); do
    [[ -s $WORK/status ]] && break
    sleep 1
done
cat "$WORK/report"
[[ $(cat "$WORK/status" 2>/dev/null) == 0 ]]

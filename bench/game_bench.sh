#!/bin/bash
# A whole one-player game of the real program on a real terminal (tmux at 80x25), with its
# clock sped up by libfaketime (Debian's faketime package), answered as quickly as a player
# could: how long it takes, the processor time the game uses, its peak memory, and the bytes it
# sends to the terminal, logged by script(1).
#
# Usage: bench/game_bench.sh [path/to/turfdash [speed, default x20]]
set -u
BINARY=$(realpath "${1:-build/release/turfdash}")
SPEED=${2:-x20}
source "$(dirname "$0")/../tests/terminal/lib.sh" "$BINARY"
speed_up_clock "$SPEED" || { echo "this benchmark needs libfaketime (apt-get install faketime)" >&2; exit 2; }
TICKS_PER_SECOND=$(getconf CLK_TCK)
cd "$WORK"

echo "exec env ${CLOCK_SETTINGS[*]} \"$BINARY\"" >play.sh
launched=$EPOCHREALTIME
tmux_ new-session -d -s game -x 80 -y 25 \
    "env LANG=C.UTF-8 script -q -B io.log -T timing.log -c 'exec bash $WORK/play.sh'; echo \$? >$WORK/status; sleep 600"
wait_until 10 screen_has "ZENTHROP" || fail "the game did not start"
script_pid=$(cat /proc/"$(pane_flag pane_pid)"/task/*/children | awk '{ print $1; exit }')
game=$(cat /proc/"$script_pid"/task/*/children | awk '{ print $1; exit }')
[[ $(readlink /proc/"$game"/exe) == "$BINARY" ]] || fail "cannot find the game's process"

play_until "How Many Players (1-10):" 30
seat_ann
play_until "Press [RETURN] to finish" 300
ended=$EPOCHREALTIME

cpu_ns=$(awk '{ print $1 }' /proc/"$game"/schedstat)
jiffies=$(awk '{ print $14 + $15 }' /proc/"$game"/stat)
wakes=$(awk '/^voluntary_ctxt_switches/ { v = $2 } /^nonvoluntary_ctxt_switches/ { n = $2 } END { print v + n }' /proc/"$game"/status)
peak_kb=$(awk '/^VmHWM/ { print $2 }' /proc/"$game"/status)
rss_kb=$(awk '/^VmRSS/ { print $2 }' /proc/"$game"/status)
anon_kb=$(awk '/^RssAnon/ { print $2 }' /proc/"$game"/status)
file_kb=$(awk '/^RssFile/ { print $2 }' /proc/"$game"/status)
pss_kb=$(awk '/^Pss:/ { print $2 }' /proc/"$game"/smaps_rollup)
threads=$(awk '/^Threads/ { print $2 }' /proc/"$game"/status)
# Where the resident memory is at the end: the largest mappings.
# The libraries the program links itself; every other library is there for the sound (SDL2 and
# the libraries it brings).
own=$(LC_ALL=C readelf -d "$BINARY" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | grep -v SDL2 |
    while read -r name; do ldd "$BINARY" | awk -v lib="$name" '$1 == lib { print $3 }'; done)
own=$( (echo "$own"; ldd "$BINARY" | awk '$1 ~ /^\// { print $1 }') | xargs -n1 realpath | paste -sd'|')
sound_kb=$(awk -v own="$own" -v binary="$BINARY" '
    /^[0-9a-f]+-[0-9a-f]+ / { name = $6 }
    /^Rss:/ && name ~ /\.so/ && name != binary { split(own, list, "|"); mine = 0
        for (i in list) if (list[i] == name) mine = 1
        if (!mine) sound += $2 }
    END { print sound + 0 }' /proc/"$game"/smaps)
libraries=$(awk '/^[0-9a-f]+-[0-9a-f]+ / && $6 ~ /\.so/ { print $6 }' /proc/"$game"/maps | sort -u | wc -l)
largest=$(awk '/^[0-9a-f]+-[0-9a-f]+ / { name = $6 == "" ? "[anonymous]" : $6 }
               /^Rss:/ { rss[name] += $2 }
               END { for (n in rss) printf "%6d kB  %s\n", rss[n], n }' /proc/"$game"/smaps | sort -rn | head -8)
tmux_ send-keys -t game Enter
wait_until 10 game_ended || fail "the game did not end"
[[ $(cat status) == 0 ]] || fail "the game ended with status $(cat status)"

factor=${SPEED#x}
awk -v launched="$launched" -v ended="$ended" -v cpu_ns="$cpu_ns" -v jiffies="$jiffies" \
    -v hz="$TICKS_PER_SECOND" -v factor="$factor" -v wakes="$wakes" -v peak="$peak_kb" \
    -v rss="$rss_kb" -v anon="$anon_kb" -v file="$file_kb" -v pss="$pss_kb" -v threads="$threads" \
    -v sound="$sound_kb" -v libraries="$libraries" '
    $1 == "O" { bytes += $3; chunks++ }
    END {
        real = ended - launched
        printf "whole one-player game, clock %sx: %.1f s real (%.0f s of game clock)\n", factor, real, real * factor
        printf "CPU of the game: %.3f s (/proc stat: %d jiffies), %.2f%% of one core over the real time\n", cpu_ns / 1e9, jiffies, cpu_ns / 1e7 / real
        printf "wake-ups: %d, %.1f per second of game clock\n", wakes, wakes / (real * factor)
        printf "peak memory (VmHWM): %.1f MB; resident at the end (VmRSS): %.1f MB, of which\n", peak / 1024, rss / 1024
        printf "  %.1f MB private (RssAnon) and %.1f MB pages of the program and its libraries (RssFile);\n", anon / 1024, file / 1024
        printf "  proportional share (Pss) %.1f MB; %d threads\n", pss / 1024, threads
        printf "  %d shared libraries mapped; %.1f MB resident in those the program does not link itself\n", libraries, sound / 1024
        printf "  (SDL2 and what it brings, for the sound)\n"
        printf "sent to the terminal: %d bytes in %d writes\n", bytes, chunks
    }' timing.log
echo "largest resident mappings at the end:"
echo "$largest"

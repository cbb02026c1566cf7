#!/bin/bash
# Measures the real game on a real terminal: time from launch to the credits on screen,
# processor use while it sits at "PRESS RETURN" and over the start-up animation, and how soon
# a key typed at a key wait is echoed.
#
# The game runs under script(1), inside tmux at 80x25. script logs every chunk of input and
# output with its time, so the figures are taken where a terminal would see them.
# Usage: bench/terminal_bench.sh [path/to/turfdash]
set -eu
BINARY=$(realpath "${1:-build/release/turfdash}")
SOCKET="turfdash-bench-$$"
WORK=$(mktemp -d)
tmux_() { tmux -u -L "$SOCKET" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null; rm -rf "$WORK"' EXIT
TICKS_PER_SECOND=$(getconf CLK_TCK)

wait_for_text() {
    for ((i = 0; i < 1000; i++)); do
        tmux_ capture-pane -p -t bench | grep -qF -- "$1" && return 0
        sleep 0.02
    done
    echo "never saw: $1" >&2
    exit 1
}
cpu_jiffies() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
cpu_nanoseconds() { awk '{ print $1 }' "/proc/$1/schedstat"; }

cd "$WORK"
launched=$EPOCHREALTIME
tmux_ new-session -d -s bench -x 80 -y 25 \
    "env LANG=C.UTF-8 script -q -B io.log -T timing.log -c 'exec $BINARY'; sleep 600"
wait_for_text "ZENTHROP"
script_pid=$(tmux_ display -p -t bench '#{pane_pid}')
script_pid=$(cat /proc/"$script_pid"/task/*/children | awk '{ print $1 }')
game=$(cat /proc/"$script_pid"/task/*/children | awk '{ print $1 }')

wait_for_text "PRESS RETURN"
at_prompt=$EPOCHREALTIME
startup_jiffies=$(cpu_jiffies "$game")
startup_ns=$(cpu_nanoseconds "$game")
sleep 10
idle_jiffies=$(($(cpu_jiffies "$game") - startup_jiffies))
idle_ns=$(($(cpu_nanoseconds "$game") - startup_ns))

# Keys at the key wait, one at a time: each is echoed by the game.
for ((k = 0; k < 20; k++)); do
    tmux_ send-keys -t bench -l x
    sleep 0.15
done
tmux_ send-keys -t bench C-c
sleep 0.5

# Where in the log the credits text ends: the log starts with one header line.
header=$(head -1 io.log | wc -c)
credits_end=$(($(grep -abo 'ZENTHROP SOFTWARE PRESENTS:' io.log | head -1 | cut -d: -f1) + 27))

awk -v keys=20 -v header="$header" -v credits_end="$credits_end" \
    -v idle_jiffies="$idle_jiffies" -v idle_ns="$idle_ns" -v hz="$TICKS_PER_SECOND" \
    -v startup_ns="$startup_ns" -v launched="$launched" -v at_prompt="$at_prompt" '
    $1 == "I" || $1 == "O" {
        time += $2; offset += $3
        if ($1 == "O" && !credits && header + offset >= credits_end) credits = time
        if ($1 == "O" && last == "I" && n < keys) { latency[n++] = $2 }
        last = $1
    }
    END {
        startup_real = at_prompt - launched
        printf "launch to credits text on screen: %.1f ms\n", credits * 1000
        printf "CPU at PRESS RETURN over 10 s: %.3f%% of one core (/proc stat: %d jiffies of %d)\n",
            idle_ns / 1e8, idle_jiffies, 10 * hz
        printf "CPU over the start-up animation (launch to PRESS RETURN, %.1f s): %.3f%%\n",
            startup_real, startup_ns / 1e7 / startup_real
        for (i = 0; i < n; i++) { sum += latency[i]; if (latency[i] > worst) worst = latency[i] }
        printf "key to screen at a key wait: mean %.3f ms, worst %.3f ms over %d keys\n",
            sum / n * 1000, worst * 1000, n
    }' timing.log

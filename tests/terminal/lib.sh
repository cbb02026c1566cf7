# Shared by the terminal tests: each test runs the game in a tmux server of its own at 80x25,
# types with send-keys and reads the screen with capture-pane. Reads poll with a time limit.
#
# Usage in a test:  source "$(dirname "$0")/lib.sh" "$1"

set -u

if [[ $# -lt 1 || ! -x $1 ]]; then
    echo "usage: $0 path/to/turfdash" >&2
    exit 2
fi
BINARY=$(realpath "$1")
export LANG=C.UTF-8
unset LC_ALL LC_CTYPE
SOCKET="turfdash-$(basename "$0" .sh)-$$"
WORK=$(mktemp -d)

tmux_() { tmux -u -L "$SOCKET" -f /dev/null "$@"; }

cleanup() {
    tmux_ kill-server 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

screen_text() { tmux_ capture-pane -p -t game 2>/dev/null; }

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    screen_text >&2
    exit 1
}

# Waits until `condition` (a command) succeeds, for at most `seconds` (default 15).
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS <= deadline)) || return 1
        sleep 0.02
    done
}

screen_has() { screen_text | grep -qF -- "$1"; }
wait_for_text() { wait_until "${2:-15}" screen_has "$1" || fail "never saw: $1"; }
# Row `n` of the screen (from 1), trailing blanks cut; `full_row` keeps them.
row() { screen_text | sed -n "$1p"; }
full_row() { tmux_ capture-pane -p -N -t game | sed -n "$1p"; }
row_is() { [[ $(row "$1") == "$2" ]]; }
count_of() { screen_text | grep -cF -- "$1"; }

pane_flag() { tmux_ display -p -t game "#{$1}"; }

# Starts the game in a wrapper script that notes `stty -g` before and after and how the game
# ended, then keeps the pane open. Extra arguments are environment settings, e.g. TERM=screen.
start_game() {
    cat >"$WORK/run.sh" <<EOF
#!/bin/bash
trap 'true' INT
ulimit -c 0
stty -g >"$WORK/stty.before"
env $* "$BINARY" 2>"$WORK/stderr"
echo \$? >"$WORK/status.tmp"
stty -g >"$WORK/stty.after"
mv "$WORK/status.tmp" "$WORK/status"
exec sleep 600
EOF
    tmux_ new-session -d -s game -x 80 -y 25 "bash $WORK/run.sh" || fail "tmux would not start"
}

game_pid() {
    local shell
    shell=$(pane_flag pane_pid)
    cat /proc/"$shell"/task/*/children 2>/dev/null | awk '{ print $1; exit }'
}

game_ended() { [[ -s $WORK/status ]]; }
wait_for_end() { wait_until "${1:-10}" game_ended || fail "the game did not end"; }
exit_status() { cat "$WORK/status"; }

# The terminal is as the game found it: same settings, cursor shown, main screen back.
check_terminal_restored() {
    [[ -s $WORK/stty.after ]] || fail "no terminal settings after the game"
    cmp -s "$WORK/stty.before" "$WORK/stty.after" ||
        fail "terminal settings changed: $(cat "$WORK/stty.before") -> $(cat "$WORK/stty.after")"
    [[ $(pane_flag cursor_flag) == 1 ]] || fail "cursor left hidden"
    [[ $(pane_flag alternate_on) == 0 ]] || fail "alternate screen left on"
}

# The game's colour (0 to 15) of every cell on screen, one line of hex digits per row. The
# colour escapes of capture-pane carry over from one row to the next, so the state is kept
# across rows. Bright colours come as 90-97 or 38;5;n, or (on eight-colour terminals) as bold.
pane_colours() {
    local -a dos=(0 4 2 6 1 5 3 7) hex=(0 1 2 3 4 5 6 7 8 9 a b c d e f)
    local ink=7 bold=0 line out i n ch sequence colour
    local -a codes
    while IFS= read -r line; do
        out=""
        i=0
        n=${#line}
        while ((i < n)); do
            ch=${line:i:1}
            if [[ $ch == $'\e' ]]; then
                sequence=${line:i+2}
                sequence=${sequence%%m*}
                i=$((i + ${#sequence} + 3))
                IFS=';' read -ra codes <<<"${sequence:-0}"
                local k=0
                while ((k < ${#codes[@]})); do
                    local code=$((10#${codes[k]:-0}))
                    case $code in
                        0) ink=7 bold=0 ;;
                        1) bold=1 ;;
                        22) bold=0 ;;
                        3[0-7]) ink=$((code - 30)) ;;
                        39) ink=7 ;;
                        9[0-7]) ink=$((code - 90 + 8)) ;;
                        38) ink=$((10#${codes[k + 2]})) k=$((k + 2)) ;;
                        48) k=$((k + 2)) ;;
                    esac
                    k=$((k + 1))
                done
            else
                colour=$((dos[ink & 7] + (ink & 8)))
                ((bold && ink < 8)) && colour=$((colour + 8))
                out+=${hex[colour]}
                i=$((i + 1))
            fi
        done
        echo "$out"
    done < <(tmux_ capture-pane -p -e -N -t game)
}

# The colours of row `r`, columns `from` to `to`, as hex digits.
colours() {
    local r=$1 from=$2 to=$3
    pane_colours | sed -n "${r}p" | cut -c"$from-$to"
}

# Settings for start_game that run the game's clock `factor` times as fast (x10, x20) through
# Debian's libfaketime, which shortens the game's sleeps to match; from `start` ("2026-06-15
# 12:00:00") when given, else from now. The result is the array CLOCK_SETTINGS, left empty when
# libfaketime is not installed, so the game then runs in real time. Under AddressSanitizer the
# preloaded library comes first, which the sanitizer must be told to allow.
CLOCK_SETTINGS=()
speed_up_clock() {
    local factor=$1 start=${2:-} library
    CLOCK_SETTINGS=()
    for library in /usr/lib/*/faketime/libfaketime.so.1; do
        [[ -r $library ]] || continue
        local from="+0"
        [[ -n $start ]] && from="@$start"
        CLOCK_SETTINGS=("LD_PRELOAD=$library" "FAKETIME='$from $factor'"
            "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
        return 0
    done
    return 1
}

# How the player answers the stable boy, given the screen: the keys for send-keys. A test may
# define its own; this one enters every horse.
stable_boy_answer() { echo Enter; }

# Plays on as a quick player would until `goal` is on screen, for at most `seconds`: Space at
# "PRESS SPACE" and "Press a key", Enter at "?" and "Press RETURN", and `stable_boy_answer` at
# the stable boy's question. A prompt is answered once the game has drawn it and it has stood still for one look,
# and only once; if nothing needs answering for 20 s the game is taken to be stuck.
play_until() {
    local goal=$1 seconds=$2
    local deadline=$((SECONDS + seconds)) answered="" before="" screen prompt state since=$SECONDS
    local -a keys
    while ((SECONDS <= deadline)); do
        screen=$(screen_text)
        [[ $screen == *"$goal"* ]] && return 0
        game_ended && fail "the game ended before '$goal'"
        prompt=$(grep -v '^ *$' <<<"$screen" | tail -1)
        state="$screen$(pane_flag cursor_x),$(pane_flag cursor_y)"
        keys=()
        case $prompt in
            "PRESS SPACE") keys=(Space) ;;
            "?" | "Press RETURN") keys=(Enter) ;;
            "Press a key") keys=(Space) ;;
            "Yes: Just press [ENTER]. No: Type N and press [ENTER]:")
                read -ra keys <<<"$(stable_boy_answer "$screen")" ;;
        esac
        if ((${#keys[@]} > 0)) && [[ $state == "$before" && $state != "$answered" ]]; then
            tmux_ send-keys -t game "${keys[@]}"
            answered=$state since=$SECONDS
        elif ((SECONDS - since > 20)); then
            fail "no progress towards '$goal'"
        fi
        before=$state
        sleep 0.02
    done
    fail "never reached '$goal'"
}

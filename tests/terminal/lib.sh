# Shared by the terminal tests: each test runs the game in a tmux server of its own at 80x25,
# types with send-keys and reads the screen with capture-pane. Reads poll with a time limit.
#
# Usage in a test:  source "$(dirname "$0")/lib.sh" "$@"
# The test's arguments: the binary, and (given by the build) the build directory and the game
# finder (tests/tools), which some tests need.

set -u

if [[ $# -lt 1 || ! -x $1 ]]; then
    echo "usage: $0 path/to/turfdash [build-directory [game-finder]]" >&2
    exit 2
fi
BINARY=$(realpath "$1")
BUILD_DIR=${2:-}
GAME_FINDER=${3:-}
export LANG=C.UTF-8
unset LC_ALL LC_CTYPE
# The colours are the game's choice, whatever the terminal the tests were started from announces.
unset COLORTERM TURFDASH_THEME_COLOURS XTERM_VERSION
SOCKET="turfdash-$(basename "$0" .sh)-$$"
WORK=$(mktemp -d)

tmux_() { tmux -u -L "$SOCKET" -f /dev/null "$@"; }

cleanup() {
    tmux_ kill-server 2>/dev/null
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"  # the server leaves it behind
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
# ended, then keeps the pane open. Extra arguments are environment settings, e.g. TERM=screen;
# GAME_ARGS holds the game's own arguments, if any (e.g. --user-records); PANE_COLUMNS and
# PANE_ROWS give the terminal another size than 80x25.
# The game runs in GAME_DIR (default: the directory the test runs in), where it keeps its record
# files; with FAKE_CLOCK set (a faketime setting such as '+0 x20') it runs on that clock.
# ON_HANGUP says what the wrapper does when the terminal closes: die of it (unset); pass it on to
# the game, as a login shell does, and note how the game ended ("forward"); or ignore it, the
# game inheriting that, as under nohup ("ignore"). GAME_LIMITS, when set, is run in the game's
# own shell just before it starts (e.g. 'ulimit -f 2'); GAME_USER, when set (the tests running as
# root), is the user id the game plays as.
start_game() {
    local clock="" game wait="" hangup="" cleanup=""
    if [[ -n ${FAKE_CLOCK:-} ]]; then
        LC_ALL=C readelf -l "$BINARY" 2>/dev/null | grep -q "program interpreter" ||
            fail "$BINARY is not linked dynamically: faketime cannot change its clock"
        clock="$(fake_clock_settings)" || fail "faketime's library is not installed"
        # The library keeps notes in shared memory named after the game's process, and removes
        # them only when the game exits normally.
        cleanup='rm -f "/dev/shm/faketime_shm_$game" "/dev/shm/sem.faketime_sem_$game"'
    fi
    local settings=""
    (($# == 0)) || settings=$(printf '%q ' "$@")
    local player=""
    [[ -z ${GAME_USER:-} ]] || player="setpriv --reuid=$GAME_USER --regid=$GAME_USER --clear-groups"
    game="( echo \$BASHPID >\"$WORK/game.pid\"; ${GAME_LIMITS:-:}; exec $player env $settings $clock \"$BINARY\" ${GAME_ARGS:-} 2>\"$WORK/stderr\" )"
    case ${ON_HANGUP:-} in
        forward)
            # In the background (its input given explicitly), so that the trap runs at once; it
            # then ignores Ctrl-C, as background commands of a script do.
            game="$game <&0 &"
            wait='game=$!
trap '"'"'kill -HUP $game 2>/dev/null'"'"' HUP
while wait $game; status=$?; kill -0 $game 2>/dev/null; do :; done
(exit $status)' ;;
        ignore) hangup="trap '' HUP" ;;
    esac
    cat >"$WORK/run.sh" <<EOF
#!/bin/bash
trap 'true' INT
$hangup
ulimit -c 0
cd "${GAME_DIR:-$PWD}" || exit 99
stty -g >"$WORK/stty.before"
$game
$wait
status=\$?
game=\$(cat "$WORK/game.pid")
$cleanup
echo \$status >"$WORK/status.tmp"
stty -g >"$WORK/stty.after" 2>/dev/null
terminal=\$?
mv "$WORK/status.tmp" "$WORK/status"
[[ \$terminal == 0 ]] && exec sleep 600
EOF
    # A game killed earlier (in this test, or in another test started in the same folder) leaves
    # its saved game behind, which the next game would offer: each game starts afresh unless the
    # test means to carry one on (CARRY_ON set).
    [[ -n ${CARRY_ON:-} ]] || rm -f "${GAME_DIR:-$PWD}/HOOFBEAT.SAV"
    tmux_ new-session -d -s game -x "${PANE_COLUMNS:-80}" -y "${PANE_ROWS:-25}" "bash $WORK/run.sh" ||
        fail "tmux would not start"
}

# A new game in a new tmux server, the last one's notes cleared.
fresh_game() {
    tmux_ kill-server 2>/dev/null
    rm -f "$WORK"/status "$WORK"/stty.* "$WORK"/stderr
    start_game "$@"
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
# across rows. Bright colours come as 90-97 or 38;5;n, or (on eight-colour terminals) as bold;
# the VGA colours as the xterm 256-colour entries nearest them (VGA_OF_XTERM) or as themselves
# (VGA_OF_RGB). A colour that is neither shows as "?".
# Reading the escapes is slow in bash: the last screen read is kept (in files, as callers run
# in subshells) and served again while the pane shows the very same thing.
pane_colours() {
    local raw
    raw=$(tmux_ capture-pane -p -e -N -t game)
    if [[ -f $WORK/colours.raw && $raw == "$(<"$WORK/colours.raw")" ]]; then
        cat "$WORK/colours.out"
        return
    fi
    read_colours <<<"$raw" >"$WORK/colours.out"
    printf '%s' "$raw" >"$WORK/colours.raw"
    cat "$WORK/colours.out"
}
declare -A VGA_OF_XTERM=([16]=0 [19]=1 [34]=2 [37]=3 [124]=4 [127]=5 [130]=6 [248]=7 [240]=8
                         [63]=9 [83]=10 [87]=11 [203]=12 [207]=13 [227]=14 [231]=15)
declare -A VGA_OF_RGB=([0,0,0]=0 [0,0,170]=1 [0,170,0]=2 [0,170,170]=3 [170,0,0]=4
                       [170,0,170]=5 [170,85,0]=6 [170,170,170]=7 [85,85,85]=8 [85,85,255]=9
                       [85,255,85]=10 [85,255,255]=11 [255,85,85]=12 [255,85,255]=13
                       [255,255,85]=14 [255,255,255]=15)
read_colours() {
    local -a dos=(0 4 2 6 1 5 3 7) hex=(0 1 2 3 4 5 6 7 8 9 a b c d e f)
    local ink=7 bold=0 line out i n ch sequence colour vga entry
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
                        38)
                            vga=-1
                            if [[ ${codes[k + 1]} == 2 ]]; then
                                vga=${VGA_OF_RGB[${codes[k + 2]},${codes[k + 3]},${codes[k + 4]}]:--2}
                                k=$((k + 4))
                            else
                                entry=$((10#${codes[k + 2]}))
                                k=$((k + 2))
                                if ((entry < 16)); then ink=$entry; else vga=${VGA_OF_XTERM[$entry]:--2}; fi
                            fi
                            ((vga == -2)) && ink=-1
                            ((vga >= 0)) && ink=$((dos[vga & 7] + (vga & 8)))
                            ;;
                        48) [[ ${codes[k + 1]} == 2 ]] && k=$((k + 4)) || k=$((k + 2)) ;;
                    esac
                    k=$((k + 1))
                done
            elif ((ink < 0)); then
                out+="?"
                i=$((i + 1))
            else
                colour=$((dos[ink & 7] + (ink & 8)))
                ((bold && ink < 8)) && colour=$((colour + 8))
                out+=${hex[colour]}
                i=$((i + 1))
            fi
        done
        echo "$out"
    done
}

# `text` written `times` times over.
repeat() {
    local text=$1 times=$2 out=""
    for (( ; times > 0; times--)); do out+=$text; done
    echo "$out"
}

# The colours of row `r`, columns `from` to `to`, as hex digits.
colours() {
    local r=$1 from=$2 to=$3
    pane_colours | sed -n "${r}p" | cut -c"$from-$to"
}

# Runs the games that start_game starts next on a clock `factor` times as fast (x10, x20), from
# `start` ("2026-06-15 12:00:00") when given, else from now: it sets FAKE_CLOCK. Fails, leaving
# the clock real, when libfaketime is not installed.
speed_up_clock() {
    local factor=$1 start=${2:-}
    compgen -G "/usr/lib/*/faketime/libfaketimeMT.so.1" >/dev/null || return 1
    FAKE_CLOCK="${start:+@$start}"
    FAKE_CLOCK="${FAKE_CLOCK:-+0} $factor"
}

# --- A faked clock ---------------------------------------------------------------------------
# Debian's faketime library, preloaded straight into the game (the faketime command would stand
# between the game and the shell and hide how the game ended). It fakes the clock of dynamically
# linked programs only. A sanitizer's runtime must be told that it does not come first.
fake_clock_settings() {
    local library
    library=$(dpkg -L libfaketime 2>/dev/null | grep -m1 '/libfaketimeMT\.so\.1$') || return 1
    printf "%s " "LD_PRELOAD=$library" "FAKETIME='$FAKE_CLOCK'" TZ=UTC \
        "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
}

# The clock tick of a time of day "hh:mm:ss", as the game counts ticks (18.2065 a second).
tick_of() {
    local h m s
    IFS=: read -r h m s <<<"$1"
    echo $(((10#$h * 3600 + 10#$m * 60 + 10#$s) * 182065 / 10000))
}

# --- Record files ------------------------------------------------------------------------------
# A valid hall of fame and roll of honour, as a game would have left them, in directory $1.
place_records() {
    local dir=$1 k
    {
        printf 'Old Hand\r\n 54321 \r\n 2024 \r\n'
        for ((k = 2; k <= 20; k++)); do printf 'OSK PELLOW\r\n 1 \r\n 1993 \r\n'; done
    } >"$dir/HOOFBEAT.txt"
    printf ' 1 \r\nOld Hand\r\n 54321 \r\n 3 \r\n 2024 \r\n' >"$dir/HOOFBEAT.ROL"
    mkdir -p "$WORK/records.before"
    cp -p "$dir"/HOOFBEAT.* "$WORK/records.before/"
}

# The record files in $1 are byte for byte those placed, and nothing else was left beside them
# but the saved game of a game stopped halfway, whole.
check_records_unchanged() {
    local dir=$1 name
    for name in HOOFBEAT.txt HOOFBEAT.ROL; do
        cmp -s "$WORK/records.before/$name" "$dir/$name" || fail "$name changed or damaged"
    done
    if [[ -e $dir/HOOFBEAT.SAV ]]; then
        [[ $(head -1 "$dir/HOOFBEAT.SAV") == "TURFDASH SAVED GAME 2" && $(tail -1 "$dir/HOOFBEAT.SAV") == end ]] ||
            fail "the saved game was left damaged"
    fi
    [[ $(ls -A "$dir" | grep -vx HOOFBEAT.SAV) == $'HOOFBEAT.ROL\nHOOFBEAT.txt' ]] ||
        fail "files left beside the records: $(ls -A "$dir" | tr '\n' ' ')"
}

# --- Playing -----------------------------------------------------------------------------------
# The screen and cursor read together: SNAP_TEXT, SNAP_LINES (rows from index 0), SNAP_LAST (the
# index of the last row with text) and the cursor SNAP_ROW, SNAP_COL (from 1). The cursor is only
# where the game put it while it is shown, that is while the players type an answer.
snapshot() {
    local cursor
    cursor=$(tmux_ display -p -t game '#{cursor_y} #{cursor_x}' 2>/dev/null) || return 1
    SNAP_TEXT=$(tmux_ capture-pane -p -t game 2>/dev/null) || return 1
    SNAP_ROW=$((${cursor% *} + 1))
    SNAP_COL=$((${cursor#* } + 1))
    mapfile -t SNAP_LINES <<<"$SNAP_TEXT"
    SNAP_LAST=$((${#SNAP_LINES[@]} - 1))
    while ((SNAP_LAST > 0)) && [[ -z ${SNAP_LINES[SNAP_LAST]} ]]; do SNAP_LAST=$((SNAP_LAST - 1)); done
}
snap_has() { [[ $SNAP_TEXT == *"$1"* ]]; }
snap_row_is() { [[ ${SNAP_LINES[$1 - 1]:-} == "$2" ]]; }

STABLE_PROMPT="Yes: Just press [ENTER]. No: Type N and press [ENTER]:"
CARD_PATTERN='^OSK: The +[0-9]+ +runners, jockies and owners in the (.*):$'

# How the players answer. ANSWERS, when set, holds one letter per stable-boy question still to
# come, Y to enter and N to rest; without it a horse below 75 % fitness rests (a test may define
# `rests` its own way). At a player's first horse the answer for the second is typed straight
# after, before its question shows (NEXT_HORSE); in the ordinary races and the trophy a space is
# typed after the answer for the last human horse (LAST_HORSE), before the commentary, for the
# commentary's PRESS SPACE. ANSWERED holds the horses answered for in this race, the last one
# marked "space" when the space was typed after it.
ANSWERS=""
QUESTIONS_ANSWERED=0
declare -A ANSWERED=()
declare -A NEXT_HORSE=()
SPACES_TYPED_AHEAD=0
RESTS=0

# The players' names: owner, first horse and second horse of each player in turn.
set_players() {
    PLAYER_NAMES=("$@")
    NEXT_HORSE=()
    local k
    for ((k = 0; k < ${#PLAYER_NAMES[@]}; k += 3)); do
        NEXT_HORSE[${PLAYER_NAMES[k + 1]}]=${PLAYER_NAMES[k + 2]}
    done
    LAST_HORSE=${PLAYER_NAMES[-1]}
}

# From here on the players answer as `answers` says (one letter per question, Y or N).
use_answers() {
    ANSWERS=$1
    QUESTIONS_ANSWERED=0
}

# Whether the players rest `horse` at `fitness` (the screen in SNAP_*), the next of ANSWERS
# being the answer to its question.
rests() {
    local fitness=$2 letter
    [[ -z $ANSWERS ]] && { ((fitness < 75)); return; }
    letter=${ANSWERS:QUESTIONS_ANSWERED:1}
    [[ -n $letter ]] || fail "more stable-boy questions than answers"
    [[ $letter == N ]]
}

# The answer keys for `horse` at `fitness`, added to ANSWER_KEYS: "Enter" or "N Enter" ("n"
# every other time).
add_answer_keys() {
    local resting=0
    rests "$1" "$2" && resting=1
    QUESTIONS_ANSWERED=$((QUESTIONS_ANSWERED + 1))
    if ((resting)); then
        RESTS=$((RESTS + 1))
        ((RESTS % 2)) && ANSWER_KEYS+=(N Enter) || ANSWER_KEYS+=(n Enter)
    else
        ANSWER_KEYS+=(Enter)
    fi
}

# What the game waits for, if anything, told by the last line on screen: prints its kind.
prompt_kind() {
    local last=${SNAP_LINES[SNAP_LAST]:-} above=${SNAP_LINES[SNAP_LAST - 1]:-}
    if [[ $last == "PRESS SPACE" ]]; then echo space
    elif [[ $above == "PRESS RETURN" && $last == "?"* ]]; then echo rules
    elif [[ $last == "How Many Players (1-10):"* ]]; then echo count
    elif [[ $last == "Enter your own name:"* ]]; then echo name
    elif [[ $last == "Enter your first horse's name:"* ]]; then echo name
    elif [[ $last == "Enter your second horse's name:"* ]]; then echo name
    elif [[ $last == "$STABLE_PROMPT" ]]; then echo stable
    elif [[ $last == "Press RETURN"* ]]; then echo fame
    elif [[ $last == "Press a key" ]]; then echo roll
    elif [[ $last == "Press [RETURN] to finish"* ]]; then echo finish
    fi
}

press() { tmux_ send-keys -t game "$@"; }
type_text() { tmux_ send-keys -t game -l -- "$1"; }

# Answers the stable boy's question on screen (and the next one, for a first horse).
answer_stable_boy() {
    local line=${SNAP_LINES[SNAP_LAST - 2]:-} question=${SNAP_LINES[SNAP_LAST - 1]:-} horse fitness
    [[ $line =~ ^STABLE\ BOY:\ (.*)\ is\ at\ +(-?[0-9]+)\ %\ fitness\.$ ]] ||
        fail "no stable boy's line above the question: '$line'"
    horse=${BASH_REMATCH[1]}
    fitness=${BASH_REMATCH[2]}
    [[ -n ${ANSWERED[$horse]:-} ]] && return 0
    ANSWER_KEYS=()
    add_answer_keys "$horse" "$fitness"
    ANSWERED[$horse]=1
    local next=${NEXT_HORSE[$horse]:-}
    if [[ -n $next ]]; then
        # The owner answers for the second horse before its question is on screen, as if it
        # were fit (the fitness is not shown yet).
        add_answer_keys "$next" 100
        ANSWERED[$next]=1
        horse=$next
    fi
    if [[ $horse == "$LAST_HORSE" && $question != *"Grand National?" ]]; then
        ANSWER_KEYS+=(Space)
        ANSWERED[$horse]=space
        SPACES_TYPED_AHEAD=$((SPACES_TYPED_AHEAD + 1))
    fi
    press "${ANSWER_KEYS[@]}"
}

answer_prompt() {
    case $(prompt_kind) in
        space) [[ ${ANSWERED[$LAST_HORSE]:-} == space ]] && return 1; press Space ;;
        rules | fame) press Enter ;;
        count) type_text "$((${#PLAYER_NAMES[@]} / 3))"; press Enter ;;
        name) fail "a name prompt came up in play" ;;
        stable) answer_stable_boy ;;
        roll) press k ;;
        finish) type_text "bye"; press Enter ;;
        *) return 1 ;;
    esac
}

# Plays on, answering every prompt as the players would, until `condition` (a command, given the
# screen in SNAP_*) holds, for at most `seconds`. A prompt is answered once its screen has held
# still for one look and differs from the one last answered.
play_on_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds)) state previous=""
    for (( ; ; )); do
        snapshot || fail "the game's pane is gone"
        state="$SNAP_ROW,$SNAP_COL:$SNAP_TEXT"
        if [[ ${SNAP_LINES[0]:-} =~ $CARD_PATTERN ]]; then
            # Each race's card comes after its questions and the space typed ahead.
            ANSWERED=()
        fi
        "$@" && return 0
        if [[ $state == "$previous" && $state != "${ANSWERED_STATE:-}" ]]; then
            answer_prompt && ANSWERED_STATE=$state
        fi
        previous=$state
        ((SECONDS <= deadline)) || fail "played for $seconds s without: $*"
        if game_ended; then
            # It may have ended just after the look above: what it was waited for may be its end.
            snapshot && "$@" && return 0
            fail "the game ended before: $*"
        fi
        sleep 0.02
    done
}

# Through start-up: the rules, the number of players and the names, typed as they are asked.
play_start_up() {
    wait_for_text "PRESS RETURN" 30
    press Enter
    answer_setup
}
# The number of players and the names, from the player question on.
answer_setup() {
    wait_for_text "How Many Players (1-10):"
    type_text "$((${#PLAYER_NAMES[@]} / 3))"
    press Enter
    local name
    for name in "${PLAYER_NAMES[@]}"; do
        wait_until 10 cursor_after_prompt || fail "no name prompt for $name"
        type_text "$name"
        press Enter
    done
}
cursor_after_prompt() {
    snapshot || return 1
    [[ $(prompt_kind) == name && ${SNAP_LINES[SNAP_LAST]} == *: ]]
}

# Screens of a race, told from SNAP_*: its card, and the track while it runs and once it is over.
card_up() { [[ ${SNAP_LINES[0]:-} =~ $CARD_PATTERN ]]; }
# A row of the track: a horse (╓, or h without UTF-8) and the finish marker (Φ, or |).
TRACK_ROW='^ +((╓|h) *)?(╓|h|Φ|\|)$'
on_track() { [[ ${SNAP_LINES[0]:-} =~ $TRACK_ROW ]]; }
track_running() { on_track && [[ ${SNAP_LINES[SNAP_LAST]} != "PRESS SPACE" ]]; }
track_finished() { on_track && [[ ${SNAP_LINES[SNAP_LAST]} == "PRESS SPACE" ]]; }

# At the first race's card, asks the game finder for answers to the rest of the game that reach
# `goal` (song: the first year's national plays its tune; champion: a player wins), the game
# having been started at time of day `start` ("hh:mm:ss") on a faked clock. The card tells the
# finder which clock tick seeded the game. Sets FOUND_TICK and FOUND_CHAMPIONS, and the answers.
find_answers() {
    local goal=$1 start=$2 first
    [[ -x $GAME_FINDER ]] || fail "no game finder given"
    first=$(tick_of "$start")
    screen_text >"$WORK/card.txt"
    local names
    names=$(IFS=,; echo "${PLAYER_NAMES[*]}")
    "$GAME_FINDER" --names "$names" --ticks "$first-$((first + 4000))" --card "$WORK/card.txt" \
        --goal "$goal" >"$WORK/found" 2>"$WORK/finder.err" ||
        fail "the game finder found nothing: $(cat "$WORK/finder.err")"
    FOUND_TICK=$(sed -n 's/^tick //p' "$WORK/found")
    FOUND_CHAMPIONS=$(sed -n 's/^champions //p' "$WORK/found")
    use_answers "$(sed -n 's/^answers //p' "$WORK/found")"
}

#!/bin/bash
# The game in a terminal of 80x24, as most terminals open: one row short of its screen, it shows
# rows 1 to 24 while the bottom row is blank and rows 2 to 25 while it holds something. Set-up
# screens that scroll are compared line for line with the same screens at 80x25; then a whole
# two-player game plays to its closing screen with every screen's content in view, the banner at
# the top of the stable boy's screens.
source "$(dirname "$0")/lib.sh" "$@"

GAME_DIR=$WORK/records
mkdir -p "$GAME_DIR"

# --- Set-up at 80x25 and at 80x24 ----------------------------------------------------------------
# Four players: their name prompts run past the bottom row, and the screen scrolls. Each prompt
# screen is kept, whole, in $WORK/setup.<rows>/<n>.
set_players Ann Star Comet Bob Dash Flash Cy Blaze Gale Di Ember Frost
setup_screens() {
    local rows=$1 n=0 name
    mkdir -p "$WORK/setup.$rows"
    PANE_ROWS=$rows fresh_game TERM=xterm-256color
    wait_for_text "PRESS RETURN" 30
    # Every row, blank ones too, trailing blanks cut (curses may clear a row's end either way).
    keep() {
        n=$((n + 1))
        tmux_ capture-pane -p -N -t game | head -"$rows" | sed 's/ *$//' >"$WORK/setup.$rows/$n"
        snapshot
        echo "$SNAP_ROW $SNAP_COL" >"$WORK/setup.$rows/$n.cursor"
    }
    keep
    press Enter
    wait_for_text "How Many Players (1-10):"
    type_text 4
    press Enter
    for name in "${PLAYER_NAMES[@]}"; do
        wait_until 10 cursor_after_prompt || fail "no name prompt for $name at 80x$rows"
        keep
        type_text "$name"
        press Enter
    done
    play_on_until 20 question_for Star
    keep
    SETUP_SCREENS=$n
}
question_for() { snap_has "STABLE BOY: $1 is at" && [[ $(prompt_kind) == stable ]]; }
setup_screens 25
setup_screens 24
scrolled=0
for ((n = 1; n <= SETUP_SCREENS; n++)); do
    whole=$WORK/setup.25/$n
    [[ $(wc -l <"$whole") == 25 ]] || fail "screen $n at 80x25 has $(wc -l <"$whole") rows"
    read -r cursor_row cursor_column <"$whole.cursor"
    if [[ -n $(sed -n 25p "$whole") ]]; then
        expected=$(sed -n '2,25p' "$whole")
        cursor_row=$((cursor_row - 1))
        scrolled=$((scrolled + 1))
    else
        expected=$(sed -n '1,24p' "$whole")
    fi
    [[ $(cat "$WORK/setup.24/$n") == "$expected" ]] ||
        fail "set-up screen $n at 80x24: $(diff <(echo "$expected") "$WORK/setup.24/$n")"
    [[ $(cat "$WORK/setup.24/$n.cursor") == "$cursor_row $cursor_column" ]] ||
        fail "cursor of set-up screen $n at 80x24: $(cat "$WORK/setup.24/$n.cursor"), not $cursor_row $cursor_column"
done
((scrolled > 0 && scrolled < SETUP_SCREENS)) ||
    fail "$scrolled of $SETUP_SCREENS set-up screens reached the bottom row"
echo "ok: $SETUP_SCREENS set-up screens at 80x24 are those of 80x25, $scrolled of them from row 2"

# --- A whole game at 80x24 -----------------------------------------------------------------------
BANNER="            TURFDASH   v 2.02"
RUNNER_ROW='^ [0-9]+ \.[^ ].* +[A-Z]\.[^ ]+ +[^ ].*$'
declare -A SEEN=()
runners=20
# What the screen in SNAP_* must show of itself, by the prompt it waits at.
check_in_view() {
    local kind r
    kind=$(prompt_kind)
    [[ -n $kind ]] || return 0
    if [[ $kind == stable && $SNAP_TEXT == *"Grand National?"* ]]; then
        # The national has the starter's welcome at the top instead.
        [[ ${SNAP_LINES[0]} == "BRODEN ASHMEAD: Welcome to the "*" Grand National." ]] ||
            fail "no welcome above the stable boy's question: '${SNAP_LINES[0]}'"
        SEEN[national]=1
    elif [[ $kind == stable ]]; then
        snap_row_is 1 "$BANNER" || fail "no banner above the stable boy's question"
        [[ ${SNAP_LINES[3]} =~ ^Year\ Number\ +[1-3]\ +Race\ Number\ +[1-5]$ ]] ||
            fail "no meeting heading under the banner: '${SNAP_LINES[3]}'"
        SEEN[stable]=1
    elif card_up; then
        runners=$(awk '{ print $3 }' <<<"${SNAP_LINES[0]}")
        for r in $(seq 3 $((runners + 2))); do
            [[ ${SNAP_LINES[r - 1]} =~ $RUNNER_ROW ]] || fail "card row $r: '${SNAP_LINES[r - 1]}'"
        done
        [[ ${SNAP_LINES[2]} == " 1 ."* && ${SNAP_LINES[runners + 1]} == " $runners ."* ]] ||
            fail "the card's first or last runner is out of view"
        SEEN[card]=1
    elif track_finished; then
        # A row for each runner of the card before it.
        for r in $(seq 1 "$runners"); do
            [[ ${SNAP_LINES[r - 1]} =~ $TRACK_ROW ]] || fail "track row $r: '${SNAP_LINES[r - 1]}'"
        done
        SEEN[track]=1
    elif snap_row_is 1 "OSK: That's the end of the year." || snap_row_is 1 "OSK: That's the end of racing."; then
        for r in $(seq 5 14); do
            [[ ${SNAP_LINES[r - 1]} =~ ^\ $((r - 4))\ \.\ .+\ +£\ +[0-9,]+$ ]] ||
                fail "standings row $r: '${SNAP_LINES[r - 1]}'"
        done
        [[ ${SNAP_LINES[15]} == "Best Jockey: "* && ${SNAP_LINES[19]} == "Second best Horse: "* ]] ||
            fail "the statistics are out of view"
        SEEN[standings]=1
    elif [[ $kind == fame ]]; then
        snap_row_is 1 "Name                                                 Year  Total Prize" ||
            fail "the hall of fame's header is out of view"
        for r in $(seq 2 21); do
            [[ ${SNAP_LINES[r - 1]} =~ ^\ $((r - 1))\ \.\ .+\ +[0-9]+\ +£\ +[0-9,]+$ ]] ||
                fail "hall of fame row $r: '${SNAP_LINES[r - 1]}'"
        done
        SEEN[fame]=1
    elif [[ $kind == finish ]]; then
        snap_row_is 1 "               TURFDASH v 2.02" || fail "closing title: '${SNAP_LINES[0]}'"
        snap_has "Thanks for playing TURFDASH - I hope you enjoyed it." || fail "closing thanks"
        SEEN[finish]=1
        return 0
    fi
}
closing_checked() { check_in_view; [[ -n ${SEEN[finish]:-} ]]; }

set_players Ann Star Comet Bob Dash Flash
started=$SECONDS
FAKE_CLOCK='@2031-06-15 14:00:00 x20'
PANE_ROWS=24 fresh_game TERM=xterm-256color
play_start_up
play_on_until 240 closing_checked
for kind in stable national card track standings fame finish; do
    [[ -n ${SEEN[$kind]:-} ]] || fail "no $kind screen was seen"
done
type_text "bye"
press Enter
wait_for_end 20
[[ $(exit_status) == 0 ]] || fail "the game ended with status $(exit_status)"
[[ ! -s $WORK/stderr ]] || fail "the game wrote to stderr: $(cat "$WORK/stderr")"
check_terminal_restored
echo "ok: a whole game at 80x24 in $((SECONDS - started)) s, every screen in view"
echo "PASS"

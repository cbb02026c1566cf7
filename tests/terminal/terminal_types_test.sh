#!/bin/bash
# The terminals players have: xterm-256color, screen, linux and plain xterm (eight colours, the
# bright ones in bold), in a UTF-8 locale and, for two of them, in the C locale. On each, from
# launch to the end of the first race, every colour the game shows on the way comes out as its
# own colour, and the code page's glyphs are readable: as themselves in UTF-8, as plain ASCII
# look-alikes without it, never as anything else.
source "$(dirname "$0")/lib.sh" "$@"

GAME_DIR=$WORK
FAKE_CLOCK='+0 x20'

# Every character on screen is printable ASCII, or (in UTF-8) one of the glyphs allowed.
only_glyphs() {
    local allowed=$1 what=$2 odd
    odd=$(screen_text | tr -d '\n' | sed "s/[ -~$allowed]//g")
    [[ -z $odd ]] || fail "$what: unexpected characters '$odd'"
}

# Checks `colour` (hex digit) over row r, columns from-to.
expect() {
    local r=$1 from=$2 to=$3 colour=$4 what=$5
    [[ $(colours "$r" "$from" "$to") == $(repeat "$colour" $((to - from + 1))) ]] ||
        fail "$what: $(colours "$r" "$from" "$to") for colour $colour"
}

check_terminal() {
    local term=$1 locale=$2 horse=╓ finish=Φ glyphs="╓Φ£" label="$1 $2"
    if [[ $locale == C ]]; then horse=h finish='|' glyphs=""; fi
    tmux_ kill-server 2>/dev/null
    rm -f "$WORK"/status "$WORK"/stty.*
    start_game TERM="$term" LANG="$locale" LC_ALL="$locale"

    wait_until 20 row_is 1 "   ZENTHROP SOFTWARE PRESENTS:" || fail "$label: credits"
    expect 1 4 30 8 "$label: credits (dark grey)"
    wait_for_text "PRESS RETURN" 20
    expect 1 13 30 e "$label: banner (yellow)"
    expect 2 13 41 9 "$label: underline (light blue)"
    expect 5 1 9 7 "$label: heading (light grey)"
    expect 6 1 10 6 "$label: rules (dark yellow)"
    only_glyphs "" "$label: rules"

    set_players Ann Star Comet Bob Dash Flash
    LAST_HORSE=""  # no space typed ahead: the commentary stays up for a look
    press Enter
    wait_for_text "How Many Players (1-10):"
    expect 5 1 24 a "$label: player question (light green)"
    answer_setup
    commentary() { snap_row_is 6 "3.00 Ascot" && [[ $(prompt_kind) == space ]]; }
    play_on_until 20 commentary
    expect 4 1 31 a "$label: meeting heading (light green)"
    expect 6 1 10 d "$label: race name (light magenta)"
    expect 8 1 4 a "$label: OSK"
    play_on_until 10 card_up
    expect 3 1 4 7 "$label: card number"
    expect 3 30 30 c "$label: jockey (light red)"
    expect 3 50 52 9 "$label: owner (light blue)"
    play_on_until 20 track_finished
    local r line column ink
    for r in $(seq 1 20); do
        line=$(row "$r")
        [[ $line =~ $TRACK_ROW ]] || fail "$label: track row $r: '$line'"
        line=${line%%["$horse"]*}
        column=$((${#line} + 1))
        ink=7
        ((r <= 4)) && ink=c
        expect "$r" "$column" "$column" "$ink" "$label: horse on row $r"
        line=$(full_row "$r")
        [[ ${line:29:1} == "$finish" || ${line:29:1} == "$horse" ]] ||
            fail "$label: no finish marker at column 30 on row $r"
    done
    [[ $(screen_text) == *"$finish"* ]] || fail "$label: no finish marker at all"
    for r in $(seq 1 20); do
        [[ $(full_row "$r") == *"$finish"* ]] && { expect "$r" 30 30 f "$label: finish (white)"; break; }
    done
    only_glyphs "$glyphs" "$label: track"
    result() { snap_has "OSK:What a fabbydoozle race!!" && [[ $(prompt_kind) == space ]]; }
    play_on_until 30 result
    expect 1 1 29 a "$label: OSK (light green)"
    expect 2 1 14 9 "$label: TAVIN CRANDEL (light blue)"
    only_glyphs "$glyphs" "$label: result"
    press C-c
    wait_for_end
    check_terminal_restored
    [[ ! -s $WORK/stderr ]] || fail "$label: the game wrote to stderr: $(cat "$WORK/stderr")"
    echo "ok: $label"
}

check_terminal xterm-256color C.UTF-8
check_terminal screen C.UTF-8
check_terminal linux C.UTF-8
check_terminal xterm C.UTF-8
check_terminal xterm-256color C
check_terminal linux C
echo "PASS"

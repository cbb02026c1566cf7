#!/bin/bash
# The game's sixteen colours as the VGA text screen shows them, on a terminal with 256 colours
# (the xterm entries nearest them: BRODEN ASHMEAD's dark yellow is entry 130, not the theme's
# yellow) or with direct colour, on the black of entry 16; the terminal's own colours on a
# terminal with eight, or when the player keeps the theme's colours by option or environment
# (the bright ones drawn bold only with eight colours).
# Checked on the rules screen: the banner in yellow and light blue, the heading in light grey and
# the rules in dark yellow.
source "$(dirname "$0")/lib.sh" "$1"

GAME_DIR=$WORK

# How the screen's foreground colours are sent, one form a line, each once: "ansi" (30-37 and
# 90-97), "bold", "256" (38;5;n, with n) or "rgb" (38;2;r;g;b); and the backgrounds ("bg ...").
colour_forms() {
    tmux_ capture-pane -p -e -N -t game | grep -o $'\e\\[[0-9;:]*m' | tr -d $'\e[m' | tr ':' ';' |
        while IFS=';' read -ra codes; do
            local k=0
            while ((k < ${#codes[@]})); do
                local code=${codes[k]:-0}
                case $code in
                    1) echo bold ;;
                    3[0-7] | 9[0-7]) echo ansi ;;
                    4[0-7]) echo "bg ansi" ;;
                    38 | 48)
                        local what=""
                        [[ $code == 48 ]] && what="bg "
                        if [[ ${codes[k + 1]} == 2 ]]; then
                            # The colon form may leave the colour space empty: 38:2::r:g:b.
                            [[ -z ${codes[k + 2]} ]] && k=$((k + 1))
                            echo "${what}rgb ${codes[k + 2]},${codes[k + 3]},${codes[k + 4]}"
                            k=$((k + 4))
                        else
                            echo "${what}256 ${codes[k + 2]}"
                            k=$((k + 2))
                        fi ;;
                esac
                k=$((k + 1))
            done
        done | sort -u
}

expect() {
    local r=$1 from=$2 to=$3 colour=$4 what=$5
    [[ $(colours "$r" "$from" "$to") == $(repeat "$colour" $((to - from + 1))) ]] ||
        fail "$what: $(colours "$r" "$from" "$to") for colour $colour"
}

# Starts the game with `settings` (environment, then GAME_ARGS), and checks the rules screen:
# its colours, and that they are sent in `kind` (vga, rgb or theme).
check_rules_screen() {
    local kind=$1 label=$2
    shift 2
    fresh_game "$@"
    wait_for_text "PRESS RETURN" 20
    expect 1 13 30 e "$label: banner (yellow)"
    expect 2 13 41 9 "$label: underline (light blue)"
    expect 5 1 9 7 "$label: heading (light grey)"
    expect 6 1 10 6 "$label: rules (dark yellow)"
    [[ $(pane_colours) != *"?"* ]] || fail "$label: a colour that is not the game's: $(pane_colours | grep -m1 '?')"
    local forms
    forms=$(colour_forms)
    case $kind in
        vga)
            grep -qx "256 130" <<<"$forms" || fail "$label: dark yellow is not entry 130: $forms"
            grep -qx "256 227" <<<"$forms" || fail "$label: yellow is not entry 227: $forms"
            grep -qx "bg 256 16" <<<"$forms" || fail "$label: the background is not entry 16: $forms"
            grep -qxE "ansi|bold|bg ansi|(bg )?rgb.*" <<<"$forms" && fail "$label: not only VGA colours: $forms" ;;
        rgb)
            grep -qx "rgb 170,85,0" <<<"$forms" || fail "$label: dark yellow is not #AA5500: $forms"
            grep -qx "rgb 255,255,85" <<<"$forms" || fail "$label: yellow is not #FFFF55: $forms"
            grep -qxE "bold|(bg )?256.*" <<<"$forms" && fail "$label: not only VGA colours: $forms" ;;
        theme | theme-sixteen)
            grep -qx ansi <<<"$forms" || fail "$label: not in the theme's colours: $forms"
            grep -qxE "(bg )?(256|rgb).*" <<<"$forms" && fail "$label: fixed colours sent: $forms"
            # With sixteen colours the bright ones are colours of their own, never bold.
            [[ $kind == theme-sixteen ]] && grep -qx bold <<<"$forms" &&
                fail "$label: bright colours drawn bold: $forms" ;;
    esac
    press C-c
    wait_for_end
    check_terminal_restored
    [[ ! -s $WORK/stderr ]] || fail "$label: the game wrote to stderr: $(cat "$WORK/stderr")"
    echo "ok: $label"
}

check_rules_screen vga "xterm-256color" TERM=xterm-256color
check_rules_screen vga "tmux-256color" TERM=tmux-256color
check_rules_screen theme "xterm-256color, TURFDASH_THEME_COLOURS=1" TERM=xterm-256color \
    TURFDASH_THEME_COLOURS=1
GAME_ARGS=--theme-colours check_rules_screen theme "xterm-256color --theme-colours" \
    TERM=xterm-256color
check_rules_screen theme "xterm, eight colours" TERM=xterm
# xterm itself (XTERM_VERSION) says TERM=xterm but draws 256 colours: it is driven through
# xterm-256color, the VGA colours, or with the theme's all sixteen of them.
check_rules_screen vga "xterm itself, TERM=xterm" TERM=xterm XTERM_VERSION='XTerm(379)'
GAME_ARGS=--theme-colours check_rules_screen theme-sixteen "xterm itself, TERM=xterm --theme-colours" \
    TERM=xterm XTERM_VERSION='XTerm(379)'
# Announcing direct colour on a terminal described with eight: its 256-colour description is
# used where the terminal database has one, and the Linux console has none.
check_rules_screen vga "screen, COLORTERM=truecolor" TERM=screen COLORTERM=truecolor
check_rules_screen theme "linux, COLORTERM=truecolor" TERM=linux COLORTERM=truecolor
GAME_ARGS=--theme-colours check_rules_screen theme "screen, COLORTERM=truecolor --theme-colours" \
    TERM=screen COLORTERM=truecolor
if infocmp xterm-direct >/dev/null 2>&1; then
    check_rules_screen rgb "xterm-direct" TERM=xterm-direct
else
    echo "skipped: xterm-direct (not in the terminal database; ncurses-term has it)"
fi
echo "PASS"

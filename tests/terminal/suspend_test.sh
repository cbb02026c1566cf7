#!/bin/bash
# Ctrl-Z from a shell with job control: the game gives the terminal back while it is stopped,
# and takes it again, screen redrawn, when it is brought back with fg.
source "$(dirname "$0")/lib.sh" "$1"

shell_line() {
    tmux_ send-keys -t game -l -- "$1"
    tmux_ send-keys -t game Enter
}
file_ready() { [[ -s $1 ]]; }

tmux_ new-session -d -s game -x 80 -y 25 "env PS1='$ ' bash --norc --noprofile -i" ||
    fail "tmux would not start"
wait_for_text "$"
shell_line "cd $WORK; stty -g >$WORK/stty.before; clear; $BINARY"
wait_for_text "PRESS RETURN"
game_screen=$(screen_text | head -25)

tmux_ send-keys -t game C-z
wait_for_text "Stopped"
[[ $(pane_flag alternate_on) == 0 ]] || fail "alternate screen left on while stopped"
[[ $(pane_flag cursor_flag) == 1 ]] || fail "cursor hidden while stopped"
shell_line "stty -g >$WORK/stty.stopped"
wait_until 5 file_ready "$WORK/stty.stopped" || fail "the shell did not take the terminal"
cmp -s "$WORK/stty.before" "$WORK/stty.stopped" || fail "terminal settings differ while stopped"

shell_line "fg"
game_is_back() { [[ $(screen_text | head -25) == "$game_screen" ]]; }
wait_until 5 game_is_back || fail "the game's screen was not drawn again"
[[ $(pane_flag alternate_on) == 1 ]] || fail "the game is not back on its own screen"

# The game still takes keys.
tmux_ send-keys -t game Enter
wait_for_text "How Many Players (1-10):"
tmux_ send-keys -t game C-c
wait_for_text "$ "
shell_line "stty -g >$WORK/stty.after"
wait_until 5 file_ready "$WORK/stty.after" || fail "no shell after the game"
cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "terminal settings changed"
[[ $(pane_flag alternate_on) == 0 && $(pane_flag cursor_flag) == 1 ]] || fail "screen not given back"
echo "PASS"

#!/bin/bash
# Ctrl-C, SIGTERM, SIGHUP and the crash signals end the game with the terminal given back
# exactly as it was (settings, cursor, main screen), whether it is in a pause or at a key wait;
# the end of input ends it too, at once, without spinning.
source "$(dirname "$0")/lib.sh" "$1"

new_run() {
    tmux_ kill-server 2>/dev/null
    rm -f "$WORK"/status "$WORK"/stty.*
    start_game "$@"
}

# $1: how to stop it; $2: the screen text to wait for first; $3: the exit status expected.
check_stop() {
    local how=$1 when=$2 expected=$3
    new_run
    wait_for_text "$when"
    case $how in
        C-c | 'C-\') tmux_ send-keys -t game "$how" ;;
        *) kill -s "$how" "$(game_pid)" ;;
    esac
    wait_until 5 game_ended || fail "$how at '$when': the game did not end"
    [[ $(exit_status) == "$expected" ]] || fail "$how at '$when': exit status $(exit_status)"
    check_terminal_restored
    screen_has "ZENTHROP" && fail "$how at '$when': the game's screen left on the main screen"
    echo "ok: $how at '$when'"
}

check_stop C-c "PRESS RETURN" 130
check_stop TERM "ZENTHROP SOFTWARE PRESENTS:" 143
check_stop HUP "   TURFDASH   " 129
check_stop SEGV "ZENTHROP SOFTWARE PRESENTS:" 139
check_stop ABRT "   TURFDASH   " 134
check_stop 'C-\' "ZENTHROP SOFTWARE PRESENTS:" 131

# The end of input: the terminal goes away while the hangup signal is ignored (as under nohup).
tmux_ kill-server 2>/dev/null
rm -f "$WORK"/status
printf '%s\n' '#!/bin/bash' "cd \"$WORK\"" "trap '' HUP" "\"$BINARY\" 2>\"$WORK/stderr\"" \
    "echo \$? >\"$WORK/status\"" >"$WORK/run.sh"
tmux_ new-session -d -s game -x 80 -y 25 "bash $WORK/run.sh" || fail "tmux would not start"
wait_for_text "PRESS RETURN"
tmux_ kill-server
wait_until 3 game_ended || fail "the game went on after its input closed"
[[ $(exit_status) == 1 ]] || fail "end of input: exit status $(exit_status)"
echo "ok: end of input"
echo "PASS"

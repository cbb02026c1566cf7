#!/bin/bash
# Without a terminal on both input and output the game says so in one line on stderr, exits
# with status 1 and draws nothing.
source "$(dirname "$0")/lib.sh" "$1"

expect_refusal() {
    local what=$1 status=$2 out=$3 err=$4
    [[ $status == 1 ]] || fail "$what: exit status $status"
    [[ ! -s $out ]] || fail "$what: drew on its output: $(od -c "$out" | head -3)"
    [[ $(wc -l <"$err") == 1 ]] || fail "$what: stderr is not one line: $(cat "$err")"
    grep -q "interactive terminal" "$err" || fail "$what: stderr says: $(cat "$err")"
}

# Neither end a terminal.
"$BINARY" </dev/null >"$WORK/out" 2>"$WORK/err"
expect_refusal "no terminal at all" $? "$WORK/out" "$WORK/err"

# Only the input redirected (output on the terminal) and only the output redirected.
for redirect in "</dev/null" ">$WORK/out.pane"; do
    rm -f "$WORK/status" "$WORK/err.pane"
    tmux_ kill-server 2>/dev/null
    cat >"$WORK/run.sh" <<SCRIPT
#!/bin/bash
stty -g >"$WORK/stty.before"
"$BINARY" $redirect 2>"$WORK/err.pane"
echo \$? >"$WORK/status.tmp"
stty -g >"$WORK/stty.after"
mv "$WORK/status.tmp" "$WORK/status"
exec sleep 600
SCRIPT
    : >"$WORK/out.pane"
    tmux_ new-session -d -s game -x 80 -y 25 "bash $WORK/run.sh" || fail "tmux would not start"
    wait_for_end
    expect_refusal "with $redirect" "$(exit_status)" "$WORK/out.pane" "$WORK/err.pane"
    [[ -z $(screen_text | tr -d '[:space:]') ]] || fail "with $redirect: something was drawn"
    check_terminal_restored
done
echo "PASS"

#!/bin/bash
# -h and -v answer as --help and --version do; and every way the program can refuse to play is
# told on standard error in lines that fit an 80-column terminal, with the status it exits with.
source "$(dirname "$0")/lib.sh" "$1"

cd "$WORK" || fail "no work folder"
[[ $("$BINARY" -h) == "$("$BINARY" --help)" ]] || fail "-h is not --help"
[[ $("$BINARY" -v) == "$("$BINARY" --version)" ]] || fail "-v is not --version"
[[ $("$BINARY" -v) =~ ^turfdash\ [0-9]+\.[0-9]+$ ]] || fail "-v says: $("$BINARY" -v)"
"$BINARY" -h >/dev/null 2>"$WORK/err" && "$BINARY" -v >/dev/null 2>>"$WORK/err" ||
    fail "-h or -v failed"
[[ ! -s $WORK/err ]] || fail "-h or -v wrote to stderr: $(cat "$WORK/err")"
"$BINARY" -h | grep -q -- "-h, --help" || fail "the help does not name -h"
"$BINARY" -h | grep -q -- "-v, --version" || fail "the help does not name -v"
echo "ok: -h and -v"

# The message in $WORK/err: there, every line within 80 columns, saying `wanted`.
check_message() {
    local what=$1 wanted=$2 line
    [[ -s $WORK/err ]] || fail "$what: nothing on stderr"
    while IFS= read -r line; do
        ((${#line} <= 80)) || fail "$what: a line of ${#line} characters: '$line'"
    done <"$WORK/err"
    [[ $(head -c 10 "$WORK/err") == "turfdash: " ]] || fail "$what: stderr says: $(cat "$WORK/err")"
    tr -s ' \n' ' ' <"$WORK/err" | grep -qF -- "$wanted" || fail "$what: stderr says: $(cat "$WORK/err")"
    echo "ok: $what ($(wc -l <"$WORK/err") lines)"
}
long=$(repeat abcdefghij 12)

# Refused before any terminal is needed.
refuse() {
    local what=$1 status=$2 wanted=$3
    shift 3
    env "$@" >"$WORK/out" 2>"$WORK/err" </dev/null
    local got=$?
    [[ $got == "$status" ]] || fail "$what: exit status $got"
    [[ ! -s $WORK/out ]] || fail "$what: wrote to its output"
    check_message "$what" "$wanted"
}
refuse "an unknown short option" 2 "unknown option '-x'" "$BINARY" -x
refuse "a long unknown option" 2 "unknown option" "$BINARY" "--$long"
refuse "an argument" 2 "unexpected argument 'records'" "$BINARY" records
refuse "no terminal" 1 "interactive terminal" "$BINARY"
refuse "no home for the records" 1 "nowhere for the records" \
    -u HOME -u XDG_DATA_HOME "$BINARY" --user-records

# Refused on a terminal: the game is run in tmux, its stderr kept. Curses keeps for good what it
# began for a terminal it then cannot drive: a sanitizer's report of that is not the game's.
refuse_on_terminal() {
    local what=$1 status=$2 wanted=$3
    shift 3
    tmux_ kill-server 2>/dev/null
    rm -f "$WORK/status" "$WORK/err"
    printf '%q ' "$@" >"$WORK/command"
    cat >"$WORK/run.sh" <<SCRIPT
#!/bin/bash
export ASAN_OPTIONS=detect_leaks=0
env $(cat "$WORK/command") 2>"$WORK/err"
echo \$? >"$WORK/status.tmp"
mv "$WORK/status.tmp" "$WORK/status"
exec sleep 600
SCRIPT
    tmux_ new-session -d -s game -x 80 -y 25 "bash $WORK/run.sh" || fail "tmux would not start"
    wait_for_end
    [[ $(exit_status) == "$status" ]] || fail "$what: exit status $(exit_status)"
    check_message "$what" "$wanted"
}
refuse_on_terminal "no terminal type" 1 "TERM is not set" -u TERM "$BINARY"
# A dumb terminal plays the game as lines of text; a printing terminal is still refused.
refuse_on_terminal "a terminal that cannot place the cursor" 1 "type 'tty33'" TERM=tty33 "$BINARY"
refuse_on_terminal "an unknown terminal type" 1 "cannot drive a terminal of type" TERM="no-such-$long" "$BINARY"
# A file where the records' folder would be made, its name longer than a line.
: >"$WORK/$long"
refuse_on_terminal "a records folder that cannot be made" 1 "cannot make the directory" \
    XDG_DATA_HOME="$WORK/$long/data" "$BINARY" --user-records
echo "PASS"

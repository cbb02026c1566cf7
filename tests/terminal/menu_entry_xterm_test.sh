#!/bin/bash
# The menu entry as a desktop starts it: its own Exec line, in Debian's xterm at the size xterm
# opens at, 80x24, on an X server of its own (Xvfb). The game plays there: its credits come up,
# never the message asking for more room. Skips where xterm or Xvfb is not installed.
source "$(dirname "$0")/lib.sh" "$@"

for tool in xterm Xvfb script; do
    command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 77; }
done
[[ -f $BUILD_DIR/CMakeCache.txt ]] || fail "no build directory given to install from"
cmake --install "$BUILD_DIR" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$WORK/install.log")"
desktop=$WORK/prefix/share/applications/turfdash.desktop
[[ -f $desktop ]] || fail "no menu entry installed"
[[ $(sed -n 's/^Terminal=//p' "$desktop") == true ]] || fail "the menu entry does not open a terminal"
command=$(sed -n 's/^Exec=//p' "$desktop")
[[ -n $command && $command != *%* ]] || fail "the menu entry's Exec: '$command'"

# The programs started from the X server and xterm, by their process ids, are ended at the end.
started=()
finish() {
    local process
    for process in "${started[@]}"; do kill "$process" 2>/dev/null; done
    cleanup
}
trap finish EXIT

# Xvfb picks a free display and tells its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
started+=($!)
wait_until 15 test -s "$WORK/display" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=:$(head -1 "$WORK/display")

# As the desktop does, the Exec line run in the terminal, the game found on the PATH; script(1)
# keeps what the game sends xterm. The player's home is new, with no records in it.
mkdir -p "$WORK/home"
cat >"$WORK/menu.sh" <<SCRIPT
stty size >"$WORK/size"
exec $command
SCRIPT
env -u TERM -u COLORTERM -u XTERM_VERSION -u XDG_DATA_HOME -u XDG_STATE_HOME \
    HOME="$WORK/home" PATH="$WORK/prefix/games:$PATH" \
    xterm -geometry 80x24 -e script -q -f -c "bash $WORK/menu.sh" "$WORK/typescript" \
    >"$WORK/xterm.log" 2>&1 &
started+=($!)
sent_has() { [[ -f $WORK/typescript ]] && LC_ALL=C grep -aqF -- "$1" "$WORK/typescript"; }
wait_until 30 sent_has "ZENTHROP SOFTWARE PRESENTS:" || {
    echo "--- what xterm was sent ---" >&2
    [[ -f $WORK/typescript ]] && LC_ALL=C tr -c '[:print:]\n' '.' <"$WORK/typescript" | head -c 3000 >&2
    fail "no credits in xterm: $(cat "$WORK/xterm.log")"
}
[[ $(cat "$WORK/size") == "24 80" ]] || fail "xterm opened at $(cat "$WORK/size"), not 24 rows of 80"
sent_has "This terminal is" && fail "xterm at 80x24 was told to make room"
wait_until 30 sent_has "PRESS RETURN" || fail "the credits did not go on to the rules"
echo "ok: the menu entry '$command' plays in xterm at 80x24"
echo "PASS"

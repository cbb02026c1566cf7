#!/bin/bash
# A HOOFBEAT.SAV that is a link to no file, as someone may leave one: the game makes no file
# where it leads. Its first save point says once, in plain words, that the game is not saved
# there, and the game goes on; the next meeting says nothing more, and the link stays as it was.
source "$(dirname "$0")/lib.sh" "$@"

GAME_DIR=$WORK/records
ELSEWHERE=$WORK/elsewhere
mkdir -p "$GAME_DIR" "$ELSEWHERE"
ln -s "$ELSEWHERE/SAVED" "$GAME_DIR/HOOFBEAT.SAV"
set_players Ann Star Comet
FAKE_CLOCK='+0 x20'
NOT_SAVED="Game not saved in HOOFBEAT.SAV: it is a link that leads to no file"

nothing_made() {
    [[ -z $(ls -A "$ELSEWHERE") ]] || fail "made where the link leads: $(ls -A "$ELSEWHERE")"
    [[ $(readlink "$GAME_DIR/HOOFBEAT.SAV") == "$ELSEWHERE/SAVED" ]] || fail "the link changed"
    [[ $(ls -A "$GAME_DIR") == HOOFBEAT.SAV ]] || fail "left in the folder: $(ls -A "$GAME_DIR" | tr '\n' ' ')"
}

CARRY_ON=1 fresh_game
play_start_up
wait_for_text "$NOT_SAVED" 30
[[ $(count_of "$NOT_SAVED") == 1 ]] || fail "told $(count_of "$NOT_SAVED") times"
nothing_made
echo "ok: the first save point says the game is not saved there"

# Told once: the next meeting's save point says nothing.
told_again=0
at_newmarket() {
    snap_has "$NOT_SAVED" && told_again=$((told_again + 1))
    [[ ${SNAP_LINES[0]:-} =~ $CARD_PATTERN && ${BASH_REMATCH[1]} == *Newmarket* ]]
}
play_on_until 5 eval '! snap_has "$NOT_SAVED"'
play_on_until 120 at_newmarket
((told_again == 0)) || fail "told again at a later save point"
nothing_made
echo "ok: the game goes on, told once"

kill -KILL "$(game_pid)"
wait_for_end
nothing_made
echo "PASS"

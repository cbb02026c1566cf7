#!/bin/bash
# A whole game in plain mode through a pipe, answers typed as lines: the game writes lines of text
# only, asks every question and hears it answered, tells each race in words, and leaves the same
# record files as the full-screen game played with the same seed and the same answers.
#
# Both games run on a clock that moves on a fixed step at each reading, so each game's course is
# fixed by its start. The game finder tells from the full-screen game's first card which tick
# seeded it; the plain game, which reads the clock first of all for its seed, is started within
# that very tick.
source "$(dirname "$0")/lib.sh" "$@"

STEP=0.06
FAKE_CLOCK="@2031-06-15 14:00:00 i$STEP"
fake_clock_settings >/dev/null || { echo "SKIP: faketime's library is not installed"; exit 77; }
LC_ALL=C readelf -l "$BINARY" 2>/dev/null | grep -q "program interpreter" ||
    { echo "SKIP: $BINARY is not linked dynamically: faketime cannot change its clock"; exit 77; }
[[ -x $GAME_FINDER ]] || fail "no game finder given"

# --- The same game full screen --------------------------------------------------------------------
GAME_DIR=$WORK/full
mkdir -p "$GAME_DIR"
set_players Ann Star Comet Bob Dash Flash
use_answers "$(repeat Y 80)"
start_game TERM=xterm-256color
play_start_up
play_on_until 60 card_up
screen_text >"$WORK/card.txt"
first=$(tick_of 14:00:00)
"$GAME_FINDER" --names Ann,Star,Comet,Bob,Dash,Flash --ticks "$first-$((first + 400))" \
    --card "$WORK/card.txt" --goal champion >"$WORK/found" 2>"$WORK/finder.err" ||
    fail "the game finder found nothing: $(cat "$WORK/finder.err")"
seed_tick=$(sed -n 's/^tick //p' "$WORK/found")
closing_up() { [[ $(prompt_kind) == finish ]]; }
play_on_until 200 closing_up
press Enter
wait_for_end
[[ $(exit_status) == 0 ]] || fail "full-screen game ended with status $(exit_status)"

# --- In plain mode, through a pipe ----------------------------------------------------------------
# Return at the rules, two players and their names, then a space and a Return for ever: a blank
# answer enters every horse, and each PRESS SPACE takes its space.
# The middle of the seed tick, as a time of day.
FAKE_CLOCK="@2031-06-15 $(awk -v t="$seed_tick" 'BEGIN {
    s = (t + 0.5) * 10000 / 182065; h = int(s / 3600); m = int((s - h * 3600) / 60)
    printf "%02d:%02d:%09.6f", h, m, s - h * 3600 - m * 60 }') i$STEP"
clock=$(fake_clock_settings)
mkdir -p "$WORK/plain"
(
    cd "$WORK/plain" || exit 99
    { printf '\n2\nAnn\nStar\nComet\nBob\nDash\nFlash\n'; yes ' '; } |
        eval "env $clock TERM=xterm-256color \"$BINARY\" --plain" >"$WORK/plain.out" 2>"$WORK/plain.err"
    echo $? >"$WORK/plain.status"
)
out=$WORK/plain.out
[[ $(cat "$WORK/plain.status") == 0 ]] ||
    fail "plain game ended with status $(cat "$WORK/plain.status"): $(cat "$WORK/plain.err"; tail -5 "$out")"
[[ ! -s $WORK/plain.err ]] || fail "plain game wrote on stderr: $(cat "$WORK/plain.err")"
! LC_ALL=C grep -q $'\e' "$out" || fail "an escape byte in the output: $(LC_ALL=C grep -m3 $'\e' "$out" | od -c | head)"
[[ $(tail -c1 "$out" | od -An -c | tr -d ' ') == '\n' ]] || fail "the last line was left open"

# The same first race as the full-screen game's.
diff <(grep -v '^$' "$WORK/card.txt") <(grep -m1 -A21 -E "$CARD_PATTERN" "$out") >"$WORK/cards.diff" ||
    fail "another first race in plain mode: $(cat "$WORK/cards.diff")"

# Each question stands at the end of a line that its answer closed: the echo of the answer, then
# the new line.
has_line() { grep -qxF -- "$1" "$out" || fail "no line '$1'"; }
has_line "   ZENTHROP SOFTWARE PRESENTS: (in association with KELVARIN Software)"
has_line "? "
has_line "How Many Players (1-10):2"
for answered in "Enter your own name:Ann" "Enter your first horse's name:Star" \
    "Enter your second horse's name:Comet" "Enter your own name:Bob" \
    "Enter your first horse's name:Dash" "Enter your second horse's name:Flash"; do
    has_line "$answered"
done
stable_prompt="Yes: Just press [ENTER]. No: Type N and press [ENTER]:"
questions=$(grep -c "^STABLE BOY: .* is at .* % fitness\.$" "$out")
answers=$(grep -cxF -e "$stable_prompt" -e "$stable_prompt " "$out")
((questions >= 15 * 2 && questions == answers)) ||
    fail "$questions stable-boy questions, $answers answered as asked"
((questions == $(grep -cF -- "$stable_prompt" "$out"))) || fail "a question written twice or cut"
[[ $(tail -1 "$out") == "Press [RETURN] to finish " ]] || fail "the end: '$(tail -1 "$out")'"
# Rows of asterisks and the track are no lines of text.
! grep -qxE '[ *]+' "$out" || fail "a row of asterisks was written"
! grep -qE '^ *(╓|Φ)' "$out" || fail "the track was written"

# Every race run is told: its start, its quarters and its finish, between its card and its PRESS
# SPACE; a cancelled race is not.
cards=$(grep -cE "$CARD_PATTERN" "$out")
cancelled=$(grep -c "Race cancelled!!" "$out")
starts=$(grep -cE "^BRODEN ASHMEAD: They're off! [0-9]+ runners\.$" "$out")
finishes=$(grep -cE "^BRODEN ASHMEAD: (Past the post: first .*\.|It's all over, .*)$" "$out")
halfways=$(grep -cE "^BRODEN ASHMEAD: Halfway, and it's .+, then .+, then .+!$" "$out")
((cards == 15 && starts == cards - cancelled && finishes == starts && halfways == starts)) ||
    fail "$cards cards, $cancelled cancelled, $starts starts, $halfways halfways, $finishes finishes told"
awk '/^BRODEN ASHMEAD: They.re off!/ { told = 1 } /^BRODEN ASHMEAD: Past the post/ { told = 0 }
     /^PRESS SPACE$/ && told { exit 1 }' "$out" || fail "a race's PRESS SPACE came before its finish"
# The winner told at the post is the winner the result names.
awk '/^BRODEN ASHMEAD: Past the post: first / {
         told = $0; sub(/^BRODEN ASHMEAD: Past the post: first /, "", told); sub(/[,.].*$/, "", told) }
     /^OSK: The winner was / {
         if (index($0, "OSK: The winner was " told " of ") != 1) { print "told " told ": " $0; exit 1 }
         winners++ }
     END { if (winners < 10) { print winners " winners"; exit 1 } }' "$out" >"$WORK/winners" ||
    fail "winners: $(cat "$WORK/winners")"

for name in HOOFBEAT.txt HOOFBEAT.ROL; do
    [[ -s $WORK/plain/$name ]] || fail "plain game left no $name"
    cmp -s "$WORK/plain/$name" "$GAME_DIR/$name" ||
        fail "$name differs: $(diff <(tr -d '\r' <"$WORK/plain/$name") <(tr -d '\r' <"$GAME_DIR/$name") | head)"
done
[[ $(ls -A "$WORK/plain") == "$(ls -A "$GAME_DIR")" ]] ||
    fail "files left: plain $(ls -A "$WORK/plain" | tr '\n' ' '), full screen $(ls -A "$GAME_DIR" | tr '\n' ' ')"
echo "PASS"

#!/bin/bash
# Input that must not freeze or break the game: a megabyte pasted at a prompt is taken as it comes
# (the line keeping its first 255 characters) and the game goes on answering at once; an escape
# sequence whose number has more digits than any number holds is one key that types nothing. A
# name pasted with its Enter is taken whole and the game goes on to the next question.
source "$(dirname "$0")/lib.sh" "$1"

start_game
wait_for_text "PRESS RETURN"
tmux_ send-keys -t game Enter
wait_for_text "How Many Players (1-10):"

head -c $((1 << 20)) /dev/zero | tr '\0' x >"$WORK/paste"
tmux_ load-buffer -b big "$WORK/paste"
started=$EPOCHREALTIME
tmux_ paste-buffer -b big -t game
# Keys beyond the line's 255 characters type nothing, so the game has taken the paste once its
# echo stands still.
stable=0 last=""
until ((stable >= 10)); do
    sleep 0.05
    now=$(screen_text)
    if [[ $now == "$last" ]]; then ((stable++)); else stable=0 last=$now; fi
    [[ $(bc <<<"$EPOCHREALTIME - $started < 5") == 1 ]] || fail "the game was still taking the paste after 5 s"
done
[[ $(row 5) == "How Many Players (1-10):x"* ]] || fail "the paste typed nothing: '$(row 5)'"
# Then it answers at once: Esc clears the answer, the escape sequence types nothing.
answered=$EPOCHREALTIME
tmux_ send-keys -t game Escape
tmux_ send-keys -H -t game 1b 5b $(printf '39 %.0s' {1..13}) 7e
tmux_ send-keys -t game -l 1
wait_until 1 row_is 5 "How Many Players (1-10):1" || fail "no answer within a second after the paste: '$(row 5)'"
took=$(bc <<<"$answered - $started")
tmux_ send-keys -t game Enter
wait_for_text "Enter your own name:" 5

# Far longer than the 15 keys the type-ahead buffer holds, and its Enter at the end.
name="Alexander Wimbleford-Smythe"
printf '%s\r' "$name" >"$WORK/name"
tmux_ load-buffer -b name "$WORK/name"
tmux_ paste-buffer -b name -t game
wait_for_text "Enter your first horse's name:" 5
screen_text | grep -qx "Enter your own name:$name" || fail "the pasted name was not taken whole"
set_players "$name" Dobbin Nag
for horse in Dobbin Nag; do
    type_text "$horse"
    press Enter
    sleep 0.1
done
# The race card names each runner's owner in full.
play_on_until 60 snap_has "runners, jockies and owners"
screen_text | grep -q " $name\$" || fail "the race card has not the owner's whole name"
[[ ! -s $WORK/stderr ]] || fail "the game complained: $(cat "$WORK/stderr")"
echo "PASS: a megabyte pasted ($took s), an overflowing escape sequence and a pasted name"

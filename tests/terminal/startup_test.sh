#!/bin/bash
# From launch to the player-count question: the credits, the flashing title with the galloping
# horse, the rules and the banner, with their texts, places and colours.
source "$(dirname "$0")/lib.sh" "$1"

stars=$(printf '*%.0s' {1..16})
repeat() { local text=$1 times=$2 out=""; for ((; times > 0; times--)); do out+=$text; done; echo "$out"; }

start_game

credits="   ZENTHROP SOFTWARE PRESENTS:"
wait_until 5 row_is 1 "$credits" || fail "credits, first part"
[[ $(colours 1 4 30) == $(repeat 8 27) ]] || fail "credits not in dark grey: $(colours 1 4 30)"
wait_until 5 row_is 1 "$credits (in association with KELVARIN Software)" || fail "credits, second part"

wait_until 5 row_is 4 "  $stars   TURFDASH   $stars" || fail "title line at row 4, columns 3 to 48"
title_colours_are() { [[ $(colours 4 3 48) == "$1" ]]; }
phase_one="$(repeat e9 8)$(repeat c 14)$(repeat e9 8)"
phase_two="$(repeat 9e 8)$(repeat c 14)$(repeat 9e 8)"
wait_until 5 title_colours_are "$phase_one" || fail "stars yellow then blue: $(colours 4 3 48)"
wait_until 5 title_colours_are "$phase_two" || fail "stars blue then yellow: $(colours 4 3 48)"

horse_row="$(printf '%33s' '')╓"
wait_until 10 row_is 6 "$horse_row" || fail "horse at row 6, column 34: '$(row 6)'"
[[ $(colours 6 34 34) == e ]] || fail "horse not yellow"
[[ $(row 4) == "  $stars   TURFDASH   $stars" ]] || fail "title line lost under the horse"

wait_for_text "PRESS RETURN"
expected_rules=(
    "            TURFDASH   v 2.02"
    "            -----------------------------"
    "" ""
    "Your aim:"
    "To be the trainer with the most money after three years of horse racing."
    ""
    "The rules"
    "   Each player (including computer players) has 2 horses."
    "   There are 5 races a year for 3 years."
    "   Each race you must choose whether to enter your horses. Entering them"
    "   might win you money but resting them restores their fitness."
    "   The fitter a horse is the faster he runs in races so choosing race or"
    "   rest is a crucial decision: save horses for the big race or enter"
    "   them and try to scoop more prizes - you decide!!"
    "" ""
    "PRESS RETURN"
    "?"
)
for i in "${!expected_rules[@]}"; do
    [[ $(row $((i + 1))) == "${expected_rules[i]}" ]] || fail "rules row $((i + 1)): '$(row $((i + 1)))'"
done
[[ $(colours 1 13 30) == $(repeat e 18) ]] || fail "banner title not yellow"
[[ $(colours 2 13 41) == $(repeat 9 29) ]] || fail "banner underline not light blue"
[[ $(colours 5 1 9)$(colours 8 1 9) == $(repeat 7 18) ]] || fail "headings not light grey"
[[ $(colours 6 1 10)$(colours 9 4 10) == $(repeat 6 17) ]] || fail "rules not dark yellow"
[[ $(colours 18 1 12) == $(repeat 7 12) ]] || fail "PRESS RETURN not light grey"
[[ $(pane_flag cursor_flag) == 1 && $(pane_flag cursor_y) == 18 && $(pane_flag cursor_x) == 2 ]] ||
    fail "cursor not shown after '? '"

tmux_ send-keys -t game Enter
question="How Many Players (1-10):"
wait_until 5 row_is 5 "$question" || fail "player-count question on row 5"
[[ $(row 1) == "${expected_rules[0]}" && -z $(row 4) ]] || fail "banner above the question"
[[ $(colours 5 1 24) == $(repeat a 24) ]] || fail "question not light green"

# Answers that are no player count bring the question back on the next line.
asked=1
for answer in 0 11 -3 two 2.5; do
    tmux_ send-keys -t game -l -- "$answer"
    tmux_ send-keys -t game Enter
    asked=$((asked + 1))
    wait_until 5 row_is $((4 + asked)) "$question" || fail "question not asked again after '$answer'"
    [[ $(row $((3 + asked))) == "$question$answer" ]] || fail "answer '$answer' not echoed"
done
[[ $(count_of "$question") == "$asked" ]] || fail "question asked $(count_of "$question") times"
screen_has "Player  1" && fail "a bad answer was taken"

tmux_ send-keys -t game C-c
wait_for_end
check_terminal_restored
echo "PASS"

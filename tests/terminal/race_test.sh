#!/bin/bash
# The first race of a one-player game on the real terminal: the stable boy's questions, the race
# card with its columns and colours, the track with its glyphs and colours as the race ends, and
# the result naming horses that did reach the finish, with their owners, jockey and prizes.
# The clock runs ten times as fast when libfaketime is installed.
source "$(dirname "$0")/lib.sh" "$1"

# The column (from 1) where `text` first stands in `line`, 0 when it is not there.
column_of() {
    local line=$1 text=$2
    [[ $line == *"$text"* ]] || { echo 0; return; }
    local before=${line%%"$text"*}
    echo $((${#before} + 1))
}
# Field of a runner line of the card: columns `from` to `to`, trailing blanks cut.
field() {
    local text
    text=$(cut -c"$2-$3" <<<"$1")
    echo "${text%"${text##*[! ]}"}"
}

speed_up_clock x10
set_players Ann Dobbin Nag
start_game
play_start_up

# One question per horse, in light red, with the answer prompt in light grey.
prompt="Yes: Just press [ENTER]. No: Type N and press [ENTER]:"
wait_for_text "STABLE BOY: Dobbin is at  100 % fitness."
wait_until 5 screen_has "$prompt" || fail "no answer prompt"
question=$(screen_text | grep -nF "STABLE BOY: Dobbin" | cut -d: -f1)
[[ -z $(row $((question - 1))) ]] || fail "no empty line before the question"
[[ $(row $((question + 1))) == "Ann, should he run in the 3.00 Ascot?" ]] ||
    fail "owner's line: '$(row $((question + 1)))'"
[[ $(row $((question + 2))) == "$prompt" ]] || fail "prompt line: '$(row $((question + 2)))'"
[[ $(colours "$question" 1 40) == $(repeat c 40) ]] || fail "question not light red"
[[ $(colours $((question + 1)) 1 37) == $(repeat c 37) ]] || fail "owner's line not light red"
[[ $(colours $((question + 2)) 1 54) == $(repeat 7 54) ]] || fail "prompt not light grey"
press Enter
wait_for_text "STABLE BOY: Nag is at  100 % fitness."
wait_until 5 row_is $((question + 6)) "$prompt" || fail "second question's prompt"
# Any answer but N enters the horse.
type_text y
wait_until 5 row_is $((question + 6)) "${prompt}y" || fail "answer not echoed after the colon"
press Enter

# The sketch ends at a space-bar wait; the card follows.
wait_until 60 screen_has "PRESS SPACE" || fail "no space-bar wait after the sketch"
press Space
header="OSK: The  20  runners, jockies and owners in the 3.00 Ascot:"
wait_until 10 row_is 1 "$header" || fail "card heading: '$(row 1)'"
wait_until 5 row_is 23 "PRESS SPACE" || fail "card's space-bar prompt on row 23"
[[ $(colours 1 1 ${#header}) == $(repeat a ${#header}) ]] || fail "card heading not light green"
[[ -z $(row 2) ]] || fail "row 2 of the card not empty"

# Runner i on row i + 2: number and horse in light grey, jockey at column 30 in light red,
# owner at column 50 in light blue. Everybody enters at full fitness, so the field is the
# twenty racing horses in horse order.
owners=("Ann" "The Foxy Gentleman" "Osric Wimbleford" "Jeramiah Joblins" "Mr.A.Vollbrecht"
    "Martin Cobbold" "J.R.Ewing" "Baron Snozz" "Sir Bartram Quayle" "Benjamin Eggweather")
declare -a horse_of jockey_of owner_of
card_colours=$(pane_colours)
for ((i = 1; i <= 20; i++)); do
    line=$(full_row $((i + 2)))
    number=" $i ."
    [[ ${line:0:${#number}} == "$number" ]] || fail "runner $i numbered as '${line:0:5}'"
    horse_of[i]=$(field "$line" $((${#number} + 1)) 29)
    jockey_of[i]=$(field "$line" 30 49)
    owner_of[i]=$(field "$line" 50 80)
    [[ -n ${horse_of[i]} && ${line:28:1} == " " ]] || fail "runner $i: horse field '${line:0:30}'"
    [[ ${jockey_of[i]} =~ ^[A-Z]\.[A-Za-z]+$ ]] || fail "runner $i: jockey '${jockey_of[i]}'"
    [[ ${owner_of[i]} == "${owners[(i - 1) / 2]}" ]] || fail "runner $i: owner '${owner_of[i]}'"
    ink=$(sed -n "$((i + 2))p" <<<"$card_colours")
    [[ ${ink:0:$((${#number} + ${#horse_of[i]}))} =~ ^7+$ ]] || fail "runner $i: horse not light grey"
    [[ ${ink:29:${#jockey_of[i]}} =~ ^c+$ ]] || fail "runner $i: jockey not light red: $ink"
    [[ ${ink:49:${#owner_of[i]}} =~ ^9+$ ]] || fail "runner $i: owner not light blue: $ink"
done
[[ ${horse_of[1]} == Dobbin && ${horse_of[2]} == Nag ]] || fail "the player's horses not first"

# The track: runner i on row i. When the race is over every row holds one horse between
# columns 2 and 30 with a blank before it, and the finish marker at column 30 unless the
# horse stands on it; at least the three placed horses stand on it.
press Space
wait_until 30 row_is 22 "PRESS SPACE" || fail "the race did not end at a space-bar wait"
track_colours=$(pane_colours)
finished=()
for ((i = 1; i <= 20; i++)); do
    line=$(row "$i")
    horse=$(column_of "$line" "╓")
    ((horse >= 2 && horse <= 30)) || fail "row $i: no horse on the track: '$line'"
    rest=${line:horse}
    [[ $rest != *"╓"* ]] || fail "row $i: two horses"
    [[ -z ${line:0:horse-1} || ${line:0:horse-1} =~ ^\ +$ ]] || fail "row $i: litter before the horse"
    ink=$(sed -n "${i}p" <<<"$track_colours")
    expected=7
    ((i <= 2)) && expected=c
    [[ ${ink:horse-1:1} == "$expected" ]] ||
        fail "row $i: horse in colour ${ink:horse-1:1}, not $expected"
    if ((horse == 30)); then
        finished[i]=1
        [[ -z $rest ]] || fail "row $i: something after the finished horse: '$rest'"
    else
        [[ $(column_of "$line" "Φ") == 30 && $rest =~ ^\ *Φ$ ]] || fail "row $i: finish marker: '$line'"
        [[ ${ink:29:1} == f ]] || fail "row $i: finish marker in colour ${ink:29:1}, not bright white"
    fi
done
((${#finished[@]} >= 3)) || fail "only ${#finished[@]} horses at the finish"
[[ -z $(row 21) ]] || fail "row 21 not empty: '$(row 21)'"

# The result: the three placed horses are finishers, each with its owner from the card, and
# the winner's jockey is the one the card named. Prizes of the first race of the first year.
# The slot whose card line names `horse of owner`, 0 for none. Names may hold " of " themselves.
slot_of() {
    local i
    for ((i = 1; i <= 20; i++)); do
        [[ "${horse_of[i]} of ${owner_of[i]}" == "$1" ]] && echo "$i" && return
    done
    echo 0
}
check_placed() {
    local line=$1 prefix=$2 prize=$3 what=$4
    local text=${line#"$prefix"}
    [[ $text != "$line" && $text == *" - £ $prize" ]] || fail "$what line: '$line'"
    local slot
    slot=$(slot_of "${text%" - £ $prize"}")
    ((slot > 0)) || fail "$what: no runner on the card is '${text%" - £ $prize"}'"
    [[ ${finished[slot]:-} == 1 ]] || fail "$what: ${horse_of[slot]} did not reach the finish"
    echo "$slot"
}
press Space
wait_until 30 screen_has "OSK: Thank you Taviny Boy." || fail "the result did not finish"
wait_for_text "PRESS SPACE"
[[ $(row 1) == "OSK:What a fabbydoozle race!!" ]] || fail "result row 1: '$(row 1)'"
[[ $(row 2) =~ ^TAVIN\ CRANDEL:.+,\ Osk$ ]] || fail "result row 2: '$(row 2)'"
winner=$(check_placed "$(row 3)" "OSK: The winner was " 5500 winner) || exit 1
[[ $(row 4) == "TAVIN CRANDEL: Ridden by ${jockey_of[winner]}" ]] ||
    fail "jockey line: '$(row 4)', the card has ${jockey_of[winner]}"
second=$(check_placed "$(row 5)" "OSK: Second was " 2750 second) || exit 1
third=$(check_placed "$(row 6)" "TAVIN CRANDEL: Third was " 1500 third) || exit 1
((winner != second && second != third && winner != third)) || fail "one horse placed twice"
[[ $(row 7) == "OSK: Thank you Taviny Boy." ]] || fail "result row 7: '$(row 7)'"
speakers=(a 9 a 9 a 9 a)
for r in 1 2 3 4 5 6 7; do
    [[ $(colours "$r" 1 13) == $(repeat "${speakers[r - 1]}" 13) ]] || fail "result row $r colour"
done

press C-c
wait_for_end
[[ $(exit_status) == 130 ]] || fail "exit status $(exit_status)"
[[ ! -s $WORK/stderr ]] || fail "the game wrote to stderr: $(cat "$WORK/stderr")"
check_terminal_restored
echo "PASS"

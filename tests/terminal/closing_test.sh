#!/bin/bash
# A whole one-player game on the real terminal, with the clock sped up twenty times, played to its
# end over record files already holding nineteen great results and twenty-one champions: the
# hall of fame, the two pages of the roll of honour and the closing screen, then the program
# ends normally with the terminal given back, and both files are rewritten whole.
source "$(dirname "$0")/lib.sh" "$1"

if ! speed_up_clock x20 "2031-06-15 12:00:00"; then
    echo "SKIP: libfaketime is not installed, and a whole game in real time takes too long"
    exit 77
fi
YEAR=2031

pad() { local text=$1; while ((${#text} < $2)); do text+=" "; done; echo "$text"; }
with_commas() {
    local digits=$1 out=""
    while ((${#digits} > 3)); do out=",${digits: -3}$out" digits=${digits:0:${#digits}-3}; done
    echo "$digits$out"
}
# The game's record-file lines: text as it is (in the code page), numbers as " 123 ", CR LF.
text_line() { printf '%s\r\n' "$1"; }
number_line() { printf ' %s \r\n' "$1"; }
# UTF-8 as the screen shows it, from the code page's pound sign.
shown() { sed 's/\x9C/£/g' <<<"$1"; }

# The records the game starts from. Nobody can win half a million in one game, so hall entries
# 1 to 19 stay where they are; entry 20 has nothing, so any player with money takes its place.
GAME=$WORK/game
mkdir -p "$GAME"
declare -a fame_name fame_prize fame_year
fame_name[1]="Lady Penelope Fortescue-Smythe of Lower Wallop Hall"
fame_name[2]=$'Bet\x9CLot, "the Plunger"'
for k in {3..19}; do fame_name[k]="Trainer $k"; done
fame_name[20]="Nobody Much"
for k in {1..19}; do fame_prize[k]=$((975000 - 25000 * (k - 1))) fame_year[k]=$((1990 + k)); done
fame_prize[20]=0 fame_year[20]=2020
for k in {1..20}; do
    text_line "${fame_name[k]}"
    number_line "${fame_prize[k]}"
    number_line "${fame_year[k]}"
done >"$GAME/HOOFBEAT.txt"

declare -a champion_name champion_prize champion_players champion_year
for k in {1..21}; do
    champion_name[k]="Champion $k"
    champion_prize[k]=$((1000 * k + 7)) champion_players[k]=$((k % 10 + 1)) champion_year[k]=$((1992 + k))
done
champion_name[2]="Sir Reginald Hoofington-Gallop the Third"
champion_name[3]=$'O\'Hara, "Lucky" \x9C  '
{
    number_line 21
    for k in {1..21}; do
        text_line "${champion_name[k]}"
        number_line "${champion_prize[k]}"
        number_line "${champion_players[k]}"
        number_line "${champion_year[k]}"
    done
} >"$GAME/HOOFBEAT.ROL"
cp "$GAME/HOOFBEAT.txt" "$WORK/hall.before"
cp "$GAME/HOOFBEAT.ROL" "$WORK/roll.before"

# The player enters both horses, except that the second one rests in the races of the second
# year.
set_players Ann Dobbin Nag
rests() { [[ $1 == Nag && $SNAP_TEXT == *"Year Number  2 "* ]]; }

cd "$GAME"
start_game
play_start_up
play_on_until 240 snap_has "Name                                                 Year  Total Prize"

# The hall of fame: header in light magenta, twenty rows with the number in yellow and the
# rest in light grey, names cut to 48 characters, then "Press RETURN" after an empty line.
wait_until 5 row_is 23 "Press RETURN" || fail "hall of fame prompt on row 23"
[[ -z $(row 22) ]] || fail "row 22 of the hall of fame not empty"
hall_row() {
    local k=$1 name=$2 prize=$3 year=$4
    local start
    start=$(pad " $k . ${name:0:48}" 53)
    printf '%s%4d  £ %7s' "${start:0:53}" "$year" "$(with_commas "$prize")"
}
for k in {1..19}; do
    expected=$(hall_row "$k" "$(shown "${fame_name[k]}")" "${fame_prize[k]}" "${fame_year[k]}")
    [[ $(row $((k + 1))) == "$expected" ]] || fail "hall row $((k + 1)): '$(row $((k + 1)))', not '$expected'"
done
hall_colours=$(pane_colours)
[[ $(sed -n 1p <<<"$hall_colours" | cut -c1-70) == $(repeat d 70) ]] || fail "hall header not light magenta"
for k in 1 12 20; do
    ink=$(sed -n "$((k + 1))p" <<<"$hall_colours")
    number=" $k . "
    [[ ${ink:0:${#number}-1} =~ ^e+$ && ${ink:${#number}:10} =~ ^7+$ && ${ink:59:9} =~ ^7+$ ]] ||
        fail "hall row $((k + 1)) colours: $ink"
done
last=$(row 21)
press Enter

# The roll of honour: twenty champions on the first page, the rest on the second.
roll_row() {
    local k=$1 start
    start=$(pad " $k . $(shown "${champion_name[k]:0:36}")" 42)
    start=$(pad "${start:0:42} ${champion_year[k]}" 54)
    start=$(pad "${start:0:54} ${champion_players[k]}" 65)
    printf '%s£ %6s' "${start:0:65}" "$(with_commas "${champion_prize[k]}")"
}
roll_header="CHAMPIONS ROLL OF HONOUR                   Year   No of players  Total Prize"
wait_until 5 row_is 1 "$roll_header" || fail "roll of honour header: '$(row 1)'"
wait_until 5 row_is 23 "Press a key" || fail "first page: 'Press a key' on row 23"
[[ -z $(row 2) ]] || fail "row 2 of the roll not empty"
for k in {1..20}; do
    expected=$(roll_row "$k")
    [[ $(row $((k + 2))) == "${expected%"${expected##*[! ]}"}" ]] ||
        fail "roll row $((k + 2)): '$(row $((k + 2)))', not '$expected'"
done
roll_colours=$(pane_colours)
[[ $(sed -n 1p <<<"$roll_colours" | cut -c1-76) == $(repeat d 76) ]] || fail "roll header not light magenta"
ink=$(sed -n 5p <<<"$roll_colours")
[[ ${ink:0:3} == eee && ${ink:5:10} =~ ^7+$ && ${ink:43:4} == 7777 && ${ink:55:1} == 7 && ${ink:65:8} =~ ^f+$ ]] ||
    fail "roll row 5 colours: $ink"
[[ $(sed -n 23p <<<"$roll_colours" | cut -c1-11) == $(repeat e 11) ]] || fail "'Press a key' not yellow"
press x

wait_until 5 screen_has " 21 . Champion 21" || fail "second page of the roll"
wait_until 5 row_is 23 "Press a key" || fail "second page: 'Press a key' on row 23"
[[ $(row 1) == "$roll_header" ]] || fail "second page header"
expected=$(roll_row 21)
[[ $(row 3) == "$expected" ]] || fail "roll row 3 of page 2: '$(row 3)'"
winner=0
if [[ -n $(row 4) ]]; then
    winner=1
    [[ $(row 4) =~ ^\ 22\ \.\ Ann\ {34}$YEAR\ {8}1\ {9}£\ +%?[0-9,]+$ ]] || fail "the player as champion: '$(row 4)'"
fi
[[ -z $(sed -n 5,22p <(screen_text) | tr -d ' \n') ]] || fail "more than the rest of the roll on page 2"
# Any key turns a page, a cursor key too.
press Down

# The closing screen, to its prompt on row 23.
wait_until 5 row_is 23 "Press [RETURN] to finish" || fail "closing screen prompt on row 23"
[[ $(row 1) == "               TURFDASH v 2.02" ]] || fail "closing title: '$(row 1)'"
[[ $(row 4) == "Thanks for playing TURFDASH - I hope you enjoyed it." ]] || fail "thanks: '$(row 4)'"
[[ $(row 6) == "Interested in more games?" && $(row 8) == "Latest versions of this game and others can be downloaded at" ]] ||
    fail "more games: '$(row 6)' '$(row 8)'"
[[ -n $(row 9) && $(row 15) == "Disclaimer" && $(row 16) == "----------" ]] || fail "address or disclaimer"
closing_colours=$(pane_colours)
for check in 1:16:7 4:1:3 6:1:2 11:1:3 15:1:2 23:1:3; do
    IFS=: read -r r from c <<<"$check"
    [[ $(sed -n "${r}p" <<<"$closing_colours" | cut -c"$from-$((from + 4))") == $(repeat "$c" 5) ]] ||
        fail "closing row $r not in colour $c"
done
# Whatever is typed before Enter is dropped, and the game ends well.
type_text "bye now"
press Enter
wait_for_end 10
[[ $(exit_status) == 0 ]] || fail "exit status $(exit_status)"
[[ ! -s $WORK/stderr ]] || fail "the game wrote to stderr: $(cat "$WORK/stderr")"
check_terminal_restored

# The files as they were written: the old lines kept, the player's result added where it went,
# every line ending in CR LF, and no backup copies, since both files read cleanly.
[[ $(ls "$GAME") == $'HOOFBEAT.ROL\nHOOFBEAT.txt' ]] || fail "files beside the game: $(ls "$GAME")"
for file in HOOFBEAT.txt HOOFBEAT.ROL; do
    [[ $(tail -c2 "$file" | od -An -c | tr -d ' ') == '\r\n' ]] || fail "$file does not end in CR LF"
    [[ $(tr -cd '\n' <"$file" | wc -c) == $(tr -cd '\r' <"$file" | wc -c) ]] || fail "$file: bare line ends"
    ! grep -qav $'\r$' "$file" || fail "$file: a line without CR"
done
[[ $(wc -l <HOOFBEAT.txt) == 60 ]] || fail "HOOFBEAT.txt has $(wc -l <HOOFBEAT.txt) lines"
cmp -s <(head -57 HOOFBEAT.txt) <(head -57 "$WORK/hall.before") || fail "hall entries 1 to 19 changed"
entry_20=$(tail -3 HOOFBEAT.txt | tr -d '\r' | paste -sd'|')
if [[ $last == " 20 . Nobody Much"* ]]; then
    [[ $entry_20 == "Nobody Much| 0 | 2020 " ]] || fail "hall entry 20 in the file: $entry_20"
else
    name="Ann"
    ((winner)) && name="Ann (winner)"
    [[ $last =~ ^\ 20\ \.\ "$name"\ +$YEAR\ \ £\ +([0-9,]+)$ ]] || fail "hall row 21: '$last'"
    money=${BASH_REMATCH[1]//,/}
    [[ $entry_20 == "$name| $money | $YEAR " ]] || fail "hall entry 20 in the file: $entry_20"
fi
count=$((21 + winner))
[[ $(head -1 HOOFBEAT.ROL) == " $count "$'\r' ]] || fail "roll count line: $(head -1 HOOFBEAT.ROL | od -c)"
[[ $(wc -l <HOOFBEAT.ROL) == $((1 + 4 * count)) ]] || fail "HOOFBEAT.ROL has $(wc -l <HOOFBEAT.ROL) lines"
cmp -s <(tail -n +2 HOOFBEAT.ROL | head -84) <(tail -n +2 "$WORK/roll.before") ||
    fail "champions 1 to 21 changed in the file"
if ((winner)); then
    [[ $(tail -4 HOOFBEAT.ROL | tr -d '\r' | paste -sd'|') == "Ann| $money | 1 | $YEAR " ]] ||
        fail "the new champion in the file: $(tail -4 HOOFBEAT.ROL | od -c)"
fi
((winner)) && echo "the player won" || echo "the player did not win"
echo "PASS"

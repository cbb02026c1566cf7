#!/bin/bash
# Two whole games of the installed game, two players each, on a clock twenty times as fast, from
# launch to "Press [RETURN] to finish": entering and resting horses, typing ahead, and looking at
# the screens on the way. The first game starts with no record files and writes them; the second,
# in the same directory on an eight-colour terminal, loads them and shows them again.
source "$(dirname "$0")/lib.sh" "$@"

[[ -f $BUILD_DIR/CMakeCache.txt ]] || fail "no build directory given to install from"
cmake --install "$BUILD_DIR" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$WORK/install.log")"
BINARY=$WORK/prefix/games/turfdash
[[ -x $BINARY ]] || fail "nothing installed in games/"
[[ -s $WORK/prefix/share/man/man6/turfdash.6.gz ]] || fail "no man page installed in share/man/man6"

GAME_DIR=$WORK/records
mkdir -p "$GAME_DIR"
set_players Ann Star Comet Bob Dash Flash
colours_are() {
    [[ $(colours "$1" "$2" "$3") == "$4" ]] || fail "${5:-colours} of row $1: $(colours "$1" "$2" "$3")"
}
money_of() { local v=${1//[£, ]/}; echo "$v"; }

# --- The first game -------------------------------------------------------------------------------
started=$SECONDS
FAKE_CLOCK='@2031-06-15 14:00:00 x20'
start_game TERM=xterm-256color

# The Return for the rules, typed during the credits, waits in the type-ahead buffer.
wait_until 20 row_is 1 "   ZENTHROP SOFTWARE PRESENTS:" || fail "no credits"
colours_are 1 4 30 "$(repeat 8 27)" "credits"
press Enter
wait_for_text "How Many Players (1-10):" 20
type_text 2
press Enter
# The first player types all three names at once.
wait_until 5 row_is 9 "Enter your own name:" || fail "own-name prompt"
press Ann Enter Star Enter Comet Enter
wait_until 5 row_is 16 "Enter your own name:" || fail "second player's prompt"
names_shown="Enter your own name:Ann/Enter your first horse's name:Star"
names_shown+="/Enter your second horse's name:Comet"
[[ $(row 9)/$(row 10)/$(row 11) == "$names_shown" ]] || fail "names typed ahead: $(row 9)/$(row 10)/$(row 11)"
for name in Bob Dash Flash; do
    wait_until 5 cursor_after_prompt || fail "no name prompt for $name"
    type_text "$name"
    press Enter
done

# The first meeting: its heading and the stable boy's question.
question_for() { snap_has "STABLE BOY: $1 is at" && [[ $(prompt_kind) == stable ]]; }
play_on_until 10 question_for Star
row_is 4 "Year Number  1   Race Number  1" || fail "meeting heading: '$(row 4)'"
colours_are 4 1 31 "$(repeat a 31)" "heading"
row_is 7 "STABLE BOY: Star is at  100 % fitness." || fail "stable boy: '$(row 7)'"
row_is 8 "Ann, should he run in the 3.00 Ascot?" || fail "question: '$(row 8)'"
colours_are 7 1 38 "$(repeat c 38)" "stable boy's line"
colours_are 9 1 54 "$(repeat 7 54)" "answer prompt"

# Both horses of both players run the first race, answered ahead; a space typed after the last
# answer ends the commentary's PRESS SPACE, so the card comes up with no other key.
play_on_until 30 card_up
((SPACES_TYPED_AHEAD == 1)) || fail "no space typed ahead"
[[ $(row 1) == "OSK: The  20  runners, jockies and owners in the 3.00 Ascot:" ]] || fail "card: '$(row 1)'"
[[ $(full_row 3 | cut -c1-29) == " 1 .Star                     " ]] || fail "card row 1: '$(row 3)'"
[[ $(full_row 6 | cut -c50-53) == "Bob " ]] || fail "owner column: '$(row 6)'"
colours_are 3 1 8 "$(repeat 7 8)" "runner"
[[ $(colours 3 30 30)$(colours 3 50 52) == c999 ]] || fail "jockey and owner colours: $(colours 3 30 52)"
find_answers champion 14:00:00
[[ $FOUND_CHAMPIONS == Ann || $FOUND_CHAMPIONS == Bob || $FOUND_CHAMPIONS == "Ann Bob" ]] ||
    fail "champions found: '$FOUND_CHAMPIONS'"
echo "ok: seeded at tick $FOUND_TICK, champions foreseen: $FOUND_CHAMPIONS"

# The track once the first three are home: a horse on every row in its owner's colour (light red
# for the players, light grey for the others), the white finish marker at column 30.
check_track() {
    local r line horse column ink finished=0
    for r in $(seq 1 20); do
        line=$(full_row "$r")
        [[ $(row "$r") =~ $TRACK_ROW ]] || fail "track row $r: '$line'"
        [[ ${line:29:1} == Φ || ${line:29:1} == ╓ ]] || fail "row $r has no finish at column 30: '$line'"
        horse=${line%%╓*}
        column=$((${#horse} + 1))
        ink=7
        ((r <= 4)) && ink=c
        colours_are "$r" "$column" "$column" "$ink" "horse"
        if [[ ${line:29:1} == ╓ ]]; then
            finished=$((finished + 1))
        else
            colours_are "$r" 30 30 f "finish marker"
        fi
    done
    ((finished >= 3)) || fail "only $finished horses at the finish"
}
play_on_until 30 track_finished
check_track

# The result of the first race.
result_up() { snap_has "OSK:What a fabbydoozle race!!" && [[ $(prompt_kind) == space ]]; }
play_on_until 30 result_up
row_is 1 "OSK:What a fabbydoozle race!!" || fail "result heading"
[[ $(row 3) == "OSK: The winner was "*" of "*" - £ 5500" ]] || fail "winner: '$(row 3)'"
[[ $(row 4) == "TAVIN CRANDEL: Ridden by "* && $(row 5) == "OSK: Second was "*" - £ 2750" ]] ||
    fail "result lines: '$(row 4)' '$(row 5)'"
[[ $(row 6) == "TAVIN CRANDEL: Third was "*" - £ 1500" ]] || fail "third: '$(row 6)'"
screen_has "Fourth was" && fail "an ordinary race paid a fourth place"
colours_are 1 1 29 "$(repeat a 29)" "OSK"
colours_are 2 1 14 "$(repeat 9 14)" "TAVIN CRANDEL"

# The standings at the end of the first year.
year_end() { snap_row_is 1 "OSK: That's the end of the year." && [[ $(prompt_kind) == space ]]; }
check_standings() {
    local r last=999999999 money
    for r in $(seq 5 14); do
        line=$(row "$r")
        [[ $line =~ ^\ ([0-9]+)\ \.\ (.+)\ +£\ +([0-9,]+)$ ]] || fail "standings row $r: '$line'"
        ((BASH_REMATCH[1] == r - 4)) || fail "place on row $r"
        [[ ${line:44:1} == £ ]] || fail "money not at column 45 on row $r"
        money=$(money_of "${BASH_REMATCH[3]}")
        ((money <= last)) || fail "standings not by money on row $r"
        last=$money
        [[ $(colours "$r" 1 5)$(colours "$r" 45 45) == dddddd ]] || fail "standings colours on row $r"
    done
    [[ $(row 16) == "Best Jockey: "*" wins" && $(row 19) == "Best Horse: "*" wins" ]] ||
        fail "statistics: '$(row 16)' '$(row 19)'"
    colours_are 16 1 12 "$(repeat b 12)" "statistics"
}
play_on_until 60 year_end
row_is 3 "TAVIN CRANDEL: Here's the current prize money results:" || fail "year-end caption"
check_standings

# The final standings, with the champion the finder foresaw at the top.
final_standings() { snap_row_is 1 "OSK: That's the end of racing." && [[ $(prompt_kind) == space ]]; }
play_on_until 90 final_standings
row_is 3 "TAVIN CRANDEL: Here's the prize money results:" || fail "final caption"
check_standings
[[ $(row 5) =~ ^\ 1\ \.\ ${FOUND_CHAMPIONS%% *}\ +£ ]] || fail "leader: '$(row 5)'"
declare -A money
for r in $(seq 5 14); do
    line=$(row "$r")
    for player in Ann Bob; do
        [[ $line =~ ^\ [0-9]+\ \.\ $player\ +£\ +([0-9,]+)$ ]] &&
            money[$player]=$(money_of "${BASH_REMATCH[1]}")
    done
done
[[ -n ${money[Ann]:-} && -n ${money[Bob]:-} ]] || fail "players not in the top ten"
winner() { [[ " $FOUND_CHAMPIONS " == *" $1 "* ]]; }
fame_name() { winner "$1" && echo "$1 (winner)" || echo "$1"; }

# The hall of fame: both players with the year of the faked clock.
hall_of_fame_up() { [[ $(prompt_kind) == fame ]]; }
check_fame_row() {
    local name=$1 prize=$2 r
    for r in $(seq 2 21); do
        [[ $(row "$r") =~ ^\ [0-9]+\ \.\ (.*[^ ])\ +2031\ +£\ +([0-9,]+)$ ]] || continue
        [[ ${BASH_REMATCH[1]} == "$name" && $(money_of "${BASH_REMATCH[2]}") == "$prize" ]] || continue
        [[ $(full_row "$r" | cut -c54-57) == 2031 ]] || fail "year column of $name"
        colours_are "$r" 1 5 "$(repeat e 5)" "place number"
        colours_are "$r" 6 $((5 + ${#name})) "$(repeat 7 ${#name})" "name"
        return 0
    done
    fail "hall of fame has no '$name' with $prize"
}
play_on_until 30 hall_of_fame_up
[[ $(row 1) == "Name                                                 Year  Total Prize" ]] || fail "fame header"
colours_are 1 1 4 dddd "fame header"
check_fame_row "$(fame_name Ann)" "${money[Ann]}"
check_fame_row "$(fame_name Bob)" "${money[Bob]}"
[[ $(row 21) =~ ^\ 20\ \.\ OSK\ PELLOW\ +1993\ +£\ +1$ ]] || fail "fame row 20: '$(row 21)'"

# The roll of honour, shown because a player won.
roll_up() { [[ $(prompt_kind) == roll ]]; }
play_on_until 30 roll_up
[[ $(row 1) == "CHAMPIONS ROLL OF HONOUR                   Year   No of players  Total Prize" ]] ||
    fail "roll header"
champion=${FOUND_CHAMPIONS%% *}
[[ $(row 3) =~ ^\ 1\ \.\ $champion\ +2031\ +2\ +£\ +([0-9,]+)$ ]] || fail "roll row: '$(row 3)'"
[[ $(money_of "${BASH_REMATCH[1]}") == "${money[$champion]}" ]] || fail "champion's prize on the roll"
[[ $(full_row 3 | cut -c44-47) == 2031 ]] || fail "roll year column"
[[ $(colours 3 66 66)$(colours 23 1 1) == fe ]] || fail "roll colours: $(colours 3 66 66) $(colours 23 1 1)"

# The closing screen; what is typed before Enter at the last prompt is dropped.
closing_up() { [[ $(prompt_kind) == finish ]]; }
check_closing() {
    local r thanks="" more=""
    for r in $(seq 1 25); do
        [[ $(row "$r") == "Thanks for playing TURFDASH - I hope you enjoyed it." ]] && thanks=$r
        [[ $(row "$r") == "Interested in more games?" ]] && more=$r
    done
    [[ -n $thanks && -n $more ]] || fail "closing screen texts"
    colours_are "$thanks" 1 6 333333 "thanks"
    colours_are "$more" 1 10 "$(repeat 2 10)" "games line"
    [[ $(row 1) == "               TURFDASH v 2.02" ]] || fail "closing title: '$(row 1)'"
}
play_on_until 30 closing_up
check_closing
play_on_until 10 game_ended
[[ $(exit_status) == 0 ]] || fail "first game ended with status $(exit_status)"
[[ ! -s $WORK/stderr ]] || fail "the game wrote to stderr: $(cat "$WORK/stderr")"
check_terminal_restored
((RESTS > 0 && SPACES_TYPED_AHEAD == 12)) || fail "$RESTS rests, $SPACES_TYPED_AHEAD spaces typed ahead"
echo "ok: first game in $((SECONDS - started)) s, $RESTS horses rested, $SPACES_TYPED_AHEAD spaces typed ahead"

# --- Its record files -----------------------------------------------------------------------------
# Reads a record file into the array `lines`, after checking that every line ends CR LF, the
# last one too.
read_record() {
    local file=$1
    [[ $(tail -c2 "$file" | od -An -tx1 | tr -d ' \n') == 0d0a ]] || fail "$file does not end in CR LF"
    LC_ALL=C grep -qv $'\r$' "$file" && fail "$file has a line without CR LF"
    mapfile -t lines < <(sed 's/\r$//' "$file")
}
read_record "$GAME_DIR/HOOFBEAT.txt"
fame=("${lines[@]}")
((${#fame[@]} == 60)) || fail "HOOFBEAT.txt has ${#fame[@]} lines"
expected=("$(fame_name Ann)" " ${money[Ann]} " " 2031 " "$(fame_name Bob)" " ${money[Bob]} " " 2031 ")
((money[Bob] > money[Ann])) && expected=("${expected[@]:3:3}" "${expected[@]:0:3}")
[[ "${fame[*]:0:6}" == "${expected[*]}" ]] || fail "hall of fame file starts: ${fame[*]:0:6}"
for ((k = 6; k < 60; k += 3)); do
    [[ "${fame[k]}/${fame[k + 1]}/${fame[k + 2]}" == "OSK PELLOW/ 1 / 1993 " ]] ||
        fail "default entry at line $((k + 1))"
done
read_record "$GAME_DIR/HOOFBEAT.ROL"
roll=("${lines[@]}")
count=$(wc -w <<<"$FOUND_CHAMPIONS")
((${#roll[@]} == 1 + 4 * count)) || fail "HOOFBEAT.ROL has ${#roll[@]} lines for $count champions"
[[ ${roll[0]} == " $count " ]] || fail "roll count line '${roll[0]}'"
[[ "${roll[*]:1:4}" == "$champion  ${money[$champion]}   2   2031 " ]] || fail "roll entry: ${roll[*]:1:4}"

# --- The second game, which loads them ------------------------------------------------------------
started=$SECONDS
tmux_ kill-server
rm -f "$WORK"/status "$WORK"/stty.*
FAKE_CLOCK='@2031-06-16 09:30:00 x20'
use_answers ""
SPACES_TYPED_AHEAD=0
RESTS=0
start_game TERM=xterm
play_start_up
# Eight colours: the bright ones are bold.
play_on_until 30 track_finished
[[ $(tmux_ capture-pane -p -e -t game | head -1) == *$'\e[1m'* ]] || fail "no bold on the track"
check_track
play_on_until 120 hall_of_fame_up
check_fame_row "$(fame_name Ann)" "${money[Ann]}"
check_fame_row "$(fame_name Bob)" "${money[Bob]}"
colours_are 1 1 4 dddd "fame header on eight colours"
play_on_until 30 roll_up
[[ $(row 3) =~ ^\ 1\ \.\ $champion\ +2031\ +2\ +£ ]] ||
    fail "the first game's champion is not on the roll: '$(row 3)'"
play_on_until 30 closing_up
check_closing
play_on_until 10 game_ended
[[ $(exit_status) == 0 ]] || fail "second game ended with status $(exit_status)"
check_terminal_restored

read_record "$GAME_DIR/HOOFBEAT.txt"
fame=("${lines[@]}")
((${#fame[@]} == 60)) || fail "HOOFBEAT.txt has ${#fame[@]} lines after the second game"
entries="" last=999999999
for ((k = 0; k < 60; k += 3)); do
    entries+="${fame[k]}|${fame[k + 1]}|${fame[k + 2]}"$'\n'
    ((${fame[k + 1]} <= last)) || fail "hall of fame file not by prize at line $((k + 2))"
    last=${fame[k + 1]}
done
for player in Ann Bob; do
    grep -qxF "$(fame_name $player)| ${money[$player]} | 2031 " <<<"$entries" ||
        fail "the first game's result for $player left the hall of fame"
done
read_record "$GAME_DIR/HOOFBEAT.ROL"
roll=("${lines[@]}")
count=$((${roll[0]}))
((count >= 1 && ${#roll[@]} == 1 + 4 * count)) || fail "HOOFBEAT.ROL has ${#roll[@]} lines, count ${roll[0]}"
[[ "${roll[*]:1:4}" == "$champion  ${money[$champion]}   2   2031 " ]] || fail "the roll lost its first champion"
echo "ok: second game in $((SECONDS - started)) s"
echo "PASS"

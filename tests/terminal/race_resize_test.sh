#!/bin/bash
# The terminal shrunk below 80x24 while the horses run: the race is held under the size message,
# and when the terminal is big enough again the whole track is drawn afresh and the race goes on
# from where it stood to its result. The game still stops cleanly and leaves its record files be.
source "$(dirname "$0")/lib.sh" "$@"

GAME_DIR=$WORK/records
mkdir -p "$GAME_DIR"
place_records "$GAME_DIR"
set_players Ann Star Comet Bob Dash Flash
FAKE_CLOCK='+0 x3'
resize() { tmux_ resize-window -t game -x "$1" -y "$2"; }

# The column of the horse on each row of the track in SNAP_*, as a list.
horse_columns() {
    local r line out=""
    for ((r = 0; r < 20; r++)); do
        line=${SNAP_LINES[r]:-}
        [[ $line =~ $TRACK_ROW ]] || return 1
        line=${line%%╓*}
        out+="$((${#line} + 1)) "
    done
    echo "$out"
}

fresh_game
play_start_up
play_on_until 60 track_running
before=$(horse_columns) || fail "not on the track"
resize 79 24
wait_for_text "This terminal is 79x24." 5
screen_has "at least 80x24" || fail "the message does not ask for 80x24"
screen_has "The game carries on by itself when the window fits" || fail "the message does not say the game carries on"

# Held: for a good while (about three seconds of the game's clock) nothing but the message.
sleep 1
[[ $(screen_text | head -1) == "This terminal is 79x24." ]] || fail "the game drew on the small terminal"

resize 80 25
all_rows_drawn() { snapshot && horse_columns >/dev/null; }
wait_until 5 all_rows_drawn || fail "the track was not drawn again"
after=$(horse_columns)
read -ra was <<<"$before"
read -ra now <<<"$after"
lead=0
for ((k = 0; k < 20; k++)); do
    ((now[k] >= was[k])) || fail "horse $((k + 1)) went back from column ${was[k]} to ${now[k]}"
    ((was[k] > lead)) && lead=${was[k]}
done
# Unheld, a race so far from its end would have been run by now.
((lead > 15)) || track_running || fail "the race ran on while the terminal was too small"

# The race runs on to its end and its result.
play_on_until 30 track_finished
for ((r = 1; r <= 20; r++)); do
    [[ $(row "$r") =~ $TRACK_ROW ]] || fail "track row $r after the resize: '$(row "$r")'"
done
play_on_until 30 snap_has "OSK:What a fabbydoozle race!!"
press C-c
wait_until 3 game_ended || fail "the game did not end"
[[ $(exit_status) == 130 ]] || fail "exit status $(exit_status)"
check_terminal_restored
check_records_unchanged "$GAME_DIR"
echo "PASS"

#!/usr/bin/env bash
# The game in a real window under Xvfb, played through the X server as a person would:
#   * a click on the start prompt starts the song; lane keys mashed through it hit notes;
#   * the window hidden and shown again (a phone app sent to the background) pauses, and the
#     next click resumes play;
#   * mashing on until the shields are used up ends the game: the result line is printed
#     and the result dialog opens;
#   * closing the window ends the game cleanly.
# Skips (exit 77) only when Xvfb cannot start.
#     tolva-window.sh TOLVA XCLOSEWINDOW
set -u
tool=$1
xclose=$2
. "$(dirname "$0")/xvfb-display.sh"
# The game keeps its records in the test's own folder, never in the user's.
export TOLVA_DATA_DIR="$dir/data"
# Lane keys and arrows for a while, a few times a second per lane.
mash() {
    local until=$((SECONDS + $1))
    while [ "$SECONDS" -lt "$until" ]; do
        timeout 10 xdotool key --delay 15 a s d a s d Up Down 2>/dev/null
        [ -n "${2:-}" ] && grep -q "$2" "$dir/out.txt" && return 0
    done
}

start_song_window "$tool"
click_to_start

# Some notes, then the window goes to the background and comes back.
mash 8
mark=$(lines "$dir/err.txt")
timeout 10 xdotool windowunmap --sync "$window"
wait_for "Play: Running -> Paused" 10 "$dir/err.txt" "$mark" || fail "hiding the window did not pause"
mark=$(lines "$dir/err.txt")
timeout 10 xdotool windowmap --sync "$window"
timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null
# Shown again, the game runs frames (and writes its interface map) again; the play stays
# paused until a tap.
wait_for_new_map 10 || fail "the game ran no frames after the window was shown again"
grep -q -- "-> Running" <(tail -n +"$((mark + 1))" "$dir/err.txt") && fail "play resumed before the tap"
xdotool mousemove --window "$window" 225 400 click 1
wait_for "Play: Paused -> " 10 "$dir/err.txt" "$mark" || fail "the tap after the pause did not resume"
wait_for "-> Running" 10 "$dir/err.txt" "$mark" || fail "play did not run again after the tap"

# Mashing on until the shields are used up and a miss ends the game.
mash 150 '"songId":104'
grep -q '"songId":104' "$dir/out.txt" || fail "no result line"
result=$(grep '"songId":104' "$dir/out.txt" | head -n 1)
hits=$(echo "$result" | sed -E 's/.*"perfectPlus":([0-9]+),"perfect":([0-9]+),"great":([0-9]+).*/\1 \2 \3/')
set -- $hits
[ $(($1 + $2 + $3)) -gt 0 ] || fail "no note judged as a hit: $result"
lost=$(grep -n "Play: Missed -> Lost" "$dir/err.txt" | head -n 1 | cut -d: -f1)
[ -n "$lost" ] || fail "the game did not end by a miss: $result"
wait_ui '"DialogResult" in m["dialogs"]' 30 || fail "the result dialog did not open"

# The close button of the window.
"$xclose" "$window" || fail "could not send the close request"
expect_clean_exit "the window was closed"
echo "tolva window: all checks passed ($result)"

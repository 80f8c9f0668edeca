#!/usr/bin/env bash
# The pause dialog in a real window under Xvfb, through the X server as a person would:
#   * the HUD's pause button pauses the play and opens the dialog; a click beside its buttons
#     does nothing; a click on RESUME resumes;
#   * Escape pauses the same way, and RESUME resumes;
#   * Escape again, then QUIT leaves the play for home through the loading scene; the test's
#     player is new, so home opens with the first-run song choice, and Escape there ends the game.
# Skips (exit 77) only when Xvfb cannot start.
#     tolva-window-pause.sh TOLVA
set -u
tool=$1
. "$(dirname "$0")/xvfb-display.sh"
# The game keeps its records in the test's own folder, never in the user's.
export TOLVA_DATA_DIR="$dir/data"

# The game writes its interface map here (the open dialogs and the frame it was written at).
export TOLVA_UI_MAP="$dir/ui.json"
map_has_dialog() { grep -q "\"dialogs\":\[[^]]*\"$1" "$TOLVA_UI_MAP" 2>/dev/null; }
# The centre "X Y" in window pixels of the widget whose path ends in $2, inside the dialog $1
# (anywhere when $1 is empty), once it takes touches at the same place in two maps one after
# the other; waits up to $3 seconds.
settled_at() {
    python3 - "$(dirname "$0")" "$TOLVA_UI_MAP" "$game_pid" "$dir/err.txt" "$1" "$2" "$3" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import window_ui as ui
ui.setup(sys.argv[2], sys.argv[3], sys.argv[4])
dialog, ending, seconds = sys.argv[5], sys.argv[6], int(sys.argv[7])
find = ui.in_dialog(dialog, ending) if dialog else (lambda m: ui.widgets(m, "/" + ending))
w = ui.settled(ending, find, seconds)
print(w["x"], w["y"])
PY
}
# Presses Escape until the play pauses (a key that comes before the window takes input is
# pressed again), marking the log first.
escape_until_paused() {
    mark=$(lines "$dir/err.txt")
    for _ in 1 2 3 4 5; do
        timeout 10 xdotool key Escape
        wait_for "Play: Running -> Paused" 3 "$dir/err.txt" "$mark" && return 0
    done
    return 1
}

start_song_window "$tool"
eval "$(xdotool getwindowgeometry --shell "$window")"
# Canvas units (1080 x 1920, matched half by width and half by height) to window pixels.
scale=$(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { printf "%.6f", exp(0.5 * log(w / 1080) + 0.5 * log(h / 1920)) }')
px() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s }'; }
cy=$((HEIGHT / 2))
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

click_to_start

# The HUD's pause button, in the top right corner, once it is shown and takes touches.
at=$(settled_at "" ButtonPause 20) || fail "the HUD showed no pause button that takes touches"
mark=$(lines "$dir/err.txt")
# shellcheck disable=SC2086
click $at
wait_for "Play: Running -> Paused" 10 "$dir/err.txt" "$mark" || fail "the pause button did not pause"
resume=$(settled_at DialogPause ButtonResume 20) || fail "the pause dialog's RESUME did not come"
# Beside the dialog's buttons: the dialog holds the play.
mark=$(lines "$dir/err.txt")
click "$(px 60)" "$cy"
wait_for_new_map 10 || fail "the game wrote no interface map after the click beside the dialog's buttons"
grep -q -- "Play: Paused -> " <(tail -n +"$((mark + 1))" "$dir/err.txt") && fail "a click beside the dialog's buttons resumed"
map_has_dialog DialogPause || fail "the pause dialog closed on a click beside its buttons: $(cat "$TOLVA_UI_MAP")"
# shellcheck disable=SC2086
click $resume
wait_for "Play: Paused -> " 10 "$dir/err.txt" "$mark" || fail "RESUME did not resume"
wait_for "-> Running" 10 "$dir/err.txt" "$mark" || fail "play did not run again after RESUME"
settled_at "" ButtonPause 20 >/dev/null || fail "the pause button did not come back after RESUME"

# Escape pauses the same way; RESUME resumes.
escape_until_paused || fail "Escape did not pause"
resume=$(settled_at DialogPause ButtonResume 20) || fail "the pause dialog's RESUME did not come after Escape"
# shellcheck disable=SC2086
click $resume
wait_for "Play: Paused -> " 10 "$dir/err.txt" "$mark" || fail "RESUME did not resume after Escape"
wait_for "-> Running" 10 "$dir/err.txt" "$mark" || fail "play did not run again after Escape and RESUME"
settled_at "" ButtonPause 20 >/dev/null || fail "the pause button did not come back after Escape and RESUME"

# Escape, then QUIT (below RESUME) leaves the play, and a song played on its own ends the game.
escape_until_paused || fail "Escape did not pause again"
quit=$(settled_at DialogPause ButtonQuit 20) || fail "the pause dialog's QUIT did not come"
# shellcheck disable=SC2086
click $quit
wait_for "Play: Paused -> Left (quit)" 10 "$dir/err.txt" "$mark" || fail "QUIT did not leave the play"
# The test's player is new, so home opens with the first-run song choice over it.
wait_ui 'm["scene"] == "scene_home" and "DialogTutorialSelectSong" in m["dialogs"]' 60 ||
    fail "QUIT did not go home to the first-run song choice"
mark=$(lines "$dir/err.txt")
for _ in 1 2 3; do
    timeout 10 xdotool key Escape
    wait_for "Back key at the first song choice: the game ends" 5 "$dir/err.txt" "$mark" && break
done
grep -q "Back key at the first song choice: the game ends" <(tail -n +"$((mark + 1))" "$dir/err.txt") ||
    fail "Escape at the first-run song choice did not end the game"
expect_clean_exit "Escape at home"
echo "tolva window pause: all checks passed"

#!/usr/bin/env bash
# A lost game of a song played on its own (`tolva --song 102`) in a real window under Xvfb,
# through the X server as a person would:
#   * a headless auto play first stores a best score for the song in the same data folder;
#   * a lane key (S) starts the song at its start prompt;
#   * with no input the song is lost: the result line is printed with the stored best as
#     "best" and no new best, and the result dialog opens with its counts, RETRY and HOME;
#   * a click on RETRY brings the song back at its start prompt, through the loading scene;
#   * closing the window ends the game cleanly.
# The widgets are found by their object paths in the map the game writes (TOLVA_UI_MAP).
# Skips (exit 77) only when Xvfb cannot start.
#     tolva-window-result.sh TOLVA XCLOSEWINDOW
set -u
tool=$1
xclose=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-display.sh"
export TOLVA_DATA_DIR="$dir/data"

# An earlier run in the same data folder stores the song's best.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$tool" --headless --autoplay --song 102 >"$dir/first.json" \
    2>"$dir/first.txt" || fail "the headless auto play: $(tail -n 1 "$dir/first.txt")"
best=$(sed -nE 's/.*"score":([0-9]+),.*/\1/p' "$dir/first.json")
[ -n "$best" ] && [ "$best" -gt 0 ] || fail "no score stored by the first run: $(cat "$dir/first.json")"

ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy TOLVA_UI_MAP="$dir/ui.json" \
    "$tool" --song 102 >"$dir/out.txt" 2>"$dir/err.txt" &
game_pid=$!
wait_for "Start prompt: tap to play" 90 "$dir/err.txt" || fail "no start prompt"

python3 - "$here" "$dir/ui.json" "$game_pid" "$dir/err.txt" "$dir/out.txt" "$best" <<'PY' || fail "the window flow"
import json, sys, time
sys.path.insert(0, sys.argv[1])
import window_ui as ui
ui_path, pid, err, out, best = sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], int(sys.argv[6])
ui.setup(ui_path, pid, err)
ui.find_window()

# A lane key starts the song, as a tap on the prompt does.
ui.key_until("the start by a lane key", "s", lambda: ui.logged("Play: Starting -> Running"))

# No input: the shields go, then a miss past the first stage ends the game.
ui.wait_log("the game lost", "Play: Missed -> Lost", seconds=150)
def result_line():
    try:
        with open(out) as f:
            return [json.loads(l) for l in f if l.startswith('{"songId":102')]
    except (OSError, ValueError):
        return []
ui.wait("the result line", lambda m: result_line(), seconds=10)
line = result_line()[0]
if line["best"] != best or line["newBest"] or line["score"] >= best:
    sys.exit("the result line: %s (the stored best is %d)" % (line, best))

# The result dialog, as from home: its counts, then RETRY and HOME once the reveal is over.
retry = ui.in_dialog("DialogResult", "ButtonRetry")
home = ui.in_dialog("DialogResult", "ButtonHome")
ui.wait("RETRY and HOME", lambda m: retry(m) and home(m), seconds=30)
ui.wait("the end of the reveal", lambda m: "DialogResult1" not in m["dialogs"] and "DialogResult" in m["dialogs"],
        seconds=60)

# RETRY: the loading scene, then the song at its start prompt again.
at = ui.mark()
prompt = lambda m: m["scene"] == "scene_gameplay" and "DialogResult" not in m["dialogs"] and \
    ui.widgets(m, "TapToStart/TapArea")
ui.press_until("RETRY", retry, lambda m: "DialogResult" not in m["dialogs"])
ui.wait("the start prompt again", prompt, seconds=60)
ui.wait_log("the start prompt again", "Start prompt: tap to play", after=at, seconds=30)
PY
find_window 10
"$xclose" "$window" || fail "could not send the close request"
expect_clean_exit "the window was closed"
echo "tolva window result: all checks passed (best $best)"

#!/usr/bin/env bash
# Escape, the back key, from the game's splash in a real window under Xvfb, through the X
# server as a person would, for a new player:
#   * the first-run song choice at home: a click on a song starts its play with the tap
#     tutorial, and Space at the start prompt starts it;
#   * Escape while a tutorial note waits on the line opens the pause dialog; Escape in the
#     dialog closes it and the note waits again; Space taps it and the tutorial goes on;
#   * Escape while the tutorial runs opens the pause dialog again; its QUIT goes home;
#   * at home, the settings dialog opened from the header closes with Escape;
#   * Escape at home ends the game (the README says so), cleanly.
# The widgets are found by their object paths in the map the game writes (TOLVA_UI_MAP).
# Skips (exit 77) only when Xvfb cannot start.
#     tolva-window-back.sh TOLVA
set -u
tool=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb-display.sh"
export TOLVA_DATA_DIR="$dir/data"

ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy TOLVA_UI_MAP="$dir/ui.json" "$tool" >"$dir/out.txt" 2>"$dir/err.txt" &
game_pid=$!

python3 - "$here" "$dir/ui.json" "$game_pid" "$dir/err.txt" <<'PY' || fail "the window flow"
import sys
sys.path.insert(0, sys.argv[1])
import window_ui as ui
ui.setup(sys.argv[2], sys.argv[3], sys.argv[4])

# A new player's home: the first-run song choice.
choice = ui.in_dialog("DialogTutorialSelectSong", "Collected/BtnPlay")
ui.wait("the first-run song choice", lambda m: m["scene"] == "scene_home" and choice(m), seconds=90)
ui.find_window()
ui.press_until("a song of the first-run choice", choice, lambda m: "DialogTutorialSelectSong" not in m["dialogs"])
prompt = lambda m: m["scene"] == "scene_gameplay" and ui.widgets(m, "TapToStart/TapArea")
ui.wait("the start prompt", prompt, seconds=90)
ui.wait_log("the start prompt", "Start prompt: tap to play")
ui.key_until("the start by Space", "space", lambda: ui.logged("Play: Starting -> Running"))

# The tutorial's first note stops on the line and waits for its tap.
ui.wait_log("the tutorial note waiting", "Play: Running -> WaitingForTap", seconds=30)
pause = lambda m: "DialogPause" in m["dialogs"]
at = ui.mark()
ui.key_until("the pause by Escape at the waiting note", "Escape", lambda: ui.logged("-> Paused (back key)", at))
ui.wait("the pause dialog", pause, seconds=10)
at = ui.mark()
ui.key("Escape")
ui.wait_log("Escape closing the pause dialog", "Play: Paused -> WaitingForTap", after=at, seconds=10)
ui.wait("the pause dialog closed", lambda m: not pause(m), seconds=10)
at = ui.mark()
ui.key("space")
ui.wait_log("Space tapping the waiting note", "Play: PreparingContinue -> Running", after=at, seconds=10)

# Escape while the tutorial runs pauses it too; QUIT leaves for home.
at = ui.mark()
ui.key("Escape")
ui.wait_log("the pause by Escape in the tutorial", "-> Paused (back key)", after=at, seconds=15)
quit_button = ui.in_dialog("DialogPause", "ButtonQuit")
ui.wait("the pause dialog's QUIT", quit_button, seconds=10)
ui.press_until("QUIT", quit_button, lambda m: not pause(m))
ui.wait_log("the quit", "Play: Paused -> Left (quit)", after=at, seconds=10)

# Home: Escape closes a dialog, then Escape at home ends the game.
settings = lambda m: m["scene"] == "scene_home" and ui.widgets(m, "Header/ButtonSettings")
ui.wait("home", settings, seconds=90)
ui.press_until("the header's settings button", settings, lambda m: "DialogSettings" in m["dialogs"])
ui.wait("the settings dialog shown", lambda m: ui.in_dialog("DialogSettings", "ButtonClose")(m), seconds=10)
ui.key_until("Escape closing the settings", "Escape", lambda: "DialogSettings" not in (ui.ui() or {"dialogs": []})["dialogs"])
at = ui.mark()
ui.key("Escape")
ui.wait_log("Escape at home", "Back key at home: the game ends", after=at, seconds=10)
PY
expect_clean_exit "Escape at home"
echo "tolva window back: all checks passed"

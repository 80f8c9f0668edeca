#!/usr/bin/env bash
# The tour's flow in a real window under Xvfb, by mouse and keyboard through the X server, as
# a person plays it, against a tolva-server on an ephemeral loopback port:
#   * a first headless tour on the same data folder makes the player a returning one;
#   * the window opens at the splash and reaches home with the server's song list;
#   * five clicks on the settings dialog's icon, the access code typed and a click on a toggle
#     turn the developer options' auto play on;
#   * a click on the search box and typed keys find a song; a click on its row's preview
#     button plays the preview; a click on its play button goes through the loading scene
#     to the play's start prompt, and a click there starts the song, which plays itself;
#   * Escape opens the pause dialog and its resume button goes on; at the end of the song the
#     result reveal runs and the result page's home button goes back home;
#   * the home header's settings and profile buttons open their dialogs, whose close buttons
#     close them;
#   * closing the window ends the game cleanly.
# The widgets are found by their object names in the map the game writes (TOLVA_UI_MAP).
# Skips (exit 77) only when Xvfb cannot start.
#     tolva-window-tour.sh TOLVA TOLVA-SERVER XCLOSEWINDOW
set -u
tool=$1
server=$2
xclose=$3
. "$(dirname "$0")/xvfb-display.sh"
. "$(dirname "$0")/tolva-server-loopback.sh"
# A failure shows the interface map.
fail() {
    echo "FAIL: $*"
    echo "--- interface map"; cat "$dir/ui.json" 2>/dev/null | head -c 3000; echo
    echo "--- game log (last lines)"; grep -v '^    #' "$dir/err.txt" 2>/dev/null | tail -n 40
    exit 1
}
export TOLVA_DATA_DIR="$dir/data"

# The backend on a free port.
start_backend "$server"

# A first session, headless, on the same data folder: the player comes back with a best score.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$tool" --headless --tour "$dir/frames" --server "127.0.0.1:$port" \
    >"$dir/tour.json" 2>"$dir/tour.txt" || fail "the headless tour: $(tail -n 1 "$dir/tour.txt")"

# Leak checking of the game's own code is the unit tests' job; here the X and D-Bus libraries
# SDL loads (and unloads) at exit would report theirs.
ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy TOLVA_UI_MAP="$dir/ui.json" \
    "$tool" --server "127.0.0.1:$port" >"$dir/out.txt" 2>"$dir/err.txt" &
game_pid=$!

code=$(sed -nE 's/.*"accessCode" *: *"([0-9]+)".*/\1/p' "$(dirname "$0")/../../resources/Settings/DevModeSettings.json")
[ -n "$code" ] || fail "no developer access code in resources/Settings/DevModeSettings.json"
python3 - "$(dirname "$0")" "$dir/ui.json" "$game_pid" "$code" "$dir/err.txt" <<'PY' || fail "the window flow"
import json, os, subprocess, sys, time
sys.path.insert(0, sys.argv[1])
from window_ui import alive, key_until, logged, mark, settled, setup, ui, wait, wait_log
ui_path, game_pid, access_code = sys.argv[2], int(sys.argv[3]), sys.argv[4]
setup(ui_path, game_pid, sys.argv[5])

def widgets(m, ending):
    return [w for w in m["widgets"] if w["path"].endswith(ending)]

def xdo(*args):
    subprocess.run(["timeout", "10", "xdotool", *args], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)

window = None
def click(w):
    xdo("mousemove", "--window", window, str(w["x"]), str(w["y"]))
    xdo("click", "1")

# Home, with the server's song list, in the window.
m = wait("home with its search box", lambda m: m["scene"] == "scene_home" and widgets(m, "StandardList/Search/Input") and m)
out = subprocess.run(["timeout", "30", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tolva$"],
                     capture_output=True, text=True).stdout.split()
if not out:
    out = subprocess.run(["timeout", "10", "xdotool", "search", "--onlyvisible", "--name", ""],
                         capture_output=True, text=True).stdout.split()
if not out:
    sys.exit("no window")
window = out[0]
subprocess.run(["timeout", "10", "xdotool", "windowfocus", "--sync", window], stderr=subprocess.DEVNULL)

def press_until(what, widget, done, attempts=6):
    """Clicks `widget` (a function of the map) until `done` (a function of the map) holds:
    a click that comes with the window's focus may be taken by the window system."""
    for attempt in range(attempts):
        click(wait(what, widget)[0])
        # The effect may take a few frames on a loaded machine: look for it a while before
        # clicking again.
        until = time.time() + 3
        while time.time() < until:
            time.sleep(0.2)
            m = wait(what, lambda m: m)
            if done(m):
                return m
    sys.exit("clicking %s did nothing" % what)

def in_dialog(dialog, ending):
    return lambda m: [w for w in m["widgets"] if ("/" + dialog + "/") in w["path"] and w["path"].endswith(ending)]

# Auto play from the developer options: five touches on the settings icon, the access code
# typed, the auto play toggle on, the dialog closed.
press_until("the header's settings button", lambda m: widgets(m, "Header/ButtonSettings"),
            in_dialog("DialogSettings", "ButtonSettingIcon"))
for touch in range(10):
    m = wait("the developer dialog", lambda m: m)
    if in_dialog("DialogDevMode", "InputAccessCode")(m):
        break
    icon = in_dialog("DialogSettings", "ButtonSettingIcon")(m)
    if icon:
        click(icon[0])
    # The next touch once the game has written two maps since: it has handled this one.
    frame = m["frame"]
    for _ in range(2):
        frame = wait("a map after the touch", lambda m: m["frame"] > frame and m)["frame"]
else:
    sys.exit("five touches on the settings icon did not open the developer options")
press_until("the access code box", in_dialog("DialogDevMode", "InputAccessCode"),
            lambda m: any(w.get("focused") for w in in_dialog("DialogDevMode", "InputAccessCode")(m)))
xdo("type", "--delay", "60", access_code)
toggle = in_dialog("DialogDevMode", "ToggleAutoPlay")
wait("the developer toggles", toggle)
press_until("the auto play toggle", toggle, lambda m: toggle(m) and toggle(m)[0].get("on"))
press_until("the developer dialog's close button", in_dialog("DialogDevMode", "ButtonClose"),
            lambda m: not in_dialog("DialogDevMode", "ButtonClose")(m))

# Search: the first word of the second row's song.
def top_rows(m, ending):
    rows = [w for w in widgets(m, "/" + ending) if "/SongItemView/" in w["path"] and w.get("song")]
    return sorted(rows, key=lambda w: w["y"])
rows = wait("song rows", lambda m: len(top_rows(m, "BtnPlay")) >= 2 and top_rows(m, "BtnPlay"))
song = rows[1]["song"]
query = song.split(" ")[0]
# A click that comes with the window's focus may be taken by the window system: click until
# the box is focused.
box = lambda m: widgets(m, "StandardList/Search/Input")
press_until("the search box", box, lambda m: box(m) and box(m)[0].get("focused"))
xdo("type", "--delay", "60", query)
def found(m):
    boxes = widgets(m, "StandardList/Search/Input")
    r = top_rows(m, "BtnPlay")
    return boxes and boxes[0]["text"] == query and r and r[0]["song"] == song and r[0]
row = wait("'%s' first for '%s'" % (song, query), found)

# The row's preview plays: its stop button first when the list already previews it, then its
# play button.
def preview_of(m):
    r = [w for w in top_rows(m, "BtnPlay") if w["song"] == song]
    return r[0].get("preview") if r else None
def preview_button(ending):
    return lambda m: [w for w in top_rows(m, ending) if w["song"] == song]
if preview_of(wait("the row's preview look", lambda m: m)) != "stopped":
    press_until("the row's preview stop button", preview_button("BtnStopShort"),
                lambda m: preview_of(m) == "stopped")
press_until("the row's preview play button", preview_button("BtnPlayShort"), lambda m: preview_of(m) != "stopped")
wait("the preview playing", lambda m: preview_of(m) == "playing")

# Its play button: the loading scene, then the play's start prompt.
play = [w for w in top_rows(wait("the play button", lambda m: m), "BtnPlay") if w["song"] == song][0]
click(play)
tap_area = lambda m: m["scene"] == "scene_gameplay" and widgets(m, "TapToStart/TapArea")
settled("the start prompt", tap_area)
# The tap starts the song and the prompt goes; a tap the window system took is made again.
at = mark()
press_until("the start prompt", tap_area, lambda m: m["scene"] != "scene_gameplay" or not tap_area(m))
# The song plays itself. Escape opens the pause dialog; its resume button goes on.
wait_log("the song running", "Play: Starting -> Running", after=at, seconds=30)
key_until("the pause by Escape", "Escape", lambda: logged("Running -> Paused", at))
resume = in_dialog("DialogPause", "ButtonResume")
settled("the pause dialog's resume button", resume)
press_until("the pause dialog's resume button", resume, lambda m: not resume(m), attempts=4)
# The end of the song: the result reveal, then the result page with its home button.
wait("the result reveal", lambda m: "DialogResult1" in m["dialogs"], seconds=200)
home = in_dialog("DialogResult", "ButtonHome")
wait("the result page's home button", home, seconds=60)
wait("the end of the reveal", lambda m: "DialogResult1" not in m["dialogs"] and "DialogResult" in m["dialogs"],
     seconds=60)
press_until("the result page's home button", home, lambda m: m["scene"] != "scene_gameplay")
m = wait("home again", lambda m: m["scene"] == "scene_home" and widgets(m, "StandardList/Search/Input") and m)

# The settings and the profile from the home header, each closed by its close button.
for button, dialog in (("Header/ButtonSettings", "DialogSettings"), ("Header/ButtonProfile", "DialogProfile")):
    close = lambda m: [w for w in m["widgets"] if ("/" + dialog + "/") in w["path"] and w["path"].endswith("ButtonClose")]
    press_until("the header's " + button, lambda m: widgets(m, button), close)
    settled(dialog + "'s close button", close)
    press_until(dialog + "'s close button", close, lambda m: not close(m))

PY
# The close button of the window.
find_window 10
"$xclose" "$window" || fail "could not send the close request"
expect_clean_exit "the window was closed"
echo "tolva window tour: all checks passed"

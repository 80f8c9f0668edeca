#!/usr/bin/env bash
# The interface follows its window, in a real window under Xvfb: the game opens at its default
# 450x800 and reaches home; with home alone, then with the settings dialog open over it, the
# window is resized through the X server (wider, then taller than 9:16), and after each resize
# the interface map (TOLVA_UI_MAP) must show every touchable widget inside the new window and
# reached by a touch on its centre (rows of the song list may be cut by the list's own edges;
# home's widgets under an open dialog are covered by it); then real clicks on the dialog's
# close button and on the header's profile button and its close button answer.
# The player is a returning one (a headless tour first on the same data folder).
# Skips (exit 77) only when Xvfb cannot start.
#     tolva-window-resize.sh TOLVA XCLOSEWINDOW
set -u
tool=$1
xclose=$2
. "$(dirname "$0")/xvfb-display.sh"
fail() {
    echo "FAIL: $*"
    echo "--- interface map"; cat "$dir/ui.json" 2>/dev/null | head -c 3000; echo
    echo "--- game log (last lines)"; grep -v '^    #' "$dir/err.txt" 2>/dev/null | tail -n 40
    exit 1
}
export TOLVA_DATA_DIR="$dir/data"
# A first session, headless, on the same data folder: a returning player opens on home itself.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$tool" --headless --tour "$dir/frames" >"$dir/tour.json" 2>"$dir/tour.txt" ||
    fail "the headless tour: $(tail -n 1 "$dir/tour.txt")"
ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy TOLVA_UI_MAP="$dir/ui.json" "$tool" >"$dir/out.txt" 2>"$dir/err.txt" &
game_pid=$!

python3 - "$(dirname "$0")" "$dir/ui.json" "$game_pid" "$dir/err.txt" <<'PY' || fail "the resized window"
import json, os, subprocess, sys, time
sys.path.insert(0, sys.argv[1])
from window_ui import alive, setup, ui, wait
ui_path, game_pid = sys.argv[2], int(sys.argv[3])
setup(ui_path, game_pid, sys.argv[4])

def xdo(*args):
    subprocess.run(["timeout", "10", "xdotool", *args], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)

def widgets(m, ending):
    return [w for w in m["widgets"] if w["path"].endswith(ending)]

def in_dialog(dialog, ending):
    return lambda m: [w for w in m["widgets"] if ("/" + dialog + "/") in w["path"] and w["path"].endswith(ending)]

home = lambda m: m["scene"] == "scene_home" and widgets(m, "Header/ButtonSettings") and m
m = wait("home", home, seconds=90)
if m["screen"] != [450, 800]:
    sys.exit("the window opened at %s, not 450x800" % m["screen"])
out = subprocess.run(["timeout", "30", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tolva$"],
                     capture_output=True, text=True).stdout.split()
if not out:
    sys.exit("no window")
window = out[0]
subprocess.run(["timeout", "10", "xdotool", "windowfocus", "--sync", window], stderr=subprocess.DEVNULL)

def click(w):
    xdo("mousemove", "--window", window, str(w["x"]), str(w["y"]))
    xdo("click", "1")

def press_until(what, widget, done, attempts=6):
    for _ in range(attempts):
        click(wait(what, widget)[0])
        until = time.time() + 3
        while time.time() < until:
            time.sleep(0.2)
            m = wait(what, lambda m: m)
            if done(m):
                return m
    sys.exit("clicking %s did nothing" % what)

def settle(frames=30):
    """Waits until the game has drawn `frames` more frames (a dialog's pop-in)."""
    now = wait("the map", lambda m: m)["frame"]
    wait("%d frames more" % frames, lambda m: m["frame"] >= now + frames, seconds=20)

def resized(width, height, dialog=None):
    """Resizes the window, waits for the map of the new size, and checks every widget."""
    xdo("windowsize", window, str(width), str(height))
    # A map of a few frames after the first at the new size: laid out after the resize landed.
    first = wait("the map at %dx%d" % (width, height), lambda m: m["screen"] == [width, height] and m)
    m = wait("a map of ten frames later at %dx%d" % (width, height),
             lambda m: m["screen"] == [width, height] and m["frame"] >= first["frame"] + 10 and m, seconds=10)
    if m["screen"] != [width, height]:
        sys.exit("the window is %s, not %dx%d" % (m["screen"], width, height))
    header = widgets(m, "Header/ButtonSettings")
    if not header:
        sys.exit("home's header is not in the window at %dx%d" % (width, height))
    # The header keeps to the window's top edge, whatever its height.
    if header[0]["rect"][1] > 0.03 * height:
        sys.exit("home's header stands %d px below the top of %dx%d" % (header[0]["rect"][1], width, height))
    problems = []
    for w in m["widgets"]:
        x, y, rw, rh = w["rect"]
        in_row = "/SongItemView/" in w["path"]
        inside = x >= -1 and y >= -1 and x + rw <= width + 1 and y + rh <= height + 1
        if not in_row and not inside:
            problems.append("%s at %s is not inside %dx%d" % (w["path"], w["rect"], width, height))
        # Under an open dialog the screen behind it does not take touches.
        covered = bool(m["dialogs"]) and not any(("/" + d + "/") in w["path"] for d in m["dialogs"])
        if not covered and not in_row and not w["hit"]:
            problems.append("%s at (%d, %d) is not reached by a touch there" % (w["path"], w["x"], w["y"]))
    if dialog and not in_dialog(dialog, "ButtonClose")(m):
        problems.append("the %s's close button is not in the window" % dialog)
    if problems:
        sys.exit("\n".join(problems))
    return m

resized(576, 1000)
press_until("the header's settings button", lambda m: widgets(m, "Header/ButtonSettings"),
            in_dialog("DialogSettings", "ButtonClose"))
settle()
resized(480, 1060, "DialogSettings")
resized(600, 900, "DialogSettings")
close = in_dialog("DialogSettings", "ButtonClose")
press_until("the settings dialog's close button", close, lambda m: not close(m))
resized(450, 800)
close = in_dialog("DialogProfile", "ButtonClose")
press_until("the header's profile button", lambda m: widgets(m, "Header/ButtonProfile"), close)
settle()
press_until("the profile's close button", close, lambda m: not close(m))
PY
find_window 10
"$xclose" "$window" || fail "could not send the close request"
expect_clean_exit "the window was closed"
echo "tolva window resize: all checks passed"

"""What the window tests share to drive the game through the X server: the interface map the
game writes (TOLVA_UI_MAP), waits on it with a bound, the game's window, clicks on widgets
found by their object paths, keys, and log waits. Imported by the tests' Python parts:

    sys.path.insert(0, os.path.dirname(sys.argv[0]))  # or the folder of this file
    import window_ui as ui
    ui.setup(ui_path, game_pid, err_path)
"""
import json
import os
import subprocess
import sys
import time

_ui_path = None
_game_pid = None
_err_path = None
window = None


def setup(ui_path, game_pid, err_path):
    global _ui_path, _game_pid, _err_path
    _ui_path, _game_pid, _err_path = ui_path, int(game_pid), err_path


def alive():
    try:
        os.kill(_game_pid, 0)
        return True
    except OSError:
        return False


def ui():
    try:
        with open(_ui_path) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def wait(what, test, seconds=60):
    """Waits up to `seconds` for `test(map)` to be true and returns its value."""
    until = time.time() + seconds
    while time.time() < until:
        if not alive():
            sys.exit("the game ended while waiting for " + what)
        m = ui()
        if m:
            got = test(m)
            if got:
                return got
        time.sleep(0.1)
    sys.exit("not seen within %d s: %s" % (seconds, what))


def settled(what, widget, seconds=30):
    """Waits up to `seconds` for the first widget `widget(map)` gives to take touches at its
    centre at the same place in two maps written one after the other (shown, and done moving
    in), and returns it."""
    until = time.time() + seconds
    last = None
    while time.time() < until:
        m = wait(what, lambda m: m, seconds=max(1, int(until - time.time())))
        found = widget(m)
        w = found[0] if found else None
        if w and w.get("hit"):
            if last and last[0] != m["frame"] and (last[1]["x"], last[1]["y"]) == (w["x"], w["y"]):
                return w
            if not last or last[0] != m["frame"]:
                last = (m["frame"], w)
        else:
            last = None
        time.sleep(0.05)
    sys.exit("not settled within %d s: %s" % (seconds, what))


def log_lines():
    try:
        with open(_err_path, errors="replace") as f:
            return f.read().splitlines()
    except OSError:
        return []


def mark():
    return len(log_lines())


def wait_log(what, text, after=0, seconds=60):
    """Waits for a log line holding `text` after line `after`."""
    until = time.time() + seconds
    while time.time() < until:
        if any(text in line for line in log_lines()[after:]):
            return True
        if not alive():
            sys.exit("the game ended while waiting for " + what)
        time.sleep(0.1)
    sys.exit("not in the log within %d s: %s (%s)" % (seconds, what, text))


def logged(text, after=0):
    return any(text in line for line in log_lines()[after:])


def widgets(m, ending):
    return [w for w in m["widgets"] if w["path"].endswith(ending)]


def in_dialog(dialog, ending):
    return lambda m: [w for w in m["widgets"] if ("/" + dialog + "/") in w["path"] and w["path"].endswith(ending)]


def xdo(*args):
    subprocess.run(["timeout", "10", "xdotool", *args], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def find_window():
    """The game's window by its title (the Xvfb is ours alone), focused."""
    global window
    out = subprocess.run(["timeout", "30", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tolva$"],
                         capture_output=True, text=True).stdout.split()
    if not out:
        sys.exit("no window")
    window = out[0]
    subprocess.run(["timeout", "10", "xdotool", "windowfocus", "--sync", window], stderr=subprocess.DEVNULL)
    return window


def click(w):
    xdo("mousemove", "--window", window, str(w["x"]), str(w["y"]))
    xdo("click", "1")


def key(name):
    xdo("key", name)


def press_until(what, widget, done, attempts=6):
    """Clicks `widget` (a function of the map) until `done` (a function of the map) holds: a
    click that comes with the window's focus may be taken by the window system."""
    for _ in range(attempts):
        click(wait(what, widget)[0])
        until = time.time() + 3
        while time.time() < until:
            time.sleep(0.2)
            if done(wait(what, lambda m: m)):
                return
    sys.exit("clicking %s did nothing" % what)


def key_until(what, name, done, attempts=6):
    """Presses key `name` until `done()` holds (a key that comes before the window takes input
    is pressed again)."""
    for _ in range(attempts):
        key(name)
        until = time.time() + 3
        while time.time() < until:
            time.sleep(0.1)
            if done():
                return
            if not alive():
                sys.exit("the game ended while waiting for " + what)
    sys.exit("pressing %s did nothing: %s" % (name, what))

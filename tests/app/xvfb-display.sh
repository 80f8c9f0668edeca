# Sourced by the window tests: a display of our own under Xvfb (720 x 1280), the helpers to
# wait for a log line, find the game's window and wait for the game to end, and the cleanup. Sets DISPLAY, $dir (a scratch folder) and $game_pid
# (to be set by the caller when it starts the game; $server_pid the same for a backend, see
# tolva-server-loopback.sh). Exits 77 when Xvfb cannot start.
dir=$(mktemp -d)
xvfb_pid=""
game_pid=""
server_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    echo "--- game output"; cat "$dir/out.txt" 2>/dev/null
    echo "--- game log (last lines)"; grep -v '^    #' "$dir/err.txt" 2>/dev/null | tail -n 40
    exit 1
}

command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed (scripts/setup installs it)"; exit 77; }
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/setup installs it)"

# A random display number with no socket yet, and a server that starts alone on it (two
# servers racing for one number both report "already running": try another).
display=""
for _ in $(seq 8); do
    n=$((300 + RANDOM % 700))
    [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 720x1280x24 -nolisten tcp 2>"$dir/xvfb.txt" &
    xvfb_pid=$!
    for _ in $(seq 50); do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        DISPLAY=":$n" timeout 2 xdotool getdisplaygeometry >/dev/null 2>&1 && { display=":$n"; break; }
        sleep 0.1
    done
    if [ -n "$display" ] && ! grep -q "already" "$dir/xvfb.txt"; then break; fi
    display=""
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
done
if [ -z "$display" ]; then
    echo "SKIP: Xvfb could not start: $(tail -n 3 "$dir/xvfb.txt" 2>/dev/null)"
    exit 77
fi
export DISPLAY=$display

# Waits up to $2 seconds for a line matching $1 in $3 after its line $4 (default 0).
wait_for() {
    local pattern=$1 seconds=$2 file=$3 after=${4:-0}
    local tries=$((seconds * 10))
    for _ in $(seq "$tries"); do
        tail -n +"$((after + 1))" "$file" 2>/dev/null | grep -q -- "$pattern" && return 0
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
lines() { wc -l < "$1"; }

# Starts the game in a window on song 104 (its interface map in $dir/ui.json), waits for its
# start prompt, and sets $window to the game's window, focused. Leak checking of the game's own code is the unit tests' job; here
# the X and D-Bus libraries SDL loads (and unloads) at exit would report theirs.
start_song_window() {
    ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy TOLVA_UI_MAP="$dir/ui.json" "$1" --song 104 >"$dir/out.txt" \
        2>"$dir/err.txt" &
    game_pid=$!
    wait_for "Start prompt: tap to play" 90 "$dir/err.txt" || fail "no start prompt"
    grep -q "running headless" "$dir/err.txt" && fail "the game found no display and ran headless"
    find_window 30
    [ -n "$window" ] || fail "no window"
    timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null
}

# Sets $window to the game's window, waiting up to $1 seconds for its title. The Xvfb is ours
# alone: a window on it without the title is still the game's.
find_window() {
    window=$(timeout "$1" xdotool search --sync --onlyvisible --name '^Tolva$' 2>/dev/null | head -n 1)
    [ -n "$window" ] || window=$(timeout 10 xdotool search --onlyvisible --name '' 2>/dev/null | head -n 1)
}

# Waits for the game to end after $1 (what ended it), and fails unless it ended cleanly with
# no sanitizer report.
expect_clean_exit() {
    for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game_pid" 2>/dev/null && fail "the game did not end after $1"
    wait "$game_pid"
    local code=$?
    game_pid=""
    [ "$code" -eq 0 ] || fail "exit status $code after $1"
    grep -qE "ERROR: AddressSanitizer|runtime error:" "$dir/err.txt" && fail "sanitizer report"
}

# Clicks the middle of the game's window until the song starts (the start prompt takes the
# whole window). A click that comes before the window takes input, seen on a loaded machine,
# is tried again on the window found and focused afresh.
click_to_start() {
    local started="" geometry
    for attempt in 1 2 3 4 5 6; do
        if [ "$attempt" -gt 1 ]; then
            find_window 5
            timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null
        fi
        geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)
        local WIDTH=450 HEIGHT=800
        eval "$geometry"
        xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
        wait_for "Play: Starting -> Running" 5 "$dir/err.txt" && { started=1; break; }
    done
    [ -n "$started" ] || fail "the click on the start prompt did not start the song"
}

# The frame of the newest map, or -1 before the first.
map_frame() { grep -o '"frame":[0-9]*' "$dir/ui.json" 2>/dev/null | head -n 1 | cut -d: -f2 || true; }
# Waits up to $1 seconds for two maps written after this call: the game has run frames, and
# so handled what the X server had sent it before the call.
wait_for_new_map() {
    local start next seen=0 tries=$(($1 * 20))
    start=$(map_frame)
    start=${start:--1}
    for _ in $(seq "$tries"); do
        next=$(map_frame)
        if [ -n "$next" ] && [ "$next" -gt "$start" ]; then
            seen=$((seen + 1))
            [ "$seen" -ge 2 ] && return 0
            start=$next
        fi
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}
# Waits up to $2 seconds for the interface map ($dir/ui.json) to hold the Python test $1 on
# its JSON `m` (for example '"DialogResult" in m["dialogs"]').
wait_ui() {
    local test=$1 seconds=$2
    for _ in $(seq $((seconds * 10))); do
        python3 -c "import json,sys; m=json.load(open(sys.argv[1])); sys.exit(0 if ($test) else 1)" "$dir/ui.json" \
            2>/dev/null && return 0
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

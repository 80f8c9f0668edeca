# Sourced by the window tests: a display of our own under Xvfb (720 x 1280), the helpers to
# wait for a log line, and the cleanup. Sets DISPLAY, $dir (a scratch folder) and $game_pid
# (to be set by the caller when it starts the game). Exits 77 when Xvfb cannot start.
dir=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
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

#!/usr/bin/env bash
# The three ways the game runs, each read for what its log says about itself: a headless tour
# with a tolva-server of its own, the game in a window under Xvfb playing a song against a
# running tolva-server, and a headless autoplay. None may log a part of the game that is "not
# connected yet", nor a fetch of the remote values that failed; the tour is online.
# Skips (exit 77) only when Xvfb cannot start.
#     tolva-clean-runs.sh TOLVA TOLVA-SERVER XCLOSEWINDOW
set -u
tool=$1
server=$2
xclose=$3
. "$(dirname "$0")/xvfb-display.sh"
. "$(dirname "$0")/tolva-server-loopback.sh"
# Lines that say a run went without what it should have had.
unclean='not connected yet|Remote config fetch failed|FetchComplete was unsuccessful|ERROR: AddressSanitizer|runtime error:'
clean() {
    if grep -E "$unclean" "$2"; then fail "$1 logged the lines above"; fi
}

# The tour, with the backend it starts beside it.
TOLVA_DATA_DIR="$dir/tour-data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$tool" --headless --tour "$dir/frames" >"$dir/tour.json" 2>"$dir/tour.txt" ||
    fail "the tour: exit status $?: $(tail -n 1 "$dir/tour.txt")"
grep -qF '"offline":false' "$dir/tour.json" || fail "the tour was offline: $(cat "$dir/tour.json")"
grep -qF '"offline":true' "$dir/tour.json" && fail "the tour was offline somewhere: $(cat "$dir/tour.json")"
grep -qF 'Remote data loaded and ready for use' "$dir/tour.txt" || fail "the tour loaded no remote values"
clean "the tour" "$dir/tour.txt"

# A headless autoplay.
TOLVA_DATA_DIR="$dir/autoplay-data" "$tool" --headless --autoplay --song 101 >"$dir/autoplay.json" \
    2>"$dir/autoplay.txt" || fail "the autoplay: exit status $?"
grep -qF '"songId":101' "$dir/autoplay.json" || fail "the autoplay printed no result: $(cat "$dir/autoplay.json")"
clean "the autoplay" "$dir/autoplay.txt"

# A song in a window, against a running backend, started by a click and closed.
start_backend "$server"
export TOLVA_DATA_DIR="$dir/window-data"
ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$tool" --song 104 --server "127.0.0.1:$port" \
    >"$dir/out.txt" 2>"$dir/err.txt" &
game_pid=$!
wait_for "Start prompt: tap to play" 90 "$dir/err.txt" || fail "no start prompt"
find_window 30
[ -n "$window" ] || fail "no window"
timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null
click_to_start
# A few lane keys into the song, then the close button.
for _ in 1 2 3; do timeout 10 xdotool key --delay 30 a s d 2>/dev/null; done
"$xclose" "$window" || fail "could not send the close request"
expect_clean_exit "the window was closed"
clean "the window" "$dir/err.txt"
echo "tolva clean runs: all checks passed"

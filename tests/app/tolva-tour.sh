#!/usr/bin/env bash
# The whole game toured headless from the outside: `tolva --headless --tour DIR` starts at the
# splash with a backend of its own on loopback, goes through home, a search, a preview, a song
# played with auto play, its result reveal, a five-star rating and the result's home button
# back home, the settings and the profile opened from the home header and closed, prints one JSON line of what it saw and writes a frame
# of each screen to DIR; a step that cannot be done ends it with exit status 1 and one line.
# At another screen size than the default 720x1280 (`--size WxH`) the frames are that size and
# no label of a frame runs past its box (a running marquee aside); on a 9:16 screen the home,
# search, result page, settings and profile frames show what the same steps show at 720x1280,
# only smaller (both averaged down to one grid, frames-alike.py).
# With TOLVA_DOCS_DIR set, the frames are copied there (the documentation pictures; at another
# size with the size in their names).
#     tolva-tour.sh TOLVA [WxH]
set -u
tool=$1
size=${2:-}
sized=()
[ -n "$size" ] && sized=(--size "$size")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export TOLVA_DATA_DIR="$dir/data"
fail() { echo "FAIL: $*"; echo "--- log (last lines)"; tail -n 30 "$dir/err.txt" 2>/dev/null; exit 1; }

same_shape=
if [ -n "$size" ] && [ $(( ${size%x*} * 16 )) -eq $(( ${size#*x} * 9 )) ]; then
    # The reference tour beside it, in a data folder of its own.
    same_shape=1
    TOLVA_DATA_DIR="$dir/ref-data" "$tool" --headless --tour "$dir/ref" > "$dir/ref.json" 2> "$dir/ref-err.txt" &
    ref_pid=$!
fi
"$tool" --headless --tour "$dir/frames" "${sized[@]}" > "$dir/out.json" 2> "$dir/err.txt" || fail "tour exit status $?: $(tail -n 1 "$dir/err.txt")"
[ "$(wc -l < "$dir/out.json")" -eq 1 ] || fail "not one line: $(cat "$dir/out.json")"
python3 - "$dir/out.json" "$dir/frames" "${size:-720x1280}" <<'PY' || fail "the report: $(cat "$dir/out.json")"
import json, os, struct, sys
report = json.load(open(sys.argv[1]))
frames = sys.argv[2]
width, height = (int(v) for v in sys.argv[3].split("x"))
def check(ok, what):
    if not ok:
        print("report:", what)
        sys.exit(1)
check(report["tour"] == "ok", "the tour did not pass")
check(report["screen"] == "%dx%d" % (width, height), "screen %s" % report.get("screen"))
over = ["%s: %s" % (s["step"], label) for s in report["steps"] for label in s.get("overflowing", [])]
check(not over, "labels run past their boxes: %s" % over)
steps = [s["step"] for s in report["steps"]]
want = ["splash", "loading", "home", "search", "preview", "play", "result", "rate", "result-page", "home-again",
        "settings", "profile"]
check(steps[:len(want)] == want and steps[-1] == "exit", "steps %s" % steps)
for step in report["steps"]:
    if "frame" in step:
        path = os.path.join(frames, step["frame"])
        head = open(path, "rb").read(24) if os.path.isfile(path) else b""
        check(head[:8] == b"\x89PNG\r\n\x1a\n", "frame " + path)
        check(struct.unpack(">II", head[16:24]) == (width, height), "frame %s is %s" % (path, struct.unpack(">II", head[16:24])))
shot = [s["step"] for s in report["steps"] if "frame" in s]
check(all(s in shot for s in want), "frames %s" % shot)
seen = report["seen"]
check(seen["home"]["offline"] is False and seen["home"]["songs"] > 1, "home %s" % seen["home"])
check(seen["search"]["results"] >= 1 and seen["search"]["query"], "search %s" % seen["search"])
play = seen["play"]
check(play["songId"] == seen["preview"]["song"], "the previewed song is the one played: %s" % play)
check(play["score"] > 0 and play["score"] == play["maxScore"] and play["prize"] == "Diamond_Perfect", "play %s" % play)
check(seen["result"]["revealDone"] is True, "result %s" % seen["result"])
check(seen["rate"]["rated"] == 5, "five stars stored: %s" % seen["rate"])
again = seen["home-again"]
check(again["storedScore"] == play["score"] and again["storedPrize"] == play["prize"], "home again %s" % again)
check(seen["settings"]["opened"] and seen["profile"]["opened"], "settings %s, profile %s" % (seen["settings"], seen["profile"]))
check(seen["backend"].startswith("127.0.0.1:"), "backend %s" % seen.get("backend"))
PY
grep -qE "ERROR: AddressSanitizer|runtime error:" "$dir/err.txt" && fail "sanitizer report"
if [ -n "$same_shape" ]; then
    wait "$ref_pid" || fail "the 720x1280 tour beside it: $(tail -n 1 "$dir/ref-err.txt")"
    for step in home search result-page settings profile; do
        a=$(ls "$dir"/ref/tour-*-"$step".png) && b=$(ls "$dir"/frames/tour-*-"$step".png) || fail "no $step frame"
        diff=$(python3 "$(dirname "$0")/frames-alike.py" "$a" "$b" 6) || fail "$step at $size differs from 720x1280 by $diff"
    done
fi

if [ -n "${TOLVA_DOCS_DIR:-}" ]; then
    for frame in "$dir"/frames/tour-*.png; do
        name=$(basename "$frame" .png)
        cp "$frame" "$TOLVA_DOCS_DIR/$name${size:+-$size}.png" || fail "could not copy the frames to $TOLVA_DOCS_DIR"
    done
fi
# A folder that cannot be made: the first step fails with one line and exit status 1 (once,
# at the default size).
[ -n "$size" ] && { echo "tolva tour at $size: all checks passed"; exit 0; }
touch "$dir/file"
"$tool" --headless --tour "$dir/file/frames" > "$dir/out2.json" 2> "$dir/err2.txt"
code=$?
[ "$code" -eq 1 ] || fail "an unwritable folder: exit status $code"
[ ! -s "$dir/out2.json" ] || fail "an unwritable folder printed a report: $(cat "$dir/out2.json")"
last=$(grep -c "^tolva: tour step" "$dir/err2.txt")
[ "$last" -eq 1 ] || fail "an unwritable folder: not one line: $(cat "$dir/err2.txt")"

echo "tolva tour: all checks passed"

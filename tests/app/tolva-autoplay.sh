#!/usr/bin/env bash
# The headless autoplay run from the outside: one JSON line for a song played to the end, its
# result stored in the player record of the writable folder (a second run shows the first
# one's score as its best), and exit status 1 with one line for an unknown song.
set -u
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export TOLVA_DATA_DIR="$dir/data"
fail() { echo "FAIL: $*"; exit 1; }

"$tool" --headless --autoplay --song 104 > "$dir/out.json" 2> "$dir/progress.txt" || fail "autoplay exit status $?"
[ "$(wc -l < "$dir/out.json")" -eq 1 ] || fail "not one line: $(cat "$dir/out.json")"
for field in '"songId":104' '"difficulty":"Hard"' '"score":75000' '"maxScore":75000' '"prize":"Diamond_Perfect"' \
             '"perfectPlus":' '"perfect":' '"great":' '"stage":5' '"seconds":' '"notes":'; do
    grep -qF "$field" "$dir/out.json" || fail "missing $field in $(cat "$dir/out.json")"
done
grep -q '100%' "$dir/progress.txt" || fail "no progress bar reaching 100%"
grep -qF '"best":0,"newBest":true' "$dir/out.json" || fail "first play is not a new best: $(cat "$dir/out.json")"
[ -s "$TOLVA_DATA_DIR/settings.db" ] || fail "no stored settings in $TOLVA_DATA_DIR"

"$tool" --headless --autoplay --song 104 > "$dir/again.json" 2>/dev/null || fail "second autoplay exit status $?"
grep -qF '"best":75000,"newBest":false' "$dir/again.json" || fail "second play: $(cat "$dir/again.json")"

# Headless, the game opens no window, decodes no image (the background atlases wait until
# they are drawn), draws no text and fetches nothing, so the libraries for those (SDL2 and
# its kin, libcurl) are never loaded; without TOLVA_DATA_DIR the records go to the per-user
# data folder all the same.
env -u TOLVA_DATA_DIR -u XDG_DATA_HOME HOME="$dir/home" LD_DEBUG=files LD_DEBUG_OUTPUT="$dir/loader" \
    "$tool" --headless --autoplay --song 104 > "$dir/home.json" 2> /dev/null || fail "autoplay with HOME: exit status $?"
grep -qF '"best":0,"newBest":true' "$dir/home.json" || fail "autoplay with HOME: $(cat "$dir/home.json")"
[ -s "$dir/home/.local/share/Tolva/Tolva/settings.db" ] || fail "no stored settings in the per-user data folder"
ls "$dir"/loader.* > /dev/null 2>&1 || fail "the dynamic loader wrote no log"
if grep -hoE "file=(libSDL2|libcurl)[^ ]*" "$dir"/loader.*; then fail "the headless autoplay loaded the libraries above"; fi

# A song with lane-switch notes reaches its maximum with the switch views of today. The
# player's records switch lane-switch swipes on (their default), and the first generation of
# views judges a switch-swipe as a plain hold: every note is still PerfectPlus, but the song
# scores below its maximum.
"$tool" --headless --autoplay --song 108 > "$dir/switch.json" 2> /dev/null || fail "song 108: exit status $?"
for field in '"score":100000' '"maxScore":100000' '"prize":"Diamond_Perfect"'; do
    grep -qF "$field" "$dir/switch.json" || fail "song 108: missing $field in $(cat "$dir/switch.json")"
done
"$tool" --headless --autoplay --song 108 --first-generation-switch-views > "$dir/switch1.json" 2> /dev/null ||
    fail "song 108 --first-generation-switch-views: exit status $?"
for field in '"notes":130' '"perfectPlus":130' '"maxScore":100000' '"perfect":0' '"great":0' '"stage":5'; do
    grep -qF "$field" "$dir/switch1.json" || fail "song 108 first generation: missing $field in $(cat "$dir/switch1.json")"
done

"$tool" --headless --autoplay --song 9999 > "$dir/out2.json" 2> "$dir/err.txt"
code=$?
[ "$code" -eq 1 ] || fail "unknown song: exit status $code"
[ ! -s "$dir/out2.json" ] || fail "unknown song printed a result"
grep -c . "$dir/err.txt" | grep -qx 1 || fail "unknown song: not one line: $(cat "$dir/err.txt")"
# Bad values: exit status 1 and one line naming the option and its range.
for args in "--song 1e10" "--song inf" "--song 2147483648" "--song 104.9" "--song 0x68" "--song 0" "--song" \
            "--frames 1e10" "--frames -3" "--rate 1e-9" "--rate nan" "--dt inf" "--dt 0" "--bogus" \
            "--server host:80:90" "--server :80" "--server host:" "--server host:0" "--server host:65536" \
            "--server host:+80" "--server ho/st:80" "--server a@b:80" "--server [::1]80" "--server []:80"; do
    # shellcheck disable=SC2086
    "$tool" --headless --autoplay $args > "$dir/out3.json" 2> "$dir/err3.txt"
    code=$?
    [ "$code" -eq 1 ] || fail "$args: exit status $code"
    [ ! -s "$dir/out3.json" ] || fail "$args: printed a result"
    [ "$(grep -c . "$dir/err3.txt")" -eq 1 ] || fail "$args: not one line: $(cat "$dir/err3.txt")"
    option=${args%% *}
    grep -qF -- "$option" "$dir/err3.txt" || fail "$args: the line does not name $option: $(cat "$dir/err3.txt")"
done
grep -qF "tolva: --dt takes a number from 0.0001 to 1, not 'inf'" <("$tool" --headless --dt inf 2>&1) ||
    fail "the --dt line does not give its range"
"$tool" --headless --frames 3 --dt 0.5 > /dev/null 2>&1 || fail "good --frames and --dt refused"
for server in "127.0.0.1:1" "localhost:65535" "[::1]:9"; do
    "$tool" --headless --frames 1 --server "$server" > /dev/null 2>&1 || fail "good --server $server refused"
done

# A result that cannot be stored (the writable folder cannot be made) is printed, and the run
# exits with status 1 and a line saying so.
: > "$dir/not-a-folder"
TOLVA_DATA_DIR="$dir/not-a-folder/data" "$tool" --headless --autoplay --song 104 > "$dir/unstored.json" \
    2> "$dir/unstored.txt"
code=$?
[ "$code" -eq 1 ] || fail "a result that was not stored: exit status $code"
grep -qF '"songId":104' "$dir/unstored.json" || fail "the unstored result was not printed"
grep -qF "tolva: the result could not be stored in the player record" "$dir/unstored.txt" ||
    fail "no line saying the result was not stored: $(tail -n 3 "$dir/unstored.txt")"
echo "tolva autoplay: all checks passed"

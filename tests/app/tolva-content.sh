#!/usr/bin/env bash
# The content tool from the outside: every command on a sample chart and song list, the same
# bytes from the same CSV, and bad input answered with exit status 1 and one line.
set -u
tool=$1
resources=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$tool" chart encode "$resources/Charts/104.csv" "$dir/a.bin" || fail "encode"
"$tool" chart encode "$resources/Charts/104.csv" "$dir/b.bin" || fail "second encode"
cmp -s "$dir/a.bin" "$dir/b.bin" || fail "two encodes of one CSV differ"

"$tool" chart decode "$dir/a.bin" > "$dir/decoded.json" || fail "decode"
grep -q '^{"Records":\[{"ID":' "$dir/decoded.json" || fail "decode output: $(head -c 200 "$dir/decoded.json")"

"$tool" chart load "$dir/a.bin" --speed 4 --rates 1,1,1,1,1 --balance 0 > "$dir/model.json" || fail "load"
grep -q '"Type":"Stage"' "$dir/model.json" || fail "load output has no stage note"
grep -q '"Twin":' "$dir/model.json" || fail "load output has no Twin field"

"$tool" songlist "$resources/Configs/EmbedSongs.csv" > "$dir/list.json" || fail "songlist"
grep -q '"Standard":\[' "$dir/list.json" || fail "songlist output has no Standard list"
grep -q '"Deluxe":\[' "$dir/list.json" || fail "songlist output has no Deluxe list"
# The lower-cased names are lower-cased beyond A-Z.
{ head -n 2 "$resources/Configs/EmbedSongs.csv"
  sed -n 3p "$resources/Configs/EmbedSongs.csv" | sed -E 's/^([^,]*,[^,]*,)[^,]*,[^,]*,/\1Ünder Ωmega,Zoë ÅSA,/'
} > "$dir/cased.csv"
"$tool" songlist "$dir/cased.csv" > "$dir/cased.json" || fail "songlist of the cased list"
grep -qF '"SongNameLowerCase":"ünder ωmega"' "$dir/cased.json" || fail "song name not lower-cased: $(cat "$dir/cased.json")"
grep -qF '"SingerLowerCase":"zoë åsa"' "$dir/cased.json" || fail "singer not lower-cased: $(cat "$dir/cased.json")"

# Bad input: exit status 1 and exactly one line on standard error.
check_bad() {
    local what=$1
    shift
    "$tool" "$@" > /dev/null 2> "$dir/err.txt"
    local code=$?
    [ "$code" -eq 1 ] || fail "$what: exit status $code"
    [ "$(wc -l < "$dir/err.txt")" -eq 1 ] || fail "$what: not one line: $(cat "$dir/err.txt")"
}
printf 'not a chart' > "$dir/junk.bin"
check_bad "decode of junk" chart decode "$dir/junk.bin"
check_bad "load of junk" chart load "$dir/junk.bin"
check_bad "missing input" chart encode "$dir/missing.csv" "$dir/out.bin"
check_bad "wrong key" --key short chart decode "$dir/a.bin"
check_bad "unknown command" frobnicate
check_bad "speed past its range" chart load "$dir/a.bin" --speed inf
check_bad "speed not a number" chart load "$dir/a.bin" --speed 4x
check_bad "rate past its range" chart load "$dir/a.bin" --rates 1,1,1,1,1e9
check_bad "balance not a number" chart load "$dir/a.bin" --balance nan
# Garbage and folders: no song list, no chart.
head -c 4096 /dev/urandom > "$dir/random.bin"
printf '<!DOCTYPE html>\n<html><body><form action="/login"><input name="user"></form></body></html>\n' > "$dir/login.html"
: > "$dir/empty.csv"
mkdir "$dir/folder"
check_bad "songlist of random bytes" songlist "$dir/random.bin"
check_bad "songlist of a login page" songlist "$dir/login.html"
check_bad "songlist of an empty file" songlist "$dir/empty.csv"
check_bad "songlist of a folder" songlist "$dir/folder"
check_bad "encode of random bytes" chart encode "$dir/random.bin" "$dir/r.bin"
check_bad "encode of a login page" chart encode "$dir/login.html" "$dir/r.bin"
check_bad "encode of a folder" chart encode "$dir/folder" "$dir/r.bin"
check_bad "decode of random bytes" chart decode "$dir/random.bin"
check_bad "decode of a folder" chart decode "$dir/folder"
check_bad "load of a folder" chart load "$dir/folder"
[ ! -e "$dir/r.bin" ] || fail "a refused encode wrote its output"
"$tool" chart load "$dir/a.bin" --speed 4 2> "$dir/err.txt" | grep -q '"Records"' || fail "load with --speed 4"
grep -q "takes a number from" "$dir/err.txt" && fail "a good --speed was refused"
"$tool" chart load "$dir/a.bin" --speed inf 2>&1 | grep -q -- "--speed takes a number from 0.01 to 1000, not 'inf'" ||
    fail "the --speed error does not name the option and its range"

# Invalid UTF-8 in text cells: replaced by U+FFFD with a warning; the rows and the list stay.
printf 'ID,SFX,Time,D1,D2,D3,L1,L2,L3,Switch\nh\n1,b\xe9p,1,0,0,0,O,,,\n2,,2,0,0,0,,O,,\n' > "$dir/bad-utf8.csv"
"$tool" chart encode "$dir/bad-utf8.csv" "$dir/u.bin" 2> "$dir/warn.txt" || fail "encode of a CSV with invalid UTF-8"
grep -q "Line 3: invalid UTF-8 in cell 2 replaced with U+FFFD" "$dir/warn.txt" || fail "no warning naming the line"
"$tool" chart decode "$dir/u.bin" > "$dir/u.json" || fail "decode of a chart with a repaired text"
grep -q "\"SFX\":\"b$(printf '\xef\xbf\xbd')p\"" "$dir/u.json" || fail "decoded text: $(cat "$dir/u.json")"
{ head -n 3 "$resources/Configs/EmbedSongs.csv"; printf '999,0,Caf\xe9,Singer\n'; } > "$dir/list-utf8.csv"
"$tool" songlist "$dir/list-utf8.csv" > "$dir/l.json" 2> /dev/null || fail "songlist with invalid UTF-8"
grep -q "\"SongName\":\"Caf$(printf '\xef\xbf\xbd')\"" "$dir/l.json" || fail "songlist text: $(head -c 300 "$dir/l.json")"
echo "tolva-content: all checks passed"

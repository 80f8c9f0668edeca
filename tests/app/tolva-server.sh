#!/usr/bin/env bash
# The backend executable from the outside: --port 0 prints the port it got, it answers on
# 127.0.0.1, a second server on the same port is refused, and SIGTERM and SIGINT stop it
# cleanly with exit status 0.
set -u
exe=$1
dir=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

start() {
    "$exe" --port 0 --data "$dir/data" --content "$dir" > "$dir/out.txt" 2> "$dir/err.txt" &
    pid=$!
    for _ in $(seq 1 200); do
        grep -q 'listening on' "$dir/out.txt" && break
        sleep 0.05
    done
    port=$(sed -nE 's/^tolva-server listening on 127\.0\.0\.1:([0-9]+)$/\1/p' "$dir/out.txt")
    [ -n "$port" ] || fail "no port line: $(cat "$dir/out.txt" "$dir/err.txt")"
}

stop_with() {
    kill -"$1" "$pid"
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && fail "still running after SIG$1"
    wait "$pid"
    status=$?
    pid=
    [ "$status" -eq 0 ] || fail "exit status $status after SIG$1"
}

start
# One request by hand over bash's /dev/tcp, so that the test needs no HTTP client.
request='{"sessionId":"","address":""}'
exec 3<>"/dev/tcp/127.0.0.1/$port" || fail "no connection to port $port"
printf 'POST /web2-player/time2 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: %d\r\nConnection: close\r\n\r\n%s' \
    "${#request}" "$request" >&3
body=$(timeout 5 cat <&3 | tail -n 1)
exec 3<&-
grep -qE '^\{"code":0,"message":"","data":[0-9]+\}$' <<<"$body" || fail "time2 answer: $body"
"$exe" --port "$port" --data "$dir/data2" > /dev/null 2> "$dir/err2.txt" && fail "a second server took port $port"
grep -q "cannot bind" "$dir/err2.txt" || fail "second server said: $(cat "$dir/err2.txt")"
grep -qi secret "$dir/out.txt" "$dir/err.txt" && fail "the secret was mentioned in the output"
stop_with TERM

start
stop_with INT
[ -f "$dir/data/tolva-server.db" ] || fail "no database file"
"$exe" --port 99999 > /dev/null 2>&1 && fail "port 99999 accepted"
echo "tolva-server: ok"

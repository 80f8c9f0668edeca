#!/usr/bin/env bash
# The backend executable from the outside: --port 0 prints the port it got, it answers on
# 127.0.0.1, a player signed up with the shipped sign-up key reads its copy with its own key
# while a stranger holding only the shipped files and the player's ids is refused everything
# (code 2), a second server on the same port is refused, and SIGTERM and SIGINT stop it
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
shipped="$(dirname "$0")/../../resources/Settings/GameSettings.json"
python3 - "$port" "$shipped" <<'PY' || fail "player keys"
import hashlib, hmac, http.client, json, sys
port, shipped = int(sys.argv[1]), sys.argv[2]
settings = json.load(open(shipped))
signup = settings["apiSettings"][settings["environment"]]["tokenSecret"]
def token(key, subject):
    return hmac.new(key.encode(), subject.encode(), hashlib.sha256).hexdigest()
def post(path, body):
    c = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
    c.request("POST", "/web2-player/" + path, json.dumps(body), {"Content-Type": "application/json"})
    r = c.getresponse()
    return r.status, json.loads(r.read())
def check(ok, what):
    if not ok:
        print("player keys:", what)
        sys.exit(1)
status, env = post("set", {"prefix": "d=owner-device", "token": token(signup, "d=owner-device"), "data": "b3du"})
check(status == 200 and ":" in env["data"], "sign-up %s %s" % (status, env))
uid, key = env["data"].split(":")
check(post("link", {"prefix": "p=owner-gamer", "token": token(key, "p=owner-gamer"), "uid": uid})[1]["data"] == "success", "link")
stranger = [
    ("get", {"prefix": "d=owner-device", "token": token(signup, "d=owner-device")}),
    ("get", {"prefix": "p=owner-gamer", "token": token(signup, "p=owner-gamer")}),
    ("get", {"prefix": "u=" + uid, "token": token(signup, "u=" + uid)}),
    ("set", {"prefix": "u=" + uid, "token": token(signup, "u=" + uid), "data": "eA=="}),
    ("set", {"prefix": "d=owner-device", "token": token(signup, "d=owner-device"), "data": "eA=="}),
    ("delete", {"uid": uid, "data": token(signup, uid)}),
    ("link", {"prefix": "p=owner-gamer", "token": token(signup, "p=owner-gamer"), "uid": uid}),
]
for path, body in stranger:
    status, env = post(path, body)
    check(status == 403 and env["code"] == 2 and env["data"] is None, "stranger %s %s: %s %s" % (path, body, status, env))
check(post("get", {"prefix": "p=owner-gamer", "token": token(key, "p=owner-gamer")})[1]["data"] == "b3du", "owner's copy")
PY
"$exe" --port "$port" --data "$dir/data2" > /dev/null 2> "$dir/err2.txt" && fail "a second server took port $port"
grep -q "cannot bind" "$dir/err2.txt" || fail "second server said: $(cat "$dir/err2.txt")"
grep -qi secret "$dir/out.txt" "$dir/err.txt" && fail "the secret was mentioned in the output"
stop_with TERM

start
stop_with INT
[ -f "$dir/data/tolva-server.db" ] || fail "no database file"
"$exe" --port 99999 > /dev/null 2>&1 && fail "port 99999 accepted"
echo "tolva-server: ok"

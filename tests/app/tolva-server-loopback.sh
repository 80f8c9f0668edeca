# Sourced by the tests that play against a real backend, after xvfb-display.sh (which stops it
# with the rest at exit): start_backend SERVER starts that tolva-server on a free loopback port
# with its data in $dir/server and sets $port and $server_pid, or fails the test.
start_backend() {
    "$1" --port 0 --data "$dir/server" >"$dir/server.txt" 2>&1 &
    server_pid=$!
    port=""
    for _ in $(seq 100); do
        port=$(sed -nE 's/.*listening on 127\.0\.0\.1:([0-9]+).*/\1/p' "$dir/server.txt" | head -n 1)
        [ -n "$port" ] && return 0
        kill -0 "$server_pid" 2>/dev/null || break
        sleep 0.1
    done
    fail "tolva-server did not start: $(cat "$dir/server.txt")"
}

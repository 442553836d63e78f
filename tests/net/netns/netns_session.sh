#!/usr/bin/env bash
# Three clients and a host, each in a network namespace of its own on one bridge, meet through
# the test relay in a fifth. Without switches the clients link to each other directly; with
# TROV_NET_FORCE_RELAY=1 they link through the relay, and the host reserves the race's link slots.
# "loss": once it has joined, one client sends 2000 reliable messages through a relay that delays
# and reorders, while both players' namespaces lose 30 % of what arrives.
# "seats": a host by address; fifteen players on one machine take only four seats, a player from
# another machine still joins, and once the host removes one of the fifteen, its machine may not
# come back for a while.
# "relayseats": the same crowd by the host's code, every link through the relay: four seats, and a
# player from another machine still joins by the code.
#
# Every step waits for what the programs report, never for a time: the programs run until their
# input closes, and only the test's own time limit ends a step that never comes.
# Skips (77) where namespaces cannot be made.
set -u
peer=$1
relay=$2
mode=${3:-direct}
tag=trov$$
work=$(mktemp -d)
hub=$tag-hub
names=()

cleanup() {
    for ns in "${names[@]}" "$hub"; do
        ip netns pids "$ns" 2>/dev/null | xargs -r kill 2>/dev/null
        ip netns del "$ns" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

show_logs() {
    for f in "$work"/*_out "$work"/*_log; do
        [ -e "$f" ] && { echo "== $f"; cat "$f"; }
    done
}

# wait_for FILE PATTERN PID [FAILURE]: until FILE holds a line matching PATTERN; fails if PID
# ends first or FILE shows FAILURE.
wait_for() {
    until grep -q -- "$2" "$work/$1"; do
        if [ -n "${4:-}" ] && grep -q -- "$4" "$work/$1"; then
            echo "$1 shows: $4"
            show_logs
            exit 1
        fi
        if ! kill -0 "$3" 2>/dev/null; then
            grep -q -- "$2" "$work/$1" && return 0
            echo "$1 ended without: $2"
            show_logs
            exit 1
        fi
        sleep 0.05
    done
}

# start NAME NAMESPACE COMMAND...: runs the command in the namespace with its input on fd of its own,
# output in NAME_out and log in NAME_log; sets pid_NAME and fd_NAME.
start() {
    local name=$1 ns=$2
    shift 2
    mkfifo "$work/${name}_in"
    ip netns exec "$ns" "$@" < "$work/${name}_in" > "$work/${name}_out" 2> "$work/${name}_log" &
    printf -v "pid_$name" %s $!
    local fd
    exec {fd}> "$work/${name}_in"
    printf -v "fd_$name" %s "$fd"
}

tell() {
    local fd_var=fd_$1
    echo "$2" >&"${!fd_var}"
}

ip netns add "$hub" 2>/dev/null || { echo "no network namespaces here"; exit 77; }
ip -n "$hub" link set lo up
ip -n "$hub" link add br0 type bridge || exit 77
ip -n "$hub" addr add 10.38.0.1/24 dev br0
ip -n "$hub" link set br0 up
for i in 1 2 3 4; do
    ns=$tag-p$i
    names+=("$ns")
    ip netns add "$ns" || exit 77
    ip -n "$ns" link set lo up
    ip link add "$tag$i" netns "$hub" type veth peer name eth0 netns "$ns" || exit 77
    ip -n "$hub" link set "$tag$i" master br0 up
    ip -n "$ns" addr add 10.38.0.$((10 + i))/24 dev eth0
    ip -n "$ns" link set eth0 up
done

# The host's seats against one machine's crowd: no relay server.
seats() {
    start host "${names[0]}" "$peer" host-port
    wait_for host_out '^port ' "$pid_host"
    local address=10.38.0.11:$(awk '/^port /{print $2}' "$work/host_out")
    start crowd "${names[1]}" "$peer" crowd 15 "$address"
    wait_for crowd_out '^refused 11$' "$pid_crowd"
    wait_for crowd_out '^seated 4$' "$pid_crowd"
    start fresh "${names[2]}" "$peer" join-addr "$address"
    wait_for fresh_out '^joined ' "$pid_fresh"
    wait_for host_out '^roster 6$' "$pid_host"
    grep -q '^reason: too many players from one address$' "$work/crowd_out" || {
        echo "the crowd was refused for another reason"
        show_logs
        exit 1
    }
    tell host "kick 1"
    wait_for crowd_out '^refused 12$' "$pid_crowd"
    start again "${names[1]}" "$peer" crowd 1 "$address"
    wait_for again_out '^reason: the host removed a player from this address' "$pid_again"
    echo "1 passed, 0 failed"
    exit 0
}
[ "$mode" = seats ] && seats

start_relay() {
    start relay "$hub" "$relay" "$@"
    wait_for relay_out '^relay ' "$pid_relay"
    server=10.38.0.1:$(awk '/^relay /{print $2}' "$work/relay_out")
}

# The host's seats against one machine's crowd through the relay server, where every client
# comes from the server's address.
relay_seats() {
    start_relay
    start host "${names[0]}" env TROV_NET_FORCE_RELAY=1 "$peer" host "$server"
    wait_for host_out '^code ' "$pid_host"
    local code=$(awk '/^code /{print $2}' "$work/host_out")
    start crowd "${names[1]}" env TROV_NET_FORCE_RELAY=1 "$peer" crowd-code 15 "$server" "$code"
    wait_for crowd_out '^refused 11$' "$pid_crowd" '^seated \([5-9]\|1[0-9]\)$'
    wait_for crowd_out '^seated 4$' "$pid_crowd"
    start fresh "${names[2]}" env TROV_NET_FORCE_RELAY=1 "$peer" join "$server" "$code"
    wait_for fresh_out '^joined ' "$pid_fresh"
    wait_for host_out '^roster 6$' "$pid_host"
    if [ "$(grep -c '^reason: too many players from one address$' "$work/crowd_out")" != 11 ] ||
        grep -q '^seated \([5-9]\|1[0-9]\)$' "$work/crowd_out"; then
        echo "the crowd took more than four seats, or was refused for another reason"
        show_logs
        exit 1
    fi
    grep -q 'Online: connecting to the host through the relay' "$work/fresh_log" || {
        echo "the fresh player did not come through the relay"
        show_logs
        exit 1
    }
    echo "1 passed, 0 failed"
    exit 0
}
[ "$mode" = relayseats ] && relay_seats

env=()
relay_args=()
clients=(2 3 4)
if [ "$mode" = relay ]; then
    env=(TROV_NET_FORCE_RELAY=1)
elif [ "$mode" = loss ]; then
    command -v nft >/dev/null || { echo "no nft here"; exit 77; }
    env=(TROV_NET_FORCE_RELAY=1)
    relay_args=(40 0.2)
    clients=(2)
fi

lose_30_percent() {
    ip netns exec "$1" nft -f - <<'RULES'
table inet trov_loss {
    chain input {
        type filter hook input priority 0;
        meta l4proto udp numgen random mod 10 < 3 drop
    }
}
RULES
}

start_relay "${relay_args[@]}"

start host "${names[0]}" env "${env[@]}" "$peer" host "$server"
wait_for host_out '^code ' "$pid_host"
code=$(awk '/^code /{print $2}' "$work/host_out")
for i in "${clients[@]}"; do
    start "c$i" "${names[$((i - 1))]}" env "${env[@]}" "$peer" join "$server" "$code"
    pid_var=pid_c$i
    wait_for "c${i}_out" '^joined ' "${!pid_var}"
done
wait_for host_out "^roster $((${#clients[@]} + 1))\$" "$pid_host"

failed=0
expect() {
    if ! grep -q "$2" "$work/$1"; then
        echo "missing in $1: $2"
        failed=1
    fi
}
for i in "${clients[@]}"; do
    expect "c${i}_log" "Online: joined as player"
done

if [ "$mode" = loss ]; then
    lose_30_percent "${names[0]}" && lose_30_percent "${names[1]}" || exit 77
    tell c2 "send 2000"
    wait_for host_out "^messages 2000 in order" "$pid_host" "out of order"
elif [ "$mode" = relay ]; then
    # Each client gives up the direct link to both others before the race loads.
    for i in 2 3 4; do
        pid_var=pid_c$i
        for other in 2 3 4; do
            [ "$other" = "$i" ] && continue
            wait_for "c${i}_log" \
                "no direct link to player $((other - 1)); through the relay server" "${!pid_var}"
        done
    done
    tell host load
    wait_for host_out '^phase 1$' "$pid_host"
    expect host_log "the relay server granted the race's link slots"
else
    for i in 2 3 4; do
        pid_var=pid_c$i
        for other in 2 3 4; do
            [ "$other" = "$i" ] && continue
            wait_for "c${i}_log" "Online: direct link to player $((other - 1)) at 10.38.0." \
                "${!pid_var}"
        done
    done
fi
if [ $failed = 1 ]; then
    show_logs
    exit 1
fi
echo "1 passed, 0 failed"

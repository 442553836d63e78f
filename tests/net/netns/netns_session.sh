#!/usr/bin/env bash
# Three clients and a host, each in a network namespace of its own on one bridge, meet through
# the test relay in a fifth. Without switches the clients link to each other directly; with
# TROV_NET_FORCE_RELAY=1 they link through the relay, and the host reserves the race's link slots.
# "loss": once it has joined, one client sends 2000 reliable messages through a relay that delays
# and reorders, while both players' namespaces lose 30 % of what arrives.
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

env=()
load=""
relay_args=()
clients=(2 3 4)
host_seconds=18
client_args=(21)
if [ "$mode" = relay ]; then
    env=(TROV_NET_FORCE_RELAY=1)
    load=13
elif [ "$mode" = loss ]; then
    command -v nft >/dev/null || { echo "no nft here"; exit 77; }
    env=(TROV_NET_FORCE_RELAY=1)
    relay_args=(40 0.2)
    clients=(2)
    host_seconds=45
    client_args=(48 2000)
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

mkfifo "$work/relay_in"
ip netns exec "$hub" "$relay" "${relay_args[@]}" < "$work/relay_in" > "$work/relay_out" &
exec 3> "$work/relay_in"
for _ in $(seq 100); do grep -q '^relay ' "$work/relay_out" && break; sleep 0.1; done
server=10.38.0.1:$(awk '/^relay /{print $2}' "$work/relay_out")

ip netns exec "${names[0]}" env "${env[@]}" "$peer" host "$server" $host_seconds $load \
    > "$work/host_out" 2> "$work/host_log" &
for _ in $(seq 100); do grep -q '^code ' "$work/host_out" && break; sleep 0.1; done
code=$(awk '/^code /{print $2}' "$work/host_out")
[ -n "$code" ] || { echo "the host got no code"; cat "$work/host_log"; exit 1; }
for i in "${clients[@]}"; do
    ip netns exec "${names[$((i - 1))]}" env "${env[@]}" "$peer" join "$server" "$code" \
        "${client_args[@]}" > "$work/c${i}_out" 2> "$work/c${i}_log" &
    sleep 0.3
done
if [ "$mode" = loss ]; then
    for _ in $(seq 300); do grep -q "joined as player" "$work/c2_log" && break; sleep 0.1; done
    lose_30_percent "${names[0]}" && lose_30_percent "${names[1]}" || exit 77
fi
wait $(jobs -p | tail -n +2) 2>/dev/null
exec 3>&-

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
    expect host_out "messages 2000 in order"
elif [ "$mode" = relay ]; then
    expect host_out "roster 4"
    for i in 2 3 4; do
        expect "c${i}_log" "no direct link to player [0-9]*; through the relay server"
    done
    expect host_log "the relay server granted the race's link slots"
    expect host_out "phase 1"
else
    expect host_out "roster 4"
    for i in 2 3 4; do
        expect "c${i}_log" "Online: direct link to player [0-9]* at 10.38.0."
    done
fi
if [ $failed = 1 ]; then
    for f in "$work"/*_log; do echo "== $f"; cat "$f"; done
    exit 1
fi
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# keys_through_a_race.sh TROV DISC: drives the preset race with real key presses, pauses and leaves
# it, and after its replay leaves the quick menu, the selection page and the hub. The status is the
# game's; 137 means that it kept running.
set -u

timeout --signal=KILL 400 "$1" "$2" --screen race --visible &
game=$!
xdotool windowfocus --sync "$(timeout 30 xdotool search --sync --onlyvisible --name '^Trovale$')"

log=$TROV_DATA_DIR/trov.log

pictures() {
    find "$TROV_DATA_DIR" -name 'trov-*.png' | wc -l
}

# A screenshot proves that a frame has run since the last key event, however slow the machine is.
next_frame() {
    local before
    before=$(pictures)
    xdotool key F12
    while [ "$(pictures)" = "$before" ] && kill -0 "$game" 2>/dev/null; do
        sleep 0.01
    done
}

frames() {
    for _ in $(seq "$1"); do
        next_frame
    done
}

# A press held over a few frames, as a hand does, then a moment for the menu to answer.
press() {
    xdotool keydown "$1"
    frames 3
    xdotool keyup "$1"
    frames 12
}

# Frames run until the log holds the text (each screenshot writes a line, which flushes the log).
wait_for() {
    for _ in $(seq 1200); do
        grep -q -- "$1" "$log" 2>/dev/null && return 0
        kill -0 "$game" 2>/dev/null || return 1
        next_frame
    done
    echo "never logged: $1" >&2
    return 1
}

wait_for "Race: loaded in"
xdotool keydown w
frames 30
xdotool keyup w

press Escape
press Down
press Return
press Up
press Return
wait_for "Race: result to the menus"

# The run's replay plays to its end, and the quick menu opens.
wait_for "Race result: "

# Back on the quick menu asks whether to leave, and the question answers the keys.
press Escape
frames 20
press Return
frames 20
press Escape
frames 20
press Escape
wait "$game"

#!/usr/bin/env bash
# keys_through_hub.sh TROV DISC: leaves the developer hub and then the home hub by their last
# entries, with real key presses, and answers the home hub's question with Quit. The status is
# the game's; 137 means that it kept running.
set -u

# The limits only stop a hung run: a busy machine takes nowhere near them.
timeout --signal=KILL 240 "$1" "$2" --hub --no-gpu &
game=$!

# A renderer that needs a kind of window the first one is not makes the window again, and a slow
# machine can find the first before it goes: the window to focus is the one there once the log
# names the renderer.
while ! grep -q '^ *[0-9.]* INFO  Renderer: ' "$TROV_DATA_DIR/trov.log" 2>/dev/null &&
    kill -0 "$game" 2>/dev/null; do
    sleep 0.01
done
xdotool windowfocus --sync "$(timeout 240 xdotool search --sync --onlyvisible --name '^Trovale$')"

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

# Each key is tapped, not held: the game counts a press released within its frame, while a
# direction held over frames repeats after a third of a second, so a key held until the next
# picture could move the selection twice on a slow machine.
next_frame
for key in Left Return Left Return Right Return; do
    xdotool key --delay 0 "$key"
    next_frame
done
wait "$game"

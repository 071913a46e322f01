#!/bin/bash
# Watching three computer players at the fastest pace in a 1280 x 960 window
# on a virtual X server (OpenGL computed by the processor, as on a desktop
# without a GPU): the window draws the frames the game shows at a few ms each,
# under a tenth of a core in all; it used half a core when every frame was
# enlarged twice.
set -u
. "$(dirname "$0")/lib/window.sh" "$@"
window_setup

shot menu ENTER
start_x 1600x1200
echo "computer_speed = fastest" >"$TMP/win/VALMORADA.CFG"
start_game VALMORADA_FRAME_COUNT="$TMP/frames"
xdotool key Return
await_shot menu 30
press Return Down Return Down Return Down Return Escape
sleep 2

tck=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$GPID/stat"; }
before=$(cpu)
sleep 10
used=$(($(cpu) - before))
stop_game
frames=$(cat "$TMP/frames" 2>/dev/null) || fail "the window wrote no frame count"
echo "watching at the fastest pace: $used ticks of 1/$tck s in 10 s; $frames frames in the whole run"
[ "$frames" -ge 100 ] || fail "only $frames frames: the computers' game was not shown"
# An unoptimised build (the sanitizers' Debug) spends its time on itself,
# not the frames: only an optimised one is held to the figure.
if [ "$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$BUILD/CMakeCache.txt")" = Debug ]; then
    echo "a Debug build: its CPU is not held to a figure"
else
    [ "$used" -lt "$tck" ] || fail "the window used $used ticks of 1/$tck s in 10 s, a tenth of a core or more"
fi
finish "watching computers in the window"

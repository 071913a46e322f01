#!/bin/bash
# Keys in the window. A key held down while a dialog closes does not repeat
# into the next one (each opens by emptying the keyboard); pressed again, it
# counts. A burst of keys that piled up while the game was busy is handled
# whole and drawn once, not a frame a key: the window counts the frames it
# draws (VALMORADA_FRAME_COUNT), and the game is stopped while the burst is
# typed, so every key is waiting when it goes on.
set -u
. "$(dirname "$0")/lib/window.sh" "$@"
window_setup

# Headless: the main menu, the message for "Load the previous game" when
# there is none, the first question of the new game that follows, the next
# one, the name entry, and the name as the burst leaves it.
shot menu ENTER
shot nogame ENTER DOWN ENTER
shot player ENTER DOWN ENTER ENTER
shot token ENTER DOWN ENTER ENTER ENTER
shot entry ENTER DOWN ENTER ENTER ENTER ENTER
BURST=150
xs=$(printf 'x%.0s' $(seq $BURST))
bs=$(printf 'BS %.0s' $(seq $BURST))
shot burst ENTER DOWN ENTER ENTER ENTER ENTER "\"$xs\"" "$bs" '"Ann"'

start_x 1280x1024
start_game VALMORADA_FRAME_COUNT="$TMP/frames"
xdotool key Return
await_shot menu 30
press Down Return
await_shot nogame 10

# Enter held: the message closes, the next question opens while it is still
# down, and its auto-repeat reaches nothing.
xdotool keydown Return
sleep 2
xdotool keyup Return
await_shot player 10
press Return
await_shot token 10
echo "ok: a held Enter closed one dialog and reached no other; pressed again it counts"

press Return
await_shot entry 10
kill -STOP "$GPID"
xdotool type --delay 0 "$xs"
# shellcheck disable=SC2046
xdotool key --delay 0 $(printf 'BackSpace %.0s' $(seq $BURST))
xdotool type --delay 0 Ann
kill -CONT "$GPID"
await_shot burst 30
stop_game
frames=$(cat "$TMP/frames" 2>/dev/null) || fail "the window wrote no frame count"
keys=$((2 * BURST + 3))
echo "frames drawn in the whole run: $frames; keys in the burst: $keys"
[ "$frames" -lt $((keys / 3)) ] || fail "$frames frames for a burst of $keys keys: a frame a key"
echo "ok: a burst of $keys keys handled whole"
finish "window keys"

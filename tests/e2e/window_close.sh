#!/bin/bash
# The window's close button is a request for the game to answer, handed over
# by the backend's waits like a key: one click, one request and no quit
# besides, and keys still come after it. A TERM signal ends the program at
# once with 0. twm's delete is the close button here (it sends the window
# the same request); the backend runs alone, in window_probe.
set -u
BUILD=$(cd "${1:?usage: window_close.sh BUILD_DIR}" && pwd)
. "$(dirname "$0")/lib/window.sh"
window_setup twm
PROBE=$BUILD/window_probe
[ -x "$PROBE" ] || fail "no $PROBE: build every target first"

start_x 1024x768
start_wm
start_program "$PROBE"
xdotool key F9
await_output "close" 10
xdotool key F9
await_output "$(printf 'close\nclose')" 10
xdotool key a
await_output "$(printf 'close\nclose\nkey 97 0')" 10
echo "ok: each close is one request, and keys follow it"
stop_game
[ "$(tail -n1 "$TMP/win/out.txt")" = "exit 0" ] || fail "TERM did not end the waits with exit 0"
echo "ok: TERM ends the program at once"

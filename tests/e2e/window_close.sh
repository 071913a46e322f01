#!/bin/bash
# The window's close button is a request for the game to answer, handed over
# by the backend's waits like a key: one click, one request and no quit
# besides, and keys still come after it (the backend alone, in window_probe).
# A TERM signal ends the program at once with 0; an X error for a message to a
# window that is gone does not end it. In the game: during a game
# the close button opens the options menu and a second one ends the program;
# at the main menu it ends it. twm's delete is the close button here (it sends
# the window the same request).
set -u
. "$(dirname "$0")/lib/window.sh" "$@"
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

# SDL wakes its own wait with a message to the window; one that reaches the
# window as it goes (as the program ends) is refused by the X server, and that
# error does not end the program.
start_program "$PROBE" VALMORADA_PROBE_GONE_WINDOW=1
await_output "sent to a gone window" 10
stop_game
echo "ok: a message refused for a window that is gone ends nothing"

# The game: two human players, the first one's turn, then the close button.
shot menu ENTER
shot options ENTER $TWO_PLAYERS CLOSE
start_game
xdotool key Return
await_shot menu 30
xdotool key F9
await_end "the close button at the main menu"
echo "ok: at the main menu the close button ends the game"

rm -f "$TMP"/win/valmorada-*.png
start_game
xdotool key Return
await_shot menu 30
two_players
xdotool key F9
await_shot options 10
xdotool key F9
await_end "a second close"
echo "ok: during a game the close button opens the options, a second one ends the game"
finish "close button"

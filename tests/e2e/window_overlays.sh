#!/bin/bash
# F2 to F5 in the window: the X screen shows the overlay while it is up and the
# board again as soon as it closes, not only at the next key (read back with
# xwd and compared with the headless runner's pictures). F3's pace is kept in
# VALMORADA.CFG.
set -u
. "$(dirname "$0")/lib/window.sh" "$@"
window_setup xwd xwininfo

shot menu ENTER
shot turn ENTER $TWO_PLAYERS
shot table ENTER $TWO_PLAYERS F4
shot rules ENTER $TWO_PLAYERS F4 F2 PGDN

start_x 1680x1050
start_game
xdotool key Return
await_shot menu 30
two_players
await_shot turn 10
read -r x y w h <<<"$(window_rect)"
await_screen turn 10 "$x" "$y" "$w" "$h" || fail "the window does not show the turn"
xdotool key F4
await_screen table 10 "$x" "$y" "$w" "$h" || fail "the window does not show the table"
xdotool key F2 Next
await_screen rules 10 "$x" "$y" "$w" "$h" || fail "the window does not show the rules' second page"
xdotool key Escape
await_screen turn 10 "$x" "$y" "$w" "$h" || fail "the overlay stays on the screen after it closed"
echo "ok: the overlays show and the board comes back at once"

xdotool key F3
for _ in $(seq 50); do
    grep -qx 'computer_speed = fast' "$TMP/win/VALMORADA.CFG" 2>/dev/null && break
    sleep 0.1
done
grep -qx 'computer_speed = fast' "$TMP/win/VALMORADA.CFG" 2>/dev/null || fail "F3's pace is not kept"
await_screen turn 10 "$x" "$y" "$w" "$h" || fail "the pace's box stays on the screen"
echo "ok: F3 keeps the pace and its box goes"
stop_game
finish "overlays in the window"

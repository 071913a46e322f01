#!/bin/bash
# The window's own pointer events, read from the backend alone (window_probe):
# the page's corners come back as its corners in a letter-boxed window, the
# bars give nothing, the buttons and the wheel are told apart; the mouse
# pointer shows when the mouse moves, hides three seconds later, and at once
# when a key is pressed.
set -u
. "$(dirname "$0")/lib/window.sh" "$@"
window_setup
PROBE=$BUILD/window_probe
[ -x "$PROBE" ] || fail "no window_probe in $BUILD"

start_x 1024x768
start_program "$PROBE" VALMORADA_PROBE_POINTER=1
# 900 x 400, wider than 4:3: the page as 533 x 400 from x 183.
xdotool windowsize --sync "$WIN" 900 400
sleep 1

want="pointer shown"
expect() {   # expect LINE...: these lines come next
    for line in "$@"; do want="$want"$'\n'"$line"; done
    await_output "$want" 10
}
# The pointer shown as the window opens goes after three seconds.
expect "pointer hidden"

mouse() {   # mouse PX PY: the mouse to page pixel PX, PY
    read -r sx sy <<<"$(page_point "$1" "$2")"
    xdotool mousemove "$sx" "$sy"
}
mouse 0 0
xdotool click 1
expect "pointer shown" "click 0 0"
mouse 639 349
xdotool click 1
mouse 320 175
xdotool click 3 click 5 click 4
expect "click 639 349" "rclick 320 175" "wheel 1" "wheel -1"
echo "ok: the corners, the buttons and the wheel"

# The bars: left, right; then a click inside to show that nothing came before it.
read -r x y w h <<<"$(window_rect)"
xdotool mousemove $((x + 100)) $((y + 200)) click 1 mousemove $((x + 800)) $((y + 200)) click 1
mouse 10 20
xdotool click 1
expect "click 10 20"
echo "ok: nothing on the bars"

sleep 3.5
expect "pointer hidden"
mouse 100 100
expect "pointer shown"
xdotool key Return
expect "pointer hidden" "key 13 0"
echo "ok: the pointer shows with the mouse and hides after a while or on a key"
kill -TERM "$GPID"
await_end "TERM"
finish "window mouse"

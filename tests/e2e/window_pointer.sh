#!/bin/bash
# The mouse in the window, resized to a shape that letter-boxes the picture
# and then fullscreen: clicks, right clicks and the wheel at the places where
# the window draws the page's items choose them, a click on the black bars
# chooses nothing. Each step is checked against the headless runner's picture
# of the keys the clicks stand for.
set -u
. "$(dirname "$0")/lib/window.sh" "$@"
window_setup xwininfo

PLAYER1="ENTER DOWN ENTER ENTER"
shot menu ENTER
shot nogame ENTER DOWN ENTER
shot player "$PLAYER1"
shot icons "$PLAYER1" ENTER
shot icon3 "$PLAYER1" ENTER DOWN DOWN
shot entry "$PLAYER1" ENTER DOWN DOWN ENTER
shot player2 "$PLAYER1" ENTER DOWN DOWN ENTER ENTER

start_x 1680x1050
start_game

# click BUTTON PX PY: the mouse button at page pixel PX, PY.
click() {
    local b=$1
    read -r sx sy <<<"$(page_point "$2" "$3")"
    xdotool mousemove "$sx" "$sy" click "$b"
    sleep 0.4
}

# A window wider than 4:3, bars left and right: 1100 x 520 shows the page as
# 693 x 520 from x 203.
xdotool windowsize --sync "$WIN" 1100 520
sleep 0.5
read -r _ _ w h <<<"$(window_rect)"
[ "$w x $h" = "1100 x 520" ] || fail "the window is $w x $h, not 1100 x 520"

# The introduction takes a click once it asks for Enter (after its pause):
# click until the main menu shows, in a corner where no menu item lies.
for _ in $(seq 30); do
    click 1 5 5
    xdotool key F12
    sleep 0.5
    last=$(ls "$TMP"/win/valmorada-*.png 2>/dev/null | tail -n1)
    [ -n "$last" ] && cmp -s "$last" "$TMP/menu.png" && break
done
await_shot menu 5

click 1 300 87            # "Load the previous game": there is none
await_shot nogame 10
# The message takes a click anywhere on the page, but none on the bars.
read -r x y _ _ <<<"$(window_rect)"
xdotool mousemove $((x + 100)) $((y + 260)) click 1 mousemove $((x + 1050)) $((y + 10)) click 1
sleep 0.4
await_shot nogame 5
echo "ok: clicks on the bars chose nothing"
click 1 630 340
await_shot player 10
click 1 170 93            # HUMAN
await_shot icons 10
click 3 300 300           # a right click is Esc: the question again
await_shot player 10
click 1 170 93
await_shot icons 10
xdotool click 5 click 5   # the wheel: two items down
sleep 0.4
await_shot icon3 10
echo "ok: clicks, a right click and the wheel in a letter-boxed window"

# Taller than 4:3, bars above and below.
xdotool windowsize --sync "$WIN" 700 900
sleep 0.5
click 1 200 105           # the third icon, where the cursor is
await_shot entry 10

# Fullscreen: 1680 x 1050 shows the page as 1400 x 1050 from x 140.
xdotool key alt+Return
sleep 1
read -r _ _ w h <<<"$(window_rect)"
[ "$w x $h" = "1680 x 1050" ] || fail "fullscreen is $w x $h, not 1680 x 1050"
click 1 300 120           # in the entry box: nothing
click 1 228 146           # "Press <ENTER> when done.": the default name
await_shot player2 10
echo "ok: clicks in a tall window and in fullscreen"
stop_game
finish "window pointer"

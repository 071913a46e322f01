#!/bin/bash
# The window on a 1680 x 1050 screen opens at 1280 x 960, the largest multiple
# of 640 x 480 that fits with room to spare; Alt+Enter fills the screen with
# the whole picture, letter-boxed, and a second one gives the window back as
# it was: with no window manager, and under twm, which cannot make a window
# fullscreen itself. The X screen is read back and compared with the headless
# runner's picture.
set -u
. "$(dirname "$0")/lib/window.sh" "$@"
window_setup xwd xwininfo twm

shot menu ENTER
start_x 1680x1050

fullscreen_on_and_off() {   # fullscreen_on_and_off LABEL
    local x y w h
    read -r x y w h <<<"$(window_rect)"
    [ "$w x $h" = "1280 x 960" ] || fail "$1: the window opened at $w x $h, not 1280 x 960"
    await_screen menu 10 "$x" "$y" "$w" "$h" || fail "$1: the window does not show the whole picture"
    xdotool key alt+Return
    await_screen menu 10 0 0 1680 1050 || fail "$1: fullscreen does not show the whole picture"
    xdotool key alt+Return
    await_screen menu 10 "$x" "$y" "$w" "$h" || fail "$1: out of fullscreen the window is not as it was"
    echo "ok: $1: fullscreen on and off, the whole picture each time"
}

start_game
xdotool key Return
await_shot menu 30
fullscreen_on_and_off "no window manager"
stop_game

start_wm
rm -f "$TMP"/win/valmorada-*.png
start_game
xdotool key Return
await_shot menu 30
fullscreen_on_and_off "twm"
stop_game
finish "fullscreen"

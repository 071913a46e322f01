#!/bin/bash
# A Strong computer's offer to a human in the real window: the saved game
# loaded, the computer's turn opens with its offer, which waits for her keys
# there as headless (the F12 screenshot is the runner's picture of the same
# moment), and Enter closes it.
set -u
. "$(dirname "$0")/lib/window.sh" "$@"
. "$E2E/lib/offer_game.sh"
window_setup
offer_game "$TMP/head/GAME.PLY"
offer_game "$TMP/win/GAME.PLY"
shot menu ENTER
shot offer ENTER DOWN ENTER

start_x 1280x960
start_game
# Enter may come early: keys typed during the intro's pause are kept.
xdotool key Return
await_shot menu 30
press Down Return
await_shot offer 20
# Still there after a computer's pause: it is hers to answer.
sleep 3
await_shot offer 4
press Return
sleep 1
xdotool key F12
sleep 0.5
last=$(ls "$TMP"/win/valmorada-*.png | tail -n1)
cmp -s "$last" "$TMP/offer.png" && fail "the offer is still up after Enter"
finish "the offer in the window"

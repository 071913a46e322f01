#!/bin/bash
# The window with no sound device: the dice clicks are silent and nothing is
# written on the terminal; ALSA's own complaints (here from an empty
# configuration, so that any machine has no device) stay unprinted.
set -u
. "$(dirname "$0")/lib/window.sh" "$@"
window_setup

# Two human players; the first one's turn.
shot menu ENTER
shot turn ENTER $TWO_PLAYERS

start_x 1280x1024
: >"$TMP/alsa.conf"
start_game SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$TMP/alsa.conf"
xdotool key Return
await_shot menu 30
two_players
await_shot turn 10
# Roll the dice: they click as they fall.
press Return
sleep 3
stop_game
[ -s "$TMP/win/err.txt" ] && fail "the window wrote on standard error"
echo "ok: no sound device, and not a word about it"
finish "sound"

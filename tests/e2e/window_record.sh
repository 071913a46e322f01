#!/bin/bash
# Real play recorded (valmorada --record) and played again by the runner:
# keys at the window's own pace, Enter during the introduction's wait, a name
# typed, F1 and Enter during a computer player's pauses, a click in the
# options menu, a save. At each point the runner, given the recording so far
# and the seed at its top, stops where the window stands and shows its
# screen, pixel for pixel; and the game it saves is the window's, byte for
# byte.
set -u
. "$(dirname "$0")/lib/window.sh" "$@"
window_setup
REC=$TMP/recording.keys

# replayed NAME: the runner's last screen from the recording as it is now,
# in a fresh run directory $TMP/NAME, with the seed and the view its top
# names; it must end out of keys at a wait.
replayed() {
    local seed view
    seed=$(sed -n 's/^#  *valmorada-headless --seed \([0-9]*\) .*/\1/p' "$REC")
    [ -n "$seed" ] || fail "the recording names no seed: $(head -n3 "$REC")"
    view=$(sed -n 's/^#  *valmorada-headless .* --view \([a-z]*\) .*/\1/p' "$REC")
    [ "$view" = modern ] || fail "the recording names not the window's view: $(head -n4 "$REC")"
    rm -rf "$TMP/$1"
    copy_game "$TMP/$1"
    "$HEADLESS" --dir "$TMP/$1" --seed "$seed" --view "$view" --keys "$REC" --screenshot "$TMP/$1.png" \
        --transcript "$TMP/$1.transcript" >/dev/null 2>"$TMP/$1.err"
    local rc=$?
    [ "$rc" = 90 ] || fail "the replay up to $1 ended with $rc, not 90: $(cat "$TMP/$1.err")"
}

# recorded COUNT TOKEN: waits until the recording holds COUNT of TOKEN, the
# game having taken them.
recorded() {
    for _ in $(seq 100); do
        [ "$(grep -o -w -- "$2" "$REC" 2>/dev/null | wc -l)" -ge "$1" ] && return 0
        sleep 0.1
    done
    fail "the recording holds no $1 $2: $(cat "$REC")"
}

start_x 1280x1024
# As start_game, with an argument (the desktop's libraries' leaks are not the game's).
(cd "$TMP/win" && exec env ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" "$GAME" --record "$REC" \
    >out.txt 2>err.txt) &
GPID=$!
focus_window "$GPID" || fail "no window titled Valmorada appeared and stayed"
head -n1 "$REC" | grep -q '^# Valmorada' || fail "the recording does not begin with its header"

# Enter during the introduction's ten seconds counts once they are over.
sleep 1
xdotool key Return
recorded 1 ENTER
replayed menu
await_shot menu 30
grep -q '^sleep:[0-9]* ENTER' "$REC" || fail "the Enter of the introduction's wait was not held back: $(cat "$REC")"

# A computer player and a human named b, then the computer's turn: Enter
# during it (it ends a pause, or the dice's fall keeps it), and F1, which
# opens the options menu.
press Return Down Return Return Return
xdotool type --delay 100 b
press Return Escape
sleep 1.5
xdotool key Return
sleep 1.5
xdotool key F1
recorded 1 F1
[ "$(grep -o 'sleep:[0-9]* [A-Z0-9]*' "$REC" | wc -l)" -ge 3 ] ||
    fail "the keys of the computer's turn were not held back: $(cat "$REC")"
replayed options
await_shot options 20
echo "ok: F1 in the computer's pause, the options menu where the runner has it"

# "Save game & resume play" clicked; Enter for what it says; then Enter and F1
# while the computer plays on.
read -r sx sy <<<"$(page_point 380 96)"
xdotool mousemove "$sx" "$sy" click 1
sleep 2
xdotool key Return
sleep 2
xdotool key Return
sleep 1
xdotool key F1
recorded 2 F1
grep -q 'click:380,96' "$REC" || fail "the click was not recorded: $(cat "$REC")"
replayed saved
await_shot saved 20
[ -f "$TMP/win/GAME.PLY" ] || fail "the window saved no game"
cmp -s "$TMP/win/GAME.PLY" "$TMP/saved/GAME.PLY" || fail "the runner's saved game is not the window's"
echo "ok: the click, the save and the keys in the pauses: the same screen, the same GAME.PLY"

cat "$REC" > /tmp/rec_last.keys; cp "$TMP/saved.transcript" /tmp/rec_last.transcript
stop_game
finish "window recording"

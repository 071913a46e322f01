#!/bin/bash
# The window keeps the player's size and fullscreen choice for the next run,
# in VALMORADA.CFG in the game directory, beside the lines of others; a
# damaged file, or a size the screen has no room for, never stops the game;
# speech asked for without a speech service plays silently.
set -u
. "$(dirname "$0")/lib/window.sh" "$@"
window_setup xwd xwininfo
CFG=$TMP/win/VALMORADA.CFG

shot menu ENTER
start_x 1680x1050

window_size() {   # window_size W H: the window has that size (SDL may take a moment to hear of it)
    local x y w h
    for _ in $(seq 50); do
        read -r x y w h <<<"$(window_rect)"
        [ "$w x $h" = "$1 x $2" ] && return 0
        sleep 0.1
    done
    fail "the window is $w x $h, not $1 x $2"
}
to_menu() {   # to_menu [PICTURE]: Enter, and the main menu (in the modern view unless named)
    rm -f "$TMP"/win/valmorada-*.png
    xdotool key Return
    await_shot "${1:-menu}" 30 >/dev/null
}

printf '# the player'"'"'s notes\ncomputer speed = 3\n' >"$CFG"
start_game
window_size 1280 960
xdotool windowsize "$WIN" 1000 750
window_size 1000 750
sleep 1
stop_game
grep -qx 'window_width = 1000' "$CFG" && grep -qx 'window_height = 750' "$CFG" && grep -qx 'fullscreen = no' "$CFG" ||
    fail "the size was not kept: $(cat "$CFG")"
[ "$(head -n2 "$CFG")" = "$(printf '# the player'"'"'s notes\ncomputer speed = 3')" ] || fail "other lines were not kept: $(cat "$CFG")"
echo "ok: the size kept, with the file's other lines"

start_game
window_size 1000 750
to_menu
xdotool key alt+Return
await_screen menu 10 0 0 1680 1050 || fail "no fullscreen"
stop_game
grep -qx 'fullscreen = yes' "$CFG" && grep -qx 'window_width = 1000' "$CFG" || fail "fullscreen was not kept: $(cat "$CFG")"

start_game
to_menu
await_screen menu 10 0 0 1680 1050 || fail "the game did not start fullscreen"
xdotool key alt+Return
window_size 1000 750
stop_game
grep -qx 'fullscreen = no' "$CFG" || fail "leaving fullscreen was not kept: $(cat "$CFG")"
echo "ok: it starts fullscreen when left so, and out of it the window has the player's size"

# Speech asked for where the desktop has no speech service: the game plays,
# silently, and the player's line stays.
printf 'speak = yes\n' >"$CFG"
start_game
to_menu
stop_game
grep -qx 'speak = yes' "$CFG" || fail "the player's speak line went: $(cat "$CFG")"
[ ! -s "$TMP/win/err.txt" ] || fail "speech without a service said: $(cat "$TMP/win/err.txt")"
echo "ok: speech asked for without a speech service plays silently"

# A size that does not fit the screen, then a damaged file: the window's own
# choice, and the file left as it was.
printf 'window_width = 5000\nwindow_height = 4000\n' >"$CFG"
start_game
window_size 1280 960
stop_game
head -c 3000 /dev/urandom >"$CFG"
cp "$CFG" "$TMP/damaged"
start_game
window_size 1280 960
to_menu
stop_game
cmp -s "$CFG" "$TMP/damaged" || fail "an unchanged choice rewrote the file"
echo "ok: a size too large and a damaged file give the window's own size"

# The view: modern unless the player said otherwise; --view classic shows the
# screen exactly as the game always had it, and is kept for the next start.
echo "ENTER $TWO_PLAYERS" >"$TMP/classic.keys"
"$HEADLESS" --dir "$TMP/head" --view classic --keys "$TMP/classic.keys" --screenshot "$TMP/classic.png" >/dev/null
[ $? = 90 ] || fail "the classic run did not wait for a key"
# The main menu differs too: the modern board's colour bands carry patterns.
echo ENTER >"$TMP/classic_menu.keys"
"$HEADLESS" --dir "$TMP/head" --view classic --keys "$TMP/classic_menu.keys" --screenshot "$TMP/classic_menu.png" >/dev/null
shot modern ENTER $TWO_PLAYERS
cmp -s "$TMP/classic.png" "$TMP/modern.png" && fail "the two views look the same"
rm -f "$CFG"
(cd "$TMP/win" && exec env ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" "$GAME" --view classic \
    >out.txt 2>err.txt) &
GPID=$!
focus_window "$GPID" || fail "no window titled Valmorada appeared and stayed"
to_menu classic_menu
two_players
await_shot classic 20
stop_game
grep -qx 'board_view = classic' "$CFG" || fail "the view was not kept: $(cat "$CFG")"
start_game
to_menu classic_menu
two_players
await_shot classic 20
stop_game
echo "ok: --view classic shows the game's own screen, and the next start keeps it"
finish "window settings"

# Shared by the window's end-to-end scripts: a virtual X server (and, when
# asked, a window manager), the window program in a copy of the run directory,
# keys typed into it, and its F12 screenshots or the X screen compared with
# the headless runner's pictures of the same moments.
# shellcheck shell=bash
#
# Usage: . "$(dirname "$0")/lib/window.sh" "$@"; window_setup TOOL...
# Then: $TMP/head and $TMP/win are copies of the run directory; shot,
# start_x, start_wm, start_game, start_program, await_shot, press, two_players,
# await_end, stop_game, await_output, window_rect, page_point, await_screen. Each step
# builds on the one before: the first failure ends the script.

. "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$@"
. "$E2E/lib/xvfb.sh"
LIB=$E2E/lib
GAME=$BUILD/valmorada
HEADLESS=$RUNNER
WMPID=
GPID=
WIN=
STOP_AT_FAILURE=1
at_exit '[ -n "$GPID" ] && kill "$GPID" 2>/dev/null'
at_exit '[ -n "$WMPID" ] && kill "$WMPID" 2>/dev/null'
at_exit '[ -n "$XPID" ] && kill "$XPID" 2>/dev/null'

show_logs() {
    local f
    for f in "$TMP"/win/out.txt "$TMP"/win/err.txt; do
        [ -s "$f" ] && { echo "--- $f"; cat "$f"; }
    done
}

# window_setup TOOL...: exits 0 when the build has no window program; fails
# when a tool is missing.
window_setup() {
    skip_without_window
    need Xvfb xdotool python3 "$@"
    copy_game "$TMP/head"
    copy_game "$TMP/win"
}

# shot NAME KEYS...: the headless runner's screenshot after the keys, while it
# waits for the next one, in the view the window starts in (the modern one).
shot() {
    local name=$1
    shift
    echo "$@" >"$TMP/$name.keys"
    "$HEADLESS" --dir "$TMP/head" --view modern --keys "$TMP/$name.keys" --screenshot "$TMP/$name.png" >/dev/null
    local rc=$?
    [ "$rc" = 90 ] || fail "headless run '$*' ended with $rc, not 90 (waiting for a key)"
}

# start_x WxH: a virtual X server on a free display.
start_x() {
    start_xvfb "$1" || fail "Xvfb did not start"
}

# start_wm: twm, placing windows where they ask, F9 closing the one with the
# focus as its title bar's close would. twm's fonts want the C locale.
start_wm() {
    command -v twm >/dev/null || fail "twm is needed for this test"
    printf '%s\n' 'RandomPlacement' 'UsePPosition "on"' 'NoGrabServer' \
        '"F9" = : window : f.delete' >"$TMP/twmrc"
    LANG=C LC_ALL=C twm -f "$TMP/twmrc" >"$TMP/twm.log" 2>&1 &
    WMPID=$!
    sleep 1
    kill -0 "$WMPID" 2>/dev/null || fail "twm did not start: $(cat "$TMP/twm.log")"
}

# start_game [VAR=VALUE...]: the window program in $TMP/win until its window
# shows, with the focus; its output in out.txt and err.txt there.
start_game() {
    start_program "$GAME" "$@"
}

# start_program PROGRAM [VAR=VALUE...]: the same for another program with a
# window titled Valmorada. In a sanitizer build the desktop libraries under
# SDL keep buffers to the end; the game's own leaks are the unit tests' business.
start_program() {
    local program=$1
    shift
    (cd "$TMP/win" && exec env ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" "$@" "$program" \
        >out.txt 2>err.txt) &
    GPID=$!
    focus_window "$GPID" || fail "no window titled Valmorada appeared and stayed"
}

# await_shot NAME SECONDS [DIR]: presses F12 until the newest screenshot in
# DIR (the game's directory, $TMP/win) is the headless picture NAME.
await_shot() {
    local want=$TMP/$1.png tries=$(($2 * 2)) dir=${3:-$TMP/win} last
    for _ in $(seq "$tries"); do
        kill -0 "$GPID" 2>/dev/null || fail "the game ended while waiting for the $1 picture"
        xdotool key F12
        sleep 0.5
        last=$(ls "$dir"/valmorada-*.png 2>/dev/null | tail -n1)
        if [ -n "$last" ] && cmp -s "$last" "$want"; then
            echo "ok: $(basename "$last") equals the headless $1 picture"
            return 0
        fi
    done
    fail "no F12 screenshot equal to the headless $1 picture (last: ${last:-none})"
}

# press KEY...: one key at a time. Every menu empties the keyboard when it
# opens, as the game always did, so a key typed ahead of it would be lost.
press() {
    for k in "$@"; do
        xdotool key "$k"
        sleep 0.4
    done
}

# await_end WHAT: the program ends within 10 s, with 0.
await_end() {
    for _ in $(seq 100); do kill -0 "$GPID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$GPID" 2>/dev/null && fail "$1 did not end the program"
    wait "$GPID"
    local rc=$?
    GPID=
    [ "$rc" = 0 ] || fail "$1 ended the program with $rc, not 0"
}

# stop_game: TERM ends the program at once, with 0.
stop_game() {
    kill -TERM "$GPID"
    await_end "TERM"
}

# two_players: from the main menu, a new game of two humans named A and B, up
# to the first one's turn (the headless keys: TWO_PLAYERS).
TWO_PLAYERS="ENTER ENTER ENTER \"a\" ENTER ENTER ENTER \"b\" ENTER ESC"
two_players() {
    press Return Return Return
    xdotool type --delay 100 a
    press Return Return Return
    xdotool type --delay 100 b
    press Return Escape
}

# await_output TEXT SECONDS: waits until the program's standard output is TEXT.
await_output() {
    for _ in $(seq $(($2 * 10))); do
        [ "$(cat "$TMP/win/out.txt")" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the output is not '$1'"
}

# window_rect: "X Y W H" of the game's window on the screen.
window_rect() {
    xwininfo -id "$WIN" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}

# await_screen NAME SECONDS X Y W H: waits until the X screen shows the
# headless picture NAME whole, letter-boxed at 4:3 in that rectangle.
await_screen() {
    local name=$1 tries=$2 problem
    shift 2
    for _ in $(seq "$tries"); do
        xwd -root -silent >"$TMP/screen.xwd" || fail "xwd could not read the screen"
        problem=$(python3 "$LIB/pictures.py" shows "$TMP/screen.xwd" "$TMP/$name.png" "$@" 2>&1) && return 0
        sleep 1
    done
    echo "$problem"
    return 1
}

# page_point PX PY: "X Y", the point of the screen where the window shows page
# pixel PX, PY (the middle of it), from the window's place and size now: the
# picture letter-boxed at 4:3.
page_point() {
    local x y w h
    read -r x y w h <<<"$(window_rect)"
    python3 - "$x" "$y" "$w" "$h" "$1" "$2" <<'PY'
import sys
x, y, w, h, px, py = map(int, sys.argv[1:])
if w * 3 > h * 4:
    ah, aw = h, h * 4 // 3
else:
    aw, ah = w, w * 3 // 4
ax, ay = (w - aw) // 2, (h - ah) // 2
print(x + ax + int((px + 0.5) * aw / 640), y + ay + int((py + 0.5) * ah / 350))
PY
}

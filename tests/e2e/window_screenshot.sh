#!/bin/bash
# The real window on a virtual X server: its F12 screenshots are the headless
# runner's screenshots of the same moments, byte for byte; keys typed into the
# window reach the game as the same codes; it uses no CPU while it waits at the main menu; it
# shows the desktop icon (96 x 96) as its own; it never writes through a link
# planted at a screenshot's name; and a TERM signal ends it cleanly. The
# virtual X server itself must not start afresh when its last client leaves,
# or a window may fail to open.
set -u
. "$(dirname "$0")/lib/window.sh" "$@"
window_setup xprop

# The same moments headless: the main menu, and the message after "Load the
# previous game" when there is none.
shot menu ENTER
shot nogame ENTER DOWN ENTER
# Then the set-up: Esc (the question comes back), Human, the second token, a
# name typed with capitals, a space and a correction.
shot named ENTER DOWN ENTER ENTER ESC ENTER DOWN ENTER '"bob"' BS '"b z"' ENTER

start_x 1600x1200
# The server keeps what a client left there once the last one has gone: one
# that starts afresh refuses the game's connection while it does.
xprop -root -f VALMORADA_MARK 8s -set VALMORADA_MARK kept
[ "$(xprop -root VALMORADA_MARK)" = 'VALMORADA_MARK(STRING) = "kept"' ] ||
    fail "the X server starts afresh when its last client leaves"
start_game

# The window's icon as the window manager reads it, pixel for pixel the
# desktop icon of the same size.
xprop -id "$WIN" -notype -f _NET_WM_ICON 32c ' = $0+' _NET_WM_ICON >"$TMP/icon.txt" || fail "xprop could not read the window"
python3 - "$TMP/icon.txt" "$BUILD/dist/valmorada-96.png" "$LIB" <<'PY' || fail "the window's icon is not the desktop icon"
import sys
sys.path.insert(0, sys.argv[3])
from pictures import read_png
text = open(sys.argv[1]).read()
if "=" not in text:
    sys.exit("no icon: " + text.strip())
values = [int(v) for v in text.split("=", 1)[1].replace("\n", " ").split(",")]
w, h, argb = values[0], values[1], values[2:2 + values[0] * values[1]]
pw, ph, palette, rows = read_png(sys.argv[2])
want = [0xFF000000 | r << 16 | g << 8 | b for row in rows for r, g, b in (palette[i] for i in row)]
if (w, h) != (pw, ph) or argb != want:
    sys.exit(f"window icon {w} x {h}, desktop icon {pw} x {ph}; pixels equal: {argb == want}")
print(f"ok: the window's icon is the {w} x {h} desktop icon")
PY

# Enter may come early: keys typed during the intro's pause are kept.
xdotool key Return
await_shot menu 30

# Idle at the menu: no CPU time beyond noise.
tck=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$GPID/stat"; }
before=$(cpu)
sleep 5
used=$(($(cpu) - before))
echo "CPU at the menu: $used ticks of 1/$tck s in 5 s"
[ "$used" -le $((tck / 10)) ] || fail "the window used $used ticks in 5 s while waiting"

# Extended keys and Enter from the keyboard: Down, Enter.
xdotool key --delay 400 Down Return
await_shot nogame 10
n=$(ls "$TMP"/win/valmorada-*.png | wc -l)
[ -f "$TMP/win/valmorada-0001.png" ] && [ -f "$TMP/win/valmorada-$(printf %04d "$n").png" ] ||
    fail "screenshots are not numbered 0001 upwards"

# The platform's keys never reach the game: F12 left the message box open.
xdotool key F12
sleep 0.5
cmp -s "$(ls "$TMP"/win/valmorada-*.png | tail -n1)" "$TMP/nogame.png" || fail "F12 changed the screen"

# A name in use is never written through: a link to nowhere planted at the
# next number stays as it is, and the picture takes the number after it.
n=$(ls "$TMP"/win/valmorada-*.png | wc -l)
planted=$TMP/win/valmorada-$(printf %04d $((n + 1))).png
ln -s "$TMP/outside.png" "$planted"
xdotool key F12
sleep 0.5
[ -e "$TMP/outside.png" ] && fail "F12 wrote through a link to $TMP/outside.png"
[ "$(readlink "$planted")" = "$TMP/outside.png" ] || fail "F12 replaced the link at $(basename "$planted")"
cmp -s "$TMP/win/valmorada-$(printf %04d $((n + 2))).png" "$TMP/nogame.png" ||
    fail "F12 did not write the next free number beside the link"
echo "ok: F12 passes over a planted link"

# Esc, Backspace, the keypad's arrows without NumLock, and text as typed.
press Return Escape Return KP_Down Return
xdotool type --delay 100 'Bob'
press BackSpace
xdotool type --delay 100 'b Z'
press Return
await_shot named 10

# A TERM signal ends it at once, with exit code 0.
stop_game
echo "ok: window closed cleanly"
finish "window screenshots"

#!/bin/bash
# The real window on a virtual X server: its F12 screenshots are the headless
# runner's screenshots of the same moments, byte for byte; keys typed into the
# window reach the game as the same codes; it uses no CPU while it waits at the main menu; it
# shows the desktop icon (96 x 96) as its own; and a TERM signal closes it cleanly.
set -u
BUILD=$(cd "${1:?usage: window_screenshot.sh BUILD_DIR}" && pwd)
GAME=$BUILD/valmorada
HEADLESS=$BUILD/valmorada-headless

if [ ! -x "$GAME" ]; then
    echo "no window program in $BUILD (built without the window); nothing to test"
    exit 0
fi
for tool in Xvfb xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is needed for this test"; exit 1; }
done

TMP=$(mktemp -d)
XPID=
GPID=
cleanup() {
    [ -n "$GPID" ] && kill "$GPID" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$TMP"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    for f in "$TMP"/win/out.txt "$TMP"/win/err.txt; do
        [ -s "$f" ] && { echo "--- $f"; cat "$f"; }
    done
    exit 1
}

# The same moments headless: the main menu, and the message after "Load the
# previous game" when there is none.
mkdir "$TMP/head" "$TMP/win"
cp -r "$BUILD"/game-files/. "$TMP/head/"
cp -r "$BUILD"/game-files/. "$TMP/win/"
shot() {   # shot NAME KEYS...
    local name=$1
    shift
    echo "$@" >"$TMP/$name.keys"
    "$HEADLESS" --dir "$TMP/head" --keys "$TMP/$name.keys" --screenshot "$TMP/$name.png" >/dev/null
    local rc=$?
    [ "$rc" = 90 ] || fail "headless run '$*' ended with $rc, not 90 (waiting for a key)"
}
shot menu ENTER
shot nogame ENTER DOWN ENTER
# Then the set-up: Esc (the question comes back), Human, the second token, a
# name typed with capitals, a space and a correction.
shot named ENTER DOWN ENTER ENTER ESC ENTER DOWN ENTER '"bob"' BS '"b z"' ENTER

# A virtual X server on a free display.
exec {dfd}>"$TMP/display"
Xvfb -displayfd "$dfd" -screen 0 1600x1200x24 -nolisten tcp >"$TMP/xvfb.log" 2>&1 &
XPID=$!
for _ in $(seq 100); do [ -s "$TMP/display" ] && break; sleep 0.1; done
[ -s "$TMP/display" ] || fail "Xvfb did not start: $(cat "$TMP/xvfb.log")"
export DISPLAY=:$(head -n1 "$TMP/display")
unset WAYLAND_DISPLAY

# In a sanitizer build the desktop libraries under SDL (the desktop bus)
# keep buffers to the end; the game's own leaks are the unit tests' business.
(cd "$TMP/win" && ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" exec "$GAME" >out.txt 2>err.txt) &
GPID=$!
WIN=$(timeout 20 xdotool search --sync --name '^Valmorada$' | head -n1)
[ -n "$WIN" ] || fail "no window titled Valmorada appeared"
xdotool windowfocus --sync "$WIN"

# The window's icon as the window manager reads it, pixel for pixel the
# desktop icon of the same size.
xprop -id "$WIN" -notype -f _NET_WM_ICON 32c ' = $0+' _NET_WM_ICON >"$TMP/icon.txt" || fail "xprop could not read the window"
python3 - "$TMP/icon.txt" "$BUILD/dist/valmorada-96.png" <<'PY' || fail "the window's icon is not the desktop icon"
import struct, sys, zlib
text = open(sys.argv[1]).read()
if "=" not in text:
    sys.exit("no icon: " + text.strip())
values = [int(v) for v in text.split("=", 1)[1].replace("\n", " ").split(",")]
w, h, argb = values[0], values[1], values[2:2 + values[0] * values[1]]
data = open(sys.argv[2], "rb").read()
chunks, pos = {}, 8
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    chunks[kind] = chunks.get(kind, b"") + data[pos + 8:pos + 8 + n]
    pos += 12 + n
pw, ph, depth, ctype = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
assert (depth, ctype) == (8, 3), (depth, ctype)
pal = chunks[b"PLTE"]
raw, rows, prev = zlib.decompress(chunks[b"IDAT"]), [], bytearray(pw)
for y in range(ph):
    f, line = raw[y * (pw + 1)], bytearray(raw[y * (pw + 1) + 1:(y + 1) * (pw + 1)])
    for x in range(pw):
        a = line[x - 1] if x else 0
        b, c = prev[x], prev[x - 1] if x else 0
        p = a + b - c
        pred = [0, a, b, (a + b) // 2, a if abs(p - a) <= min(abs(p - b), abs(p - c)) else (b if abs(p - b) <= abs(p - c) else c)][f]
        line[x] = (line[x] + pred) & 0xFF
    rows.append(line)
    prev = line
want = [0xFF000000 | pal[3 * i] << 16 | pal[3 * i + 1] << 8 | pal[3 * i + 2] for row in rows for i in row]
if (w, h) != (pw, ph) or argb != want:
    sys.exit(f"window icon {w} x {h}, desktop icon {pw} x {ph}; pixels equal: {argb == want}")
print(f"ok: the window's icon is the {w} x {h} desktop icon")
PY

# Enter may come early: keys typed during the intro's pause are kept.
xdotool key Return

# Presses F12 until the newest screenshot equals the expected picture.
await_shot() {   # await_shot NAME SECONDS
    local want=$TMP/$1.png tries=$(($2 * 2)) last
    for _ in $(seq "$tries"); do
        kill -0 "$GPID" 2>/dev/null || fail "the game ended while waiting for the $1 picture"
        xdotool key F12
        sleep 0.5
        last=$(ls "$TMP"/win/valmorada-*.png 2>/dev/null | tail -n1)
        if [ -n "$last" ] && cmp -s "$last" "$want"; then
            echo "ok: $(basename "$last") equals the headless $1 picture"
            return 0
        fi
    done
    fail "no F12 screenshot equal to the headless $1 picture (last: ${last:-none})"
}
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

# Esc, Backspace, the keypad's arrows without NumLock, and text as typed.
# One key at a time: every menu empties the keyboard when it opens, as the
# game always did, so a key typed ahead of it would be lost.
press() {
    for k in "$@"; do
        xdotool key "$k"
        sleep 0.4
    done
}
press Return Escape Return KP_Down Return
xdotool type --delay 100 'Bob'
press BackSpace
xdotool type --delay 100 'b Z'
press Return
await_shot named 10

# A TERM signal ends it as closing the window does: at once, exit code 0.
kill -TERM "$GPID"
for _ in $(seq 50); do kill -0 "$GPID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GPID" 2>/dev/null && fail "the game did not end on TERM"
wait "$GPID"
rc=$?
GPID=
[ "$rc" = 0 ] || fail "the game ended with $rc after TERM, not 0"
echo "ok: window closed cleanly"

#!/bin/bash
# The runner's own plumbing on whole runs: a script from standard input, the
# console lines of the introduction, forced dice, the turn limit, and the
# screenshot and state written at the end, the same on every run.
set -u
. "$(dirname "$0")/lib/common.sh" "$@"

# A run directory of our own with a known introduction text.
copy_game "$TMP/game"
printf 'Welcome to Valmorada\n\n  second line \n' > "$TMP/game/vm_intro.txt"

# 1. Enter past the introduction, Enter on "Start a new game", then the script
#    runs dry at the first question of the set-up.
printf 'ENTER ENTER\n' | "$RUNNER" --dir "$TMP/game" --keys - --transcript "$TMP/intro.txt" 2>"$TMP/err"
rc=$?
[ $rc -eq 90 ] || fail "intro run: exit $rc, not 90"
[ -s "$TMP/err" ] && fail "intro run wrote to stderr: $(head -1 "$TMP/err")"
head -4 "$TMP/intro.txt" >"$TMP/head.txt"
printf 'console\tWelcome to Valmorada\nconsole\t\nconsole\t  second line \nconsole\t                       PRESS  <ENTER>  TO CONTINUE  \n' >"$TMP/head.want"
cmp -s "$TMP/head.txt" "$TMP/head.want" || { fail "intro lines differ"; diff "$TMP/head.want" "$TMP/head.txt" | sed 's/^/  | /'; }
grep -qE "^menu${T}@0${T}Valmorada Dealvanegame${T}Start a new game *${T}Load the previous game *${T}-> 1\$" "$TMP/intro.txt" \
    || fail "no main menu line with result 1"
[ "$(tail -2 "$TMP/intro.txt" | tr '\n' '|')" = "keys-exhausted|exit${T}90|" ] \
    || fail "intro run does not end with keys-exhausted, exit 90: $(tail -2 "$TMP/intro.txt" | tr '\n\t' '|>')"

# 2. Two computer players, stopped before turn 7; the first throw is forced.
cat >"$TMP/computers.keys" <<'KEYS'
ENTER          # past the introduction
ENTER          # Start a new game
DOWN ENTER     # player 1: computer
DOWN ENTER     # player 2: computer
ESC            # no third player
KEYS
run_game() {
    "$RUNNER" --dir "$TMP/game" --seed 7 --keys "$TMP/computers.keys" --dice 35 --max-turns 6 \
        --transcript "$1" --screenshot "$2" --state "$3" 2>"$TMP/err"
}
run_game "$TMP/game1.txt" "$TMP/shot1.png" "$TMP/state1.txt"
rc=$?
[ $rc -eq 91 ] || fail "computer game: exit $rc, not 91 ($(head -1 "$TMP/err"))"
[ "$(tail -2 "$TMP/game1.txt" | tr '\n' '|')" = "turn-limit|exit${T}91|" ] \
    || fail "computer game does not end with turn-limit, exit 91"
[ "$(grep -m1 "^roll${T}" "$TMP/game1.txt")" = "roll${T}3${T}5" ] || fail "the forced first throw is not 3 5"
[ -s "$TMP/state1.txt" ] || fail "no state written"
python3 - "$TMP/shot1.png" <<'PY' || fail "screenshot is not a 640 x 350 palette PNG"
import struct, sys
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n'
w, h, depth, kind = struct.unpack('>IIBB', data[16:26])
assert (w, h, kind) == (640, 350, 3), (w, h, kind)
PY

# The same run again is the same run.
run_game "$TMP/game2.txt" "$TMP/shot2.png" "$TMP/state2.txt"
cmp -s "$TMP/game1.txt" "$TMP/game2.txt" || fail "a second run gives another transcript"
cmp -s "$TMP/shot1.png" "$TMP/shot2.png" || fail "a second run gives another screenshot"
cmp -s "$TMP/state1.txt" "$TMP/state2.txt" || fail "a second run gives another state"
[ -e "$TMP/game/GAME.PLY" ] && fail "the run wrote GAME.PLY without being asked"

# 3. The state into a pipe: standard output is written in place; a FIFO that
#    nobody reads is a write failure (74) at once, not a wait for ever.
run_game "$TMP/game3.txt" "$TMP/shot3.png" /dev/stdout | cat >"$TMP/state3.txt"
rc=${PIPESTATUS[0]}
[ $rc -eq 91 ] || fail "state to standard output: exit $rc, not 91"
cmp -s "$TMP/state1.txt" "$TMP/state3.txt" || fail "the state on standard output differs from the state file"
mkfifo "$TMP/nobody.fifo"
timeout 60 "$RUNNER" --dir "$TMP/game" --keys "$TMP/computers.keys" --max-turns 0 --state "$TMP/nobody.fifo" \
    >/dev/null 2>"$TMP/err"
rc=$?
[ $rc -eq 74 ] || fail "state to a FIFO without a reader: exit $rc, not 74"
[ -p "$TMP/nobody.fifo" ] || fail "the FIFO without a reader was replaced"

finish "runner game"

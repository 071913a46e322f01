#!/bin/bash
# Saving from the options menu and playing on, ending without saving, and
# resuming the saved game in a later run.
set -u
BUILD=${1:?build directory}
HERE=$(cd "$(dirname "$0")" && pwd)
S="$HERE/scripts"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
cp -r "$BUILD/game-files/." "$TMP/"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
tab=$'\t'

# Run 1: save and keep playing, then end without saving.
cat "$S/one_human_one_computer.keys" "$S/save_keep_playing_then_quit.keys" |
    "$BUILD/valmorada-headless" --dir "$TMP" --keys - --transcript "$TMP/t1.txt" \
        --state "$TMP/s1.txt" >/dev/null 2>"$TMP/err"
rc=$?
[ $rc -eq 0 ] || fail "run 1: exit $rc, expected 0 ($(cat "$TMP/err"))"
[ -f "$TMP/GAME.PLY" ] || fail "run 1: no GAME.PLY"
cmp -s "$TMP/GAME.PLY" "$TMP/s1.txt" || fail "run 1: the saved game is not the game"
grep -qxF "menu${tab}Game Saved${tab} Keep playing ${tab} End game     ${tab}-> 1" "$TMP/t1.txt" ||
    fail "run 1: no keep-playing menu"
# Keep playing goes back to the turn in progress: its menu comes again.
[ "$(grep -c "^menu${tab}    ANN UP${tab}" "$TMP/t1.txt")" -eq 2 ] || fail "run 1: turn menu not shown again"
cp "$TMP/GAME.PLY" "$TMP/saved.ply"

# Run 2: load, move, end without saving: the saved game stays as it was.
"$BUILD/valmorada-headless" --dir "$TMP" --keys "$S/load_move_then_quit.keys" --dice 56 \
    --transcript "$TMP/t2.txt" --state "$TMP/s2.txt" >/dev/null 2>"$TMP/err"
rc=$?
[ $rc -eq 0 ] || fail "run 2: exit $rc, expected 0 ($(cat "$TMP/err"))"
[ "$(grep $'^turn\t' "$TMP/t2.txt" | head -1)" = "turn${tab}1${tab}    ANN" ] ||
    fail "run 2: did not resume with player 1"
grep -qxF "message${tab}${tab}Just passing through.${tab}" "$TMP/t2.txt" || fail "run 2: did not reach the court room"
cmp -s "$TMP/GAME.PLY" "$TMP/saved.ply" || fail "run 2: GAME.PLY was changed"
cmp -s "$TMP/s2.txt" "$TMP/saved.ply" && fail "run 2: the game did not move"

[ $failures -eq 0 ] || exit 1
echo "ok"

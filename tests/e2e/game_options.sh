#!/bin/bash
# Saving from the options menu and playing on, ending without saving, and
# resuming the saved game in a later run.
set -u
. "$(dirname "$0")/lib/common.sh" "$@"
S="$E2E/scripts"
copy_game "$TMP"

# Run 1: save and keep playing, then end without saving.
cat "$S/one_human_one_computer.keys" "$S/save_keep_playing_then_quit.keys" |
    "$RUNNER" --dir "$TMP" --keys - --transcript "$TMP/t1.txt" \
        --state "$TMP/s1.txt" >/dev/null 2>"$TMP/err"
rc=$?
[ $rc -eq 0 ] || fail "run 1: exit $rc, expected 0 ($(cat "$TMP/err"))"
[ -f "$TMP/GAME.PLY" ] || fail "run 1: no GAME.PLY"
cmp -s "$TMP/GAME.PLY" "$TMP/s1.txt" || fail "run 1: the saved game is not the game"
grep -qxF "menu${T}@1${T}Game Saved${T} Keep playing ${T} End game     ${T}-> 1" "$TMP/t1.txt" ||
    fail "run 1: no keep-playing menu"
# Keep playing goes back to the turn in progress: its menu comes again.
[ "$(grep -c "^menu${T}@1${T}    ANN UP${T}" "$TMP/t1.txt")" -eq 2 ] || fail "run 1: turn menu not shown again"
cp "$TMP/GAME.PLY" "$TMP/saved.ply"

# Run 2: load, move, end without saving: the saved game stays as it was.
"$RUNNER" --dir "$TMP" --keys "$S/load_move_then_quit.keys" --dice 56 \
    --transcript "$TMP/t2.txt" --state "$TMP/s2.txt" >/dev/null 2>"$TMP/err"
rc=$?
[ $rc -eq 0 ] || fail "run 2: exit $rc, expected 0 ($(cat "$TMP/err"))"
[ "$(grep $'^turn\t' "$TMP/t2.txt" | head -1)" = "turn${T}1${T}    ANN" ] ||
    fail "run 2: did not resume with player 1"
grep -qxF "message${T}@1${T}${T}Just passing through.${T}" "$TMP/t2.txt" || fail "run 2: did not reach the court room"
cmp -s "$TMP/GAME.PLY" "$TMP/saved.ply" || fail "run 2: GAME.PLY was changed"
cmp -s "$TMP/s2.txt" "$TMP/saved.ply" && fail "run 2: the game did not move"

finish "options menu"

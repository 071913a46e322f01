#!/bin/bash
# A limit on the size of files (ulimit -f) fails a save as a full disk does:
# the game says it could not be saved and plays on, and leaves nothing behind.
set -u
. "$(dirname "$0")/lib/common.sh" "$@"
S="$E2E/scripts"
copy_game "$TMP/game"

{
    cat "$S/one_human_one_computer.keys"
    cat <<'KEYS'
F1 UP UP UP ENTER   # OPTIONS MENU: Save game & resume play
ENTER               # Sorry, the game could not be saved
ENTER               # the turn goes on: Roll the dice (5 + 6: COURT ROOM)
ENTER               # Just passing through.
F1 UP UP ENTER      # at the next turn menu: Save game & Quit
ENTER               # Sorry, the game could not be saved
DOWN ENTER          # Not Saved: End game
KEYS
} >"$TMP/keys"

# The transcript goes through a pipe, which no file-size limit stops.
(
    ulimit -f 0
    exec "$RUNNER" --dir "$TMP/game" --keys "$TMP/keys" --dice 56 --transcript - 2>"$TMP/err"
) | cat >"$TMP/log"
rc=${PIPESTATUS[0]}
[ "$rc" -eq 0 ] || fail "exit $rc, not 0 ($(head -1 "$TMP/err"))"

not_saved="message${T}@1${T}Sorry, the game could not${T}be saved to \"GAME.PLY\"${T}"
[ "$(grep -Fxc -- "$not_saved" "$TMP/log")" -eq 2 ] || fail "not told twice that the game could not be saved"
grep -Fq "Game saved" "$TMP/log" && fail "a save was announced"
grep -Fxq "message${T}@1${T}${T}Just passing through.${T}" "$TMP/log" || fail "play did not go on after the failed save"
grep -Fxq "menu${T}@1${T}Not Saved${T} Keep playing ${T} End game     ${T}-> 2" "$TMP/log" || fail "no Not Saved menu"
[ "$(tail -1 "$TMP/log")" = "exit${T}0" ] || fail "the transcript does not end with exit 0"
left=$(cd "$TMP/game" && ls -d GAME.PLY* 2>/dev/null)
[ -z "$left" ] || fail "left behind: $left"

finish "a save over the file-size limit"

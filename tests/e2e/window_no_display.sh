#!/bin/bash
# Without a display the window program still runs its start-up on the
# terminal: the intro on standard output, its pause, a line read from standard
# input (end of input counts as Enter), then "No graphics available. " and a
# normal end, with why on standard error. Its arguments: --help prints the
# usage and ends; anything else, and a --record file that cannot be written, is
# refused before the game starts.
set -u
. "$(dirname "$0")/lib/common.sh" "$@"
skip_without_window
GAME=$BUILD/valmorada
copy_game "$TMP"
STOP_AT_FAILURE=1
show_logs() {
    echo "--- stdout"; cat "$TMP/out.txt"
    echo "--- stderr"; cat "$TMP/err.txt"
}
printf 'First line of the intro\nSecond line\n' >"$TMP/vm_intro.txt"

start=$(date +%s)
(cd "$TMP" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$GAME" </dev/null >out.txt 2>err.txt)
rc=$?
elapsed=$(($(date +%s) - start))

[ "$rc" = 0 ] || fail "exit code $rc, not 0"
expected=$(printf '%s\n' "First line of the intro" "Second line" \
    "                       PRESS  <ENTER>  TO CONTINUE  " "No graphics available. ")
[ "$(cat "$TMP/out.txt")" = "$expected" ] || fail "unexpected standard output"
[ "$elapsed" -ge 9 ] || fail "the intro did not pause (ended after $elapsed s)"
grep -q "^valmorada: cannot open the window: no display reached (DISPLAY not set, WAYLAND_DISPLAY not set" \
    "$TMP/err.txt" || fail "standard error does not say why there is no window"
echo "ok: terminal start-up without a display, $elapsed s"

(cd "$TMP" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$GAME" --help </dev/null >out.txt 2>err.txt)
rc=$?
[ "$rc" = 0 ] || fail "--help ended with $rc, not 0"
grep -q '^usage: valmorada' "$TMP/out.txt" && grep -q 'current directory' "$TMP/out.txt" &&
    grep -q 'Alt+Enter' "$TMP/out.txt" && grep -q '^Exit status' "$TMP/out.txt" || fail "--help printed no usage"
[ -s "$TMP/err.txt" ] && fail "--help wrote on standard error"
for arg in --dir -x extra; do
    (cd "$TMP" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$GAME" "$arg" </dev/null >out.txt 2>err.txt)
    rc=$?
    [ "$rc" = 64 ] || fail "'$arg' ended with $rc, not 64"
    [ -s "$TMP/out.txt" ] && fail "'$arg' started the game"
    [ "$(wc -l <"$TMP/err.txt")" = 1 ] && grep -q "^valmorada: .*$arg" "$TMP/err.txt" ||
        fail "'$arg' was not refused in one line"
done
# --record wants a file it can write, before anything starts.
(cd "$TMP" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$GAME" --record </dev/null >out.txt 2>err.txt)
rc=$?
[ "$rc" = 64 ] && [ ! -s "$TMP/out.txt" ] && grep -q -- '--record needs' "$TMP/err.txt" ||
    fail "--record without a file ended with $rc: $(cat "$TMP/err.txt")"
(cd "$TMP" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$GAME" --record no/such/folder.keys </dev/null \
    >out.txt 2>err.txt)
rc=$?
[ "$rc" = 74 ] && [ ! -s "$TMP/out.txt" ] && grep -q "cannot write the recording no/such/folder.keys" "$TMP/err.txt" ||
    fail "--record into a missing folder ended with $rc: $(cat "$TMP/err.txt")"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
[ "$(env -u DISPLAY "$GAME" --version 2>&1)" = "valmorada $version" ] || fail "--version does not print $version"
echo "ok: --help, --version, unknown arguments refused with 64, a recording that cannot be written with 74"
finish "no display"

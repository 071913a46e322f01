#!/bin/bash
# Computer players only: after the set-up the game plays itself with no key
# until the turn limit, and the same seed gives the same game.
set -u
. "$(dirname "$0")/lib/common.sh" "$@"
copy_game "$TMP"

run() {
    "$RUNNER" --dir "$TMP" --seed "$1" --keys "$E2E/scripts/computers_only.keys" \
        --max-turns 60 --transcript "$2" "${@:3}" >/dev/null 2>"$TMP/err"
}

run 7 "$TMP/a.txt"
rc=$?
[ $rc -eq 91 ] || fail "exit $rc, expected 91 ($(cat "$TMP/err"))"
turns=$(grep -c $'^turn\t' "$TMP/a.txt")
[ "$turns" -eq 60 ] || fail "$turns turns, expected 60"
grep -qx 'turn-limit' "$TMP/a.txt" || fail "no turn-limit line"
grep -q 'keys-exhausted' "$TMP/a.txt" && fail "the game waited for a key"
# The players take their turns in order.
order=$(grep $'^turn\t' "$TMP/a.txt" | head -6 | cut -f2 | tr -d '\n')
[ "$order" = 123123 ] || fail "turn order $order"

run 7 "$TMP/b.txt"
cmp -s "$TMP/a.txt" "$TMP/b.txt" || fail "the same seed played a different game"
# The computers' pace shortens their pauses and changes nothing else.
for pace in fast fastest; do
    run 7 "$TMP/$pace.txt" --speed "$pace"
    cmp -s "$TMP/a.txt" "$TMP/$pace.txt" || fail "at the pace $pace the game went differently"
done

finish "computer games"

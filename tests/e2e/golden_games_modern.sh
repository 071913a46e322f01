#!/bin/bash
# The golden games in the modern view: the walks, marks and notices change
# nothing of the game. Each transcript is the golden one once its notice
# lines are taken out, each end state is the golden one; only the last
# screens differ.
set -u
. "$(dirname "$0")/lib/common.sh" "$@"
GOLDEN="$E2E/../golden"

VALMORADA_GOLDEN_OPTIONS="--view modern" "$GOLDEN/run.sh" "$BUILD" "$TMP" ||
    { echo "FAIL: the golden games did not run in the modern view"; exit 1; }

notices=0
for want in "$GOLDEN"/*.transcript; do
    name=$(basename "$want" .transcript)
    got="$TMP/$name.transcript"
    notices=$((notices + $(grep -c $'^notice\t' "$got")))
    if ! cmp -s "$want" <(grep -v $'^notice\t' "$got"); then
        fail "$name: the game went differently in the modern view:"
        diff -u "$want" <(grep -v $'^notice\t' "$got") | head -20 | sed 's/^/  | /'
    fi
    cmp -s "$GOLDEN/$name.state" "$TMP/$name.state" || fail "$name: another end state in the modern view"
    python3 "$E2E/lib/pictures.py" same "$GOLDEN/$name.png" "$TMP/$name.png" >/dev/null 2>&1 &&
        fail "$name: the modern view's last screen is the classic one"
done
# The view was on: it told what happened.
[ "$notices" -gt 0 ] || fail "no notice in any game"

finish "golden games in the modern view"

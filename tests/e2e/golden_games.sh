#!/bin/bash
# The golden games: whole games played again and compared with what they left
# when their behaviour was last meant to change (tests/golden). A difference is
# a change of behaviour; if it is meant, tests/golden/regenerate.sh writes the
# files anew and the diff shows in review.
set -u
. "$(dirname "$0")/lib/common.sh" "$@"
GOLDEN="$E2E/../golden"

"$GOLDEN/run.sh" "$BUILD" "$TMP" || { echo "FAIL: the golden games did not run"; exit 1; }

for want in "$GOLDEN"/*.transcript "$GOLDEN"/*.state "$GOLDEN"/*.png; do
    name=$(basename "$want")
    got="$TMP/$name"
    if [ ! -e "$got" ]; then
        fail "$name was not written"
    elif [ "${name##*.}" = png ]; then
        problem=$(python3 "$E2E/lib/pictures.py" same "$want" "$got" 2>&1) || fail "$name: $problem"
    elif ! cmp -s "$want" "$got"; then
        fail "$name differs:"
        diff -u "$want" "$got" | head -20 | sed 's/^/  | /'
    fi
done
for got in "$TMP"/*; do
    [ -e "$GOLDEN/$(basename "$got")" ] || fail "$(basename "$got") has no golden file"
done

finish "golden games"

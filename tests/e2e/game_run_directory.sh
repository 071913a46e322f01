#!/bin/bash
# The run directory as built (game-files) holds the game's files and nothing
# else; the one played in (game) has the same files, kept up to date by the
# build, beside whatever a player leaves there. Tests and the installation take
# the first, so a saved game or a screenshot left in the second changes none.
set -u
BUILD=${1:?build directory}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

want="Surprise.txt Valmor1.pix Valmor2.pix cards.pix iconmask.pix icons.pix offices.pix squares.dat vm_intro.txt"
[ -d "$BUILD/game-files" ] || { echo "FAIL: no $BUILD/game-files"; exit 1; }
have=$(cd "$BUILD/game-files" && LC_ALL=C ls -A | tr '\n' ' ')
[ "$have" = "$want " ] || fail "game-files holds: $have"
for f in $want; do
    cmp -s "$BUILD/game-files/$f" "$BUILD/game/$f" || fail "game/$f is not the built one"
done

if [ $failures -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "run directory: all passed"

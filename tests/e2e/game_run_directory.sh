#!/bin/bash
# The run directory as built (game-files) holds the game's files and nothing
# else; the one played in (game) has the same files, kept up to date by the
# build, beside whatever a player leaves there. Tests and the installation take
# the first, so a saved game or a screenshot left in the second changes none.
set -u
. "$(dirname "$0")/lib/common.sh" "$@"

want="Surprise.txt Valmor1.pix Valmor2.pix cards.pix help.txt iconmask.pix icons.pix lang offices.pix squares.dat vm_intro.txt"
[ -d "$GAME_FILES" ] || { echo "FAIL: no $GAME_FILES"; exit 1; }
have=$(cd "$GAME_FILES" && LC_ALL=C ls -A | tr '\n' ' ')
[ "$have" = "$want " ] || fail "game-files holds: $have"
for f in $(cd "$GAME_FILES" && find . -type f | sed 's|^\./||'); do
    cmp -s "$GAME_FILES/$f" "$BUILD/game/$f" || fail "game/$f is not the built one"
done
finish "run directory"

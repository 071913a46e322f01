#!/bin/bash
# The layers as the sources keep them, where the include folders of the build
# cannot see: no include climbs out of its folder, base/ includes nothing of
# the game (every layer sees it, so its includes would reach past a layer's
# folders), SDL's names appear only in the window's backend, game logic calls
# no drawing operation (it may include the graphics header for the graphics
# mode, never to draw), and the computer players read no state but the one
# they are handed.
#   layers.sh SRC_DIR
set -u
SRC=$(cd "${1:?usage: layers.sh SRC_DIR}" && pwd)
cd "$SRC" || exit 1
status=0
report() {   # report WHAT LINES
    [ -z "$2" ] && return
    echo "FAIL: $1:"
    echo "$2" | sed 's/^/  /'
    status=1
}
sources() { grep -rnE "$1" --include='*.cpp' --include='*.h' "${@:2}"; }

report "an include relative to the including file's folder" \
    "$(sources '#include +"\.\./' .)"
report "an include of the game's own under base/, which lies below every layer" \
    "$(sources '#include +"' base)"
report "platform/ included outside platform/, screen/ and app/" \
    "$(sources '#include +"platform/' . | grep -vE '^\./(platform|screen|app)/')"
report "SDL outside platform/sdl/" \
    "$(sources '#include +<SDL|\bSDLK?_[A-Za-z]|\bKMOD_' . | grep -v '^\./platform/sdl/')"
DRAWING='SetActivePage|SetVisualPage|FlipPages|SetColor|SetFillStyle|Bar|Bar3D|OutTextXY|PutPixel|GetPixel|ImageSize|GetImage|PutImage|PagePixels|PresentIfDirty'
report "a drawing operation called under game/, rules/ or deals/" \
    "$(sources "\\b($DRAWING)\\s*\\(" game rules deals | grep -vE '^[^:]+:[0-9]+:\s*//')"
# A strategy decides from the state it is handed, so that it can be asked on a
# copy: the game's own state is not read under computer/.
GAME_STATE='squares|players|playerCount|currentPlayer|doublesCount|diceTotal|gameOver|rentFree|madeHumanThisTurn|gameState'
report "the game's own state read under computer/" \
    "$(sources '' computer | sed -E 's#//.*##' | grep -E "^[^:]+:[0-9]+:(.*[^.>_[:alnum:]])?($GAME_STATE)\b")"
[ "$status" = 0 ] && echo "layers: as kept"
exit $status

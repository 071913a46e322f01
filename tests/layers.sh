#!/bin/bash
# The layers as the sources keep them: the machine (platform/) is reached only
# from the screen and the entries, SDL only from the window's backend.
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
report "platform/ included outside platform/, screen/ and app/" \
    "$(grep -rnE '#include +"platform/' --include='*.cpp' --include='*.h' . | grep -vE '^\./(platform|screen|app)/')"
report "SDL outside platform/sdl/" \
    "$(grep -rnE '#include +<SDL|\bSDLK?_[A-Za-z]|\bKMOD_' --include='*.cpp' --include='*.h' . | grep -v '^\./platform/sdl/')"
[ "$status" = 0 ] && echo "layers: as kept"
exit $status

#!/bin/bash
# Plays the golden games with the runner and writes what each leaves — its
# transcript, its end state and its last screen — into OUT:
#   run.sh BUILD OUT
# tests/e2e/golden_games.sh compares them with the files kept here;
# regenerate.sh writes them here when a change of behaviour is meant.
set -eu
BUILD=$(cd "${1:?build directory}" && pwd)
OUT=${2:?output directory}
HERE=$(cd "$(dirname "$0")" && pwd)
# VALMORADA_GOLDEN_RUNNER plays them with another build of the runner.
RUNNER=${VALMORADA_GOLDEN_RUNNER:-$BUILD/valmorada-headless}
# VALMORADA_GOLDEN_OPTIONS: runner options added to every game (--view modern).
read -r -a EXTRA <<<"${VALMORADA_GOLDEN_OPTIONS:-}"
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# play NAME DIR KEYS [OPTIONS...]: one run in DIR, its three files in OUT.
play() {
    local name=$1 dir=$2 keys=$3
    shift 3
    local rc=0
    "$RUNNER" --dir "$dir" --keys "$HERE/$keys" --transcript "$OUT/$name.transcript" \
        --state "$OUT/$name.state" --screenshot "$OUT/$name.png" "$@" "${EXTRA[@]}" >/dev/null || rc=$?
    # Each game ends the way it is meant to; anything else is a fault to see.
    local want=0
    for arg in "$@"; do [ "$arg" = --max-turns ] && want=91; done
    if [ "$rc" -ne "$want" ]; then
        echo "golden game $name ended with $rc, not $want" >&2
        exit 1
    fi
}

fresh() {
    rm -rf "$WORK/$1"
    cp -r "$BUILD/game-files" "$WORK/$1"
    echo "$WORK/$1"
}

# Computer players to the end of the game.
play computers2 "$(fresh c2)" computers2.keys --seed 1
play computers4 "$(fresh c4)" computers4.keys --seed 3
play computers6 "$(fresh c6)" computers6.keys --seed 6

# Two humans and a computer: buying, offices, a deal between the humans, one
# a computer refuses and one it agrees to, a card that moves, handing over to the computer and
# back, a save; then the saved game loaded and played on by the computer.
dir=$(fresh human)
play human "$dir" human.keys --dice 34,45,46,24,12,23 --cards 27
play human_loaded "$dir" human_loaded.keys --seed 2 --max-turns 8

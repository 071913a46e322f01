# What every end-to-end script shares. Sourced with the script's arguments:
#   . "$(dirname "$0")/lib/common.sh" "$@"
# The first argument is the build directory. Sets BUILD (absolute), RUNNER
# (the headless runner), GAME_FILES (the run directory as built), E2E (the
# scripts' folder) and TMP (a folder of the script's own, removed at the end,
# after the commands given to at_exit).
# shellcheck shell=bash

BUILD=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd) || exit 1
E2E=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
RUNNER=$BUILD/valmorada-headless
GAME_FILES=$BUILD/game-files
TMP=$(mktemp -d)
EXIT_COMMANDS=()

# at_exit COMMAND: run when the script ends, before TMP goes.
at_exit() { EXIT_COMMANDS+=("$1"); }

e2e_cleanup() {
    local c
    for c in "${EXIT_COMMANDS[@]}"; do eval "$c"; done
    wait 2>/dev/null
    # A test may leave a folder locked or read-only behind.
    chmod -R u+rwX "$TMP" 2>/dev/null
    rm -rf "$TMP"
}
trap e2e_cleanup EXIT

# fail MESSAGE: counts a failure and goes on; finish reports them. A script
# whose steps build on each other sets STOP_AT_FAILURE=1 to end at the first.
# Either way show_logs, when the script defines it, shows what may explain it.
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
    if [ -n "${STOP_AT_FAILURE:-}" ]; then
        declare -F show_logs >/dev/null && show_logs
        exit 1
    fi
}

# finish WHAT: ends the script, with 1 after any failure.
finish() {
    if [ "$failures" -ne 0 ]; then
        declare -F show_logs >/dev/null && show_logs
        echo "$1: $failures failure(s)"
        exit 1
    fi
    echo "$1: all passed"
    exit 0
}

# need TOOL...: stops at once when a tool the test needs is missing.
need() {
    local tool
    for tool; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is needed for this test"; exit 1; }
    done
}

# skip_without_window: a build without the window program has nothing to test.
skip_without_window() {
    if [ ! -x "$BUILD/valmorada" ]; then
        echo "no window program in $BUILD (built without the window); nothing to test"
        exit 0
    fi
}

# copy_game DIR: DIR (made if need be) holds a fresh copy of the run directory.
copy_game() {
    mkdir -p "$1"
    cp -r "$GAME_FILES/." "$1/"
}

# png_size FILE: "WxH" of a PNG.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}'; }

T=$'\t'

#!/bin/bash
# Writes the golden games anew into tests/golden, for a change of behaviour that
# is meant; review the diff before committing it.
#   tests/golden/regenerate.sh [BUILD]
set -eu
HERE=$(cd "$(dirname "$0")" && pwd)
"$HERE/run.sh" "${1:-$HERE/../../build}" "$HERE"
git -C "$HERE" status --short -- . || true

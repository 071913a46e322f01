#!/bin/bash
# Bad options, bad values and unreadable key scripts: exit 64 with exactly one
# line on standard error and nothing on standard output, before any game starts.
set -u
BUILD=${1:?build directory}
RUNNER="$BUILD/valmorada-headless"
GAME="$BUILD/game"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
failures=0

printf 'ENTER BOGUS\n' > "$TMP/bad.keys"
printf 'ENTER\n' > "$TMP/good.keys"
mkdir "$TMP/locked"
chmod 000 "$TMP/locked"

expect_usage_error() {
    local what=$1; shift
    "$RUNNER" --dir "$GAME" "$@" >"$TMP/out" 2>"$TMP/err" </dev/null
    local rc=$?
    local lines
    lines=$(wc -l <"$TMP/err")
    if [ "$rc" -ne 64 ] || [ "$lines" -ne 1 ] || [ -s "$TMP/out" ]; then
        echo "FAIL: $what: exit $rc, $lines stderr lines, stdout $(wc -c <"$TMP/out") bytes"
        sed 's/^/  | /' "$TMP/err"
        failures=$((failures + 1))
    fi
}

expect_usage_error "unknown option" --frobnicate
expect_usage_error "a plain argument" game
expect_usage_error "missing value" --seed
expect_usage_error "seed not a number" --seed abc
expect_usage_error "negative seed" --seed -1
expect_usage_error "max-turns not a number" --max-turns 5x
expect_usage_error "dice face 7" --dice 35,17
expect_usage_error "dice of one face" --dice 3
expect_usage_error "dice empty item" --dice 35,,12
expect_usage_error "card 0" --cards 0
expect_usage_error "card 39" --cards 2,39
expect_usage_error "card not a number" --cards x
expect_usage_error "missing key script" --keys "$TMP/none.keys"
expect_usage_error "key script is a folder" --keys "$TMP"
expect_usage_error "bad key script" --keys "$TMP/bad.keys"
expect_usage_error "missing folder" --keys "$TMP/good.keys" --dir "$TMP/nowhere"
expect_usage_error "transcript into a missing folder" --transcript "$TMP/nowhere/t.txt"
expect_usage_error "screenshot into a missing folder" --screenshot "$TMP/nowhere/s.png"
if [ "$(id -u)" -ne 0 ]; then
    expect_usage_error "state into a locked folder" --state "$TMP/locked/state.txt"
fi

# The error names what is wrong.
"$RUNNER" --keys "$TMP/bad.keys" 2>"$TMP/err" >/dev/null
grep -q "line 1: unknown key 'BOGUS'" "$TMP/err" || { echo "FAIL: key script error does not name the token"; failures=$((failures + 1)); }

# --help is not an error.
"$RUNNER" --help >"$TMP/out" 2>"$TMP/err"
rc=$?
if [ $rc -ne 0 ] || ! grep -q -- "--max-turns" "$TMP/out" || [ -s "$TMP/err" ]; then
    echo "FAIL: --help: exit $rc"
    failures=$((failures + 1))
fi

chmod 700 "$TMP/locked"
if [ $failures -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "runner options: all passed"

#!/bin/bash
# Bad options, bad values and unreadable key scripts: exit 64 with exactly one
# line on standard error and nothing on standard output, before any game starts.
set -u
. "$(dirname "$0")/lib/common.sh" "$@"

printf 'ENTER BOGUS\n' > "$TMP/bad.keys"
printf 'ENTER\n' > "$TMP/good.keys"
mkdir "$TMP/locked"
chmod 000 "$TMP/locked"

expect_usage_error() {
    local what=$1; shift
    "$RUNNER" --dir "$GAME_FILES" "$@" >"$TMP/out" 2>"$TMP/err" </dev/null
    local rc=$?
    local lines
    lines=$(wc -l <"$TMP/err")
    if [ "$rc" -ne 64 ] || [ "$lines" -ne 1 ] || [ -s "$TMP/out" ]; then
        fail "$what: exit $rc, $lines stderr lines, stdout $(wc -c <"$TMP/out") bytes"
        sed 's/^/  | /' "$TMP/err"
    fi
}

expect_usage_error "unknown option" --frobnicate
expect_usage_error "a plain argument" game
expect_usage_error "missing value" --seed
expect_usage_error "seed not a number" --seed abc
expect_usage_error "negative seed" --seed -1
expect_usage_error "max-turns not a number" --max-turns 5x
expect_usage_error "an unknown pace" --speed warp
expect_usage_error "a level without its seat" --level strong
expect_usage_error "seat 7's level" --level 7=strong
expect_usage_error "seat 0's level" --level 0=easy
expect_usage_error "a level nobody plays" --level 2=hard
expect_usage_error "a seat without its level" --level 2=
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
# An empty value never turns an option off quietly.
for opt in --dir --seed --keys --transcript --screenshot --state --dice --cards --max-turns --speed --level; do
    expect_usage_error "$opt with an empty value" "$opt" ""
    expect_usage_error "$opt= with an empty value" "$opt="
done
[ -e "$GAME_FILES/GAME.PLY" ] && fail "a refused run wrote GAME.PLY"
# A key script too large to be one (16 MiB at most) is refused before it is held.
expect_usage_error "an endless key script" --keys /dev/zero
head -c $((16 * 1024 * 1024 + 1)) /dev/zero | tr '\0' ' ' >"$TMP/huge.keys"
expect_usage_error "a key script over 16 MiB" --keys "$TMP/huge.keys"
"$RUNNER" --dir "$GAME_FILES" --keys - <"$TMP/huge.keys" >/dev/null 2>"$TMP/err"
rc=$?
[ $rc -eq 64 ] || fail "a key script over 16 MiB on standard input: exit $rc, not 64"
truncate -s $((16 * 1024 * 1024)) "$TMP/huge.keys"
"$RUNNER" --dir "$GAME_FILES" --keys "$TMP/huge.keys" --max-turns 0 >/dev/null 2>"$TMP/err"
rc=$?
[ $rc -eq 90 ] || fail "a key script of 16 MiB: exit $rc, not 90 ($(head -1 "$TMP/err"))"

# The errors name what is wrong.
expect_message() {
    local what=$1 text=$2; shift 2
    "$RUNNER" "$@" >/dev/null 2>"$TMP/err" </dev/null
    grep -qF -- "$text" "$TMP/err" || fail "$what: no '$text' in: $(cat "$TMP/err")"
}
expect_message "--dir naming a file" "--dir: $TMP/good.keys is not a folder" --dir "$TMP/good.keys"
expect_message "--state with an empty value" "--state: the value is empty" --state ""
expect_message "an endless key script" "--keys: /dev/zero is larger than 16 MiB" --keys /dev/zero

# The error names what is wrong.
"$RUNNER" --keys "$TMP/bad.keys" 2>"$TMP/err" >/dev/null
grep -q "line 1: unknown key 'BOGUS'" "$TMP/err" || fail "key script error does not name the token"

# --help is not an error.
"$RUNNER" --help >"$TMP/out" 2>"$TMP/err"
rc=$?
if [ $rc -ne 0 ] || ! grep -q -- "--max-turns" "$TMP/out" || ! grep -qw CLOSE "$TMP/out" || [ -s "$TMP/err" ]; then
    fail "--help: exit $rc"
fi

# --version prints the project's one version.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
[ "$("$RUNNER" --version 2>&1)" = "valmorada-headless $version" ] || fail "--version does not print $version"

finish "runner options"

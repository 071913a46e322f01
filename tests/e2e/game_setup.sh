#!/bin/bash
# A new game through the whole program: one human and one computer player.
# The set-up's questions, and the state the game starts from.
set -u
BUILD=${1:?build directory}
HERE=$(cd "$(dirname "$0")" && pwd)
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
cp -r "$BUILD/game-files/." "$TMP/"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$BUILD/valmorada-headless" --dir "$TMP" --keys "$HERE/scripts/one_human_one_computer.keys" \
    --transcript "$TMP/t.txt" --state "$TMP/state.txt" >/dev/null 2>"$TMP/err"
rc=$?
# The keys run out at player 1's turn menu.
[ $rc -eq 90 ] || fail "exit $rc, expected 90 ($(cat "$TMP/err"))"

T="$TMP/t.txt"
tab=$'\t'
has() { grep -qxF -- "$1" "$T" || fail "no line: $1"; }
has "prompt${tab}2 TO 6 PLAYERS,   PRESS <ESC> TO START"
has "menu${tab}PLAYER #1${tab}HUMAN    ${tab}COMPUTER ${tab}-> 1"
has "menu${tab}PLAYER #1 Select ICON${tab}JET AIRLINER          ${tab}RADIO TOWER           ${tab}ZOO GORILLA           ${tab}BANK TOWER            ${tab}HOTEL                 ${tab}GROCERY BAG           ${tab}CRUISE SHIP           ${tab}CELLULAR PHONE        ${tab}-> 1"
has "menu${tab}PLAYER #2${tab}HUMAN    ${tab}COMPUTER ${tab}-> 2"
has "menu${tab}PLAYER #3${tab}HUMAN    ${tab}COMPUTER ${tab}-> 0"
has "turn${tab}1${tab}    ANN"

# The state as saved: two players, each with $25000 on square 1, out of court.
mapfile -t S < <(tr -d '\r' < "$TMP/state.txt")
[ "${S[0]}" = 1 ] || fail "current player ${S[0]}"
[ "${S[1]}" = 2 ] || fail "player count ${S[1]}"
for p in 0 1; do
    b=$((2 + 8 * p))
    [ "${S[b+1]}" = 1 ] || fail "player $((p + 1)) on square ${S[b+1]}"
    [ "${S[b+2]}" = " 2.5000000000E+04" ] || fail "player $((p + 1)) cash '${S[b+2]}'"
    [ "${S[b+3]}" = 0 ] || fail "player $((p + 1)) court ${S[b+3]}"
    [ "${S[b+4]}" = 0 ] || fail "player $((p + 1)) cards ${S[b+4]}"
done
[ "${S[2]}" = 11 ] || fail "player 1 sprite ${S[2]}"
[ "${S[7]}" = "    ANN" ] || fail "player 1 name '${S[7]}'"
[ "${S[8]}" = F ] || fail "player 1 is a computer"
# The computer's name belongs to its token.
names=(" UNIBLAB  " "  MARVIN  " " HAL 9000 " "  ENIAC   " " KRILL 33 " " THINKER  " "  SILVER  " "  NEWTON  ")
icon=${S[10]}
if [ "$icon" -ge 12 ] && [ "$icon" -le 18 ]; then
    [ "${S[15]}" = "${names[icon - 11]}" ] || fail "computer with sprite $icon named '${S[15]}'"
else
    fail "computer sprite $icon"
fi
[ "${S[16]}" = T ] || fail "player 2 is not a computer"

[ $failures -eq 0 ] || exit 1
echo "ok"

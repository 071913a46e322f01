#!/bin/bash
# A new game through the whole program: one human and one computer player.
# The set-up's questions, and the state the game starts from.
set -u
. "$(dirname "$0")/lib/common.sh" "$@"
copy_game "$TMP"

"$RUNNER" --dir "$TMP" --keys "$E2E/scripts/one_human_one_computer.keys" \
    --transcript "$TMP/t.txt" --state "$TMP/state.txt" >/dev/null 2>"$TMP/err"
rc=$?
# The keys run out at player 1's turn menu.
[ $rc -eq 90 ] || fail "exit $rc, expected 90 ($(cat "$TMP/err"))"

has() { grep -qxF -- "$1" "$TMP/t.txt" || fail "no line: $1"; }
has "prompt${T}2 TO 6 PLAYERS,   PRESS <ESC> TO START"
has "menu${T}@0${T}PLAYER #1${T}HUMAN    ${T}COMPUTER ${T}-> 1"
has "menu${T}@0${T}PLAYER #1 Select ICON${T}JET AIRLINER          ${T}RADIO TOWER           ${T}ZOO GORILLA           ${T}BANK TOWER            ${T}HOTEL                 ${T}GROCERY BAG           ${T}CRUISE SHIP           ${T}CELLULAR PHONE        ${T}-> 1"
has "menu${T}@0${T}PLAYER #2${T}HUMAN    ${T}COMPUTER ${T}-> 2"
has "menu${T}@0${T}PLAYER #3${T}HUMAN    ${T}COMPUTER ${T}-> 0"
has "turn${T}1${T}    ANN"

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

finish "game set-up"

#!/bin/bash
# The computers' levels on the runner's command line and in the saved game,
# and a Strong computer's offer to a human: shown with both sides and the
# money, decided at her keys, accepted or refused (and then not made again).
set -u
. "$(dirname "$0")/lib/common.sh" "$@"
. "$E2E/lib/offer_game.sh"
copy_game "$TMP"

# --level names a seat's level in any case; the saved game keeps it.
echo "ENTER ENTER DOWN ENTER DOWN ENTER DOWN ENTER ESC" >"$TMP/three.keys"
"$RUNNER" --dir "$TMP" --keys "$TMP/three.keys" --level 2=STRONG --level 3=easy --level 3=Easy \
    --max-turns 0 --state "$TMP/s1.txt" >/dev/null 2>"$TMP/err"
rc=$?
[ $rc -eq 91 ] || fail "three computers: exit $rc, not 91 ($(cat "$TMP/err"))"
grep -qx $'level = 2 strong\r' "$TMP/s1.txt" || fail "no Strong seat 2 in the state"
grep -qx $'level = 3 easy\r' "$TMP/s1.txt" || fail "no Easy seat 3 in the state"
grep -q '^level = 1' "$TMP/s1.txt" && fail "a line for Classic seat 1"
grep -qx $'version = 2\r' "$TMP/s1.txt" || fail "the block with levels is not of version 2"

# A loaded game keeps its levels, unless the run names another.
offer_game "$TMP/GAME.PLY"
echo "ENTER DOWN ENTER" >"$TMP/load.keys"
"$RUNNER" --dir "$TMP" --keys "$TMP/load.keys" --max-turns 0 --state "$TMP/s2.txt" >/dev/null 2>&1
grep -qx $'level = 2 strong\r' "$TMP/s2.txt" || fail "the loaded game lost its Strong seat"
"$RUNNER" --dir "$TMP" --keys "$TMP/load.keys" --level 2=classic --max-turns 0 --state "$TMP/s3.txt" >/dev/null 2>&1
grep -q '^level' "$TMP/s3.txt" && fail "--level 2=classic left the loaded game's level"

# The offer waits for ANN's keys, on MARVIN's turn.
"$RUNNER" --dir "$TMP" --keys "$TMP/load.keys" --transcript "$TMP/t4.txt" >/dev/null 2>&1
rc=$?
[ $rc -eq 90 ] || fail "the offer: exit $rc, not 90 (waiting for ANN)"
[ "$(tail -2 "$TMP/t4.txt" | head -1)" = "keys-exhausted" ] || fail "the run did not wait at the offer"
grep -q '^offer' "$TMP/t4.txt" && fail "the offer closed by itself"

# Accepted, the business and the money change hands; both sides and the
# money were shown.
offer="^offer${T}@1${T}You give: VALMORADA GRIDDERS${T}You get:  [\$] *[0-9]*00${T}\$"
{ cat "$TMP/load.keys"; echo ENTER; } >"$TMP/accept.keys"
"$RUNNER" --dir "$TMP" --keys "$TMP/accept.keys" --dice 12 --transcript "$TMP/t5.txt" --max-turns 1 \
    --state "$TMP/s5.txt" >/dev/null 2>&1
grep -q "$offer" "$TMP/t5.txt" || fail "no offer of both sides and the money: $(grep '^offer' "$TMP/t5.txt")"
grep -q "^menu${T}@1${T}MARVIN OFFERS A DEAL${T}Accept the deal${T}Refuse${T}-> 1\$" "$TMP/t5.txt" ||
    fail "no accepted offer menu"
grep -q "^event${T}dealt${T}player=1${T}other=2${T}square=11${T}amount=[0-9]*00\$" "$TMP/t5.txt" ||
    fail "accepted, no deal was made"

# Refused, nothing changes hands and the saved game keeps the refusal.
{ cat "$TMP/load.keys"; echo DOWN ENTER; } >"$TMP/refuse.keys"
"$RUNNER" --dir "$TMP" --keys "$TMP/refuse.keys" --dice 12 --transcript "$TMP/t6.txt" --max-turns 1 \
    --state "$TMP/s6.txt" >/dev/null 2>&1
grep -q "$offer" "$TMP/t6.txt" || fail "refused: no offer"
grep -q "^event${T}dealt" "$TMP/t6.txt" && fail "refused, a deal was made"
grep -q "^refused = 2 1 - 11 [0-9]*00"$'\r'"\$" "$TMP/s6.txt" || fail "the refusal is not in the saved game"
finish "levels and offers"

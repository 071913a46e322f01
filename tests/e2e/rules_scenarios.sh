#!/bin/bash
# Whole turns through the runner, from a saved game: a card that passes START
# onto a rent-free business, THE BANK's interest roll between two doubles, a
# card that steps back onto REPORT TO COURT, and a two-player drop-out.
set -u
. "$(dirname "$0")/lib/common.sh" "$@"
. "$E2E/lib/runs.sh"
. "$E2E/lib/save_game.sh"

# Card 2 from square 37: the pay check on the way round, then rent free on a
# business of the other player.
prepare card2 "$LOAD ENTER ENTER ENTER ENTER"
save_game "$TMP/card2" "11 33 25000 ANN F" "12 1 25000 BOB T" -- 13:2
play card2 --dice 13 --cards 2 --max-turns 1
[ "$rc" -eq 91 ] || fail "card2: exit $rc"
has card2 "message${T}@1${T}${T}Receive \$4000 pay check${T}"
has card2 "message${T}@1${T}${T}RENT FREE! LUCKY ME${T}"
[ "$(state card2 4)" = 13 ] || fail "card2: position $(state card2 4)"
[ "$(state card2 5)" = " 2.9000000000E+04" ] || fail "card2: cash '$(state card2 5)'"

# THE BANK: the interest roll is shown but is no double, so doubles before and
# after it make two in a row, not three.
prepare bank "$LOAD ENTER ENTER ENTER ENTER ENTER ESC ENTER ESC"
save_game "$TMP/bank" "11 11 25000 ANN F" "12 1 25000 BOB T" --
play bank --dice 66,66,11,12 --max-turns 1
[ "$rc" -eq 91 ] || fail "bank: exit $rc"
has bank "message${T}@1${T}${T}Collect interest on investments${T}"
has bank "message${T}@1${T}${T}You receive  \$ 1200${T}"
hasnt bank "3 Doubles"
[ "$(state bank 4)" = 28 ] || fail "bank: position $(state bank 4)"
[ "$(state bank 6)" = 0 ] || fail "bank: in court"
[ "$(state bank 5)" = " 2.6200000000E+04" ] || fail "bank: cash '$(state bank 5)'"

# Card 29 on square 37 steps back onto REPORT TO COURT: off to court.
prepare back3 "$LOAD ENTER ENTER ENTER"
save_game "$TMP/back3" "11 33 25000 ANN F" "12 1 25000 BOB T" --
play back3 --dice 13 --cards 29 --max-turns 1
[ "$rc" -eq 91 ] || fail "back3: exit $rc"
has back3 "message${T}@1${T}You got caught${T}${T}Go straight to court"
[ "$(state back3 4)" = 12 ] || fail "back3: position $(state back3 4)"
[ "$(state back3 6)" = 1 ] || fail "back3: court turns $(state back3 6)"

# A human who cannot pay LAUGH BREAK goes to debtor's prison; the other
# player wins and the program ends.
prepare winner "$LOAD ENTER DOWN ENTER ENTER ENTER"
save_game "$TMP/winner" "11 1 100 ANN F" "12 1 25000 BOB T" --
play winner --dice 11
[ "$rc" -eq 0 ] || fail "winner: exit $rc"
has winner "menu${T}@1${T}You owe \$   250, You have \$   100${T}  Do some dealing       ${T}  Go to debtor's prison ${T}-> 2"
has winner "message${T}@1${T}${T}ANN IS DROPING OUT${T}"
has winner "message${T}@1${T}WE HAVE A WINNER!!${T}${T}BOB"
[ "$(state winner 3)" = 0 ] || fail "winner: ANN's token $(state winner 3)"

finish "rules scenarios"

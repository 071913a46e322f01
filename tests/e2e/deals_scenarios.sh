#!/bin/bash
# Dealing through the runner, from a saved game: a deal from the turn menu,
# a debtor who sells a business to pay his rent, a concession that ends a
# two-player game, and a computer's seat taken to deal its businesses away.
set -u
. "$(dirname "$0")/lib/common.sh" "$@"
. "$E2E/lib/runs.sh"
. "$E2E/lib/save_game.sh"

# Line of a business's owner in the state: after 2 + 8 per player lines, three per business.
owner_line() {
    local players=$1 square=$2 i=0
    for s in $BUSINESSES; do
        [ "$s" = "$square" ] && break
        i=$((i + 1))
    done
    echo $((2 + 8 * players + 3 * i + 2))
}
MAKE_DEAL="DOWN DOWN ENTER"
MENU="menu${T}@1${T}ANN MAKING DEAL${T}Sell offices${T}Buy offices ${T}Buy/Sell business${T}Bankrupt business${T}Take out of bankruptcy${T}Quit, concede defeat"

# A deal from the turn menu: ANN buys the computer BOB's business at her whole
# cash, which is what BOB reckons it worth (price less the recovery still to
# pay); the bankruptcy goes with it. Then Esc out of the dealing menu and the
# turn menu comes back; the key script ends there.
prepare buy "$LOAD $MAKE_DEAL DOWN DOWN ENTER ENTER TAB ENTER \"2240\" ENTER ENTER ENTER ESC"
save_game "$TMP/buy" "11 1 2240 ANN F" "12 1 25000 BOB T" -- 42:1 13:2:0:T
play buy
[ "$rc" -eq 90 ] || fail "buy: exit $rc"
has buy "deal${T}@1${T}ANN \$ 2240.00${T}TOP FLOOR GRILL${T}|${T}BOB \$25000.00${T}BLUE WAVE CRUISES${T}-> 1"
has buy "entry${T}@1${T}PRICE OF THIS BUSINESS${T}-> 2240"
has buy "message${T}@1${T}BOB${T}IT'S A DEAL${T}"
has buy "message${T}@1${T}BOB Selling BLUE WAVE CRUISES ${T}to ANN${T}for  \$ 2240.00"
has buy "$MENU${T}-> 0"
[ "$(count buy "menu${T}@1${T}ANN UP${T}Roll the dice ${T}Show assets   ${T}Make a deal   ${T}-> 3")" -eq 1 ] || fail "buy: turn menu"

# A debtor deals his way out: ANN has $1 and lands on BOB's KEYSTONE HOMES
# (1 + 7 = 8); she sells JOKE CELLAR to BOB at its price in the dealing menu,
# BOB agrees, she leaves the menu and the rent is paid.
prepare debt "$LOAD ENTER  ENTER  DOWN DOWN ENTER  ENTER  ENTER \"2400\" ENTER ENTER ENTER  ESC  ENTER ENTER"
save_game "$TMP/debt" "11 1 1 ANN F" "12 1 25000 BOB T" -- 8:2 4:1
play debt --dice 34 --max-turns 1
[ "$rc" -eq 91 ] || fail "debt: exit $rc"
has debt "deal${T}@1${T}ANN \$    1.00${T}JOKE CELLAR${T}|${T}BOB \$25000.00${T}KEYSTONE HOMES${T}-> 1"
grep -q "^menu${T}@1${T}Debt is \\\$" "$TMP/debt.log" || fail "debt: no debt menu"
grep -q "^message${T}@1${T}ANN${T}Paid \\\$" "$TMP/debt.log" || fail "debt: rent not paid"
[ "$(state debt "$(owner_line 2 4)")" = 2 ] || fail "debt: JOKE CELLAR not BOB's"
[ "$(state debt 3)" = 11 ] || fail "debt: ANN left the game"

# Conceding from the turn menu with two players in ends the game.
prepare concede "$LOAD $MAKE_DEAL UP ENTER ENTER ENTER ENTER ENTER"
save_game "$TMP/concede" "11 1 25000 ANN F" "12 1 25000 BOB T" -- 2:1:2 4:1
play concede
[ "$rc" -eq 0 ] || fail "concede: exit $rc"
has concede "message${T}@1${T}Assets of ANN are${T}being transfered to the bank.${T}"
has concede "message${T}@1${T}${T}ANN IS DROPING OUT${T}"
has concede "message${T}@1${T}WE HAVE A WINNER!!${T}${T}BOB"
[ "$(state concede 3)" = 0 ] || fail "concede: ANN's icon $(state concede 3)"
[ "$(state concede "$(owner_line 2 2)")" = 0 ] || fail "concede: HARBOR MARKET not the bank's"

# Taking a computer's seat to loot it: in her own turn ANN makes the computer
# BOB human, buys his CORNER REALTORS with its five offices for $1 and hands
# him back. He still answers as the computer he was this turn, and refuses.
TAKE_BOB="F1 DOWN ENTER DOWN ENTER"
prepare loot "$LOAD $TAKE_BOB $MAKE_DEAL DOWN DOWN ENTER ENTER TAB DOWN ENTER \"1\" ENTER ENTER ESC F1 ENTER DOWN ENTER"
save_game "$TMP/loot" "11 1 25000 ANN F" "12 1 25000 BOB T" -- 42:2 44:2:5
play loot
[ "$rc" -eq 90 ] || fail "loot: exit $rc"
has loot "message${T}@1${T}BOB${T}I WILL NOT SELL FOR THAT PRICE${T}"
[ "$(state loot "$(owner_line 2 44)")" = 2 ] || fail "loot: CORNER REALTORS not BOB's"
[ "$(state loot 5)" = " 2.5000000000E+04" ] || fail "loot: ANN's cash $(state loot 5)"
# Whoever holds the keyboard may still take any seat: BOB, made human in
# ANN's turn, plays his own next turn as a human and gives it away for $1.
prepare seat "$LOAD $TAKE_BOB ENTER ESC $MAKE_DEAL DOWN DOWN ENTER ENTER DOWN ENTER \"1\" ENTER ENTER ESC"
save_game "$TMP/seat" "11 1 25000 ANN F" "12 1 25000 BOB T" -- 42:2 44:2:5
play seat --dice 12
[ "$rc" -eq 90 ] || fail "seat: exit $rc"
has seat "message${T}@2${T}BOB Selling CORNER REALTORS  ${T}to ANN${T}for  \$    1.00"
[ "$(state seat "$(owner_line 2 44)")" = 1 ] || fail "seat: CORNER REALTORS not ANN's"

finish "deals scenarios"

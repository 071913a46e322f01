#!/bin/bash
# A game set up and played with the pointer alone: two humans with the names
# the game gives, a throw and a purchase each, a deal offered on the deal
# screen, and the next throw. Its transcript and end state are those of the
# keys the clicks stand for: the game sees keys only.
set -u
. "$(dirname "$0")/lib/common.sh" "$@"
copy_game "$TMP/game"

cat >"$TMP/keys" <<'KEYS'
ENTER ENTER                 # the introduction, "Start a new game"
ENTER ENTER ENTER           # player 1: human, the first token, no name
ENTER ENTER ENTER           # player 2 the same
ESC                         # start
ENTER ENTER ENTER           # player 1 throws, buys, sees the assets
ENTER ENTER ENTER           # player 2 the same
DOWN DOWN ENTER             # player 1: "Make a deal"
DOWN DOWN ENTER ENTER       # "Buy/Sell business" with player 2
TAB ENTER                   # his business
ENTER ENTER                 # for nothing: "No money, no deal."
ESC ENTER                   # out of the dealing, and the next throw
KEYS

# Menus at (280, 60): item i is the row from y 68 + 8i; the set-up's at
# (155, 74) and (150, 70); the list's first row from y 58; the deal screen's
# second list, under a first of one row, from y 106; the entry box's
# "Press <ENTER> when done." at (221, 142).
cat >"$TMP/clicks" <<'KEYS'
click:5,5 click:300,79
click:170,93 click:170,89 click:228,146
click:170,93 click:170,89 click:228,146
rclick:5,5
click:300,79 click:300,79 click:400,61
click:300,79 click:300,79 click:400,61
wheel:2 click:300,95
click:300,95 click:300,79
click:400,109 click:400,109
click:228,146 click:600,20
rclick:630,340 click:300,79
KEYS

# The throws the keys are written for: a business to buy for each player.
for run in keys clicks; do
    "$RUNNER" --dir "$TMP/game" --keys "$TMP/$run" --dice 14,36,21 --transcript "$TMP/$run.txt" \
        --state "$TMP/$run.state" 2>"$TMP/err"
    rc=$?
    [ $rc -eq 90 ] || fail "$run: exit $rc, not 90 ($(head -1 "$TMP/err"))"
done
cmp -s "$TMP/keys.txt" "$TMP/clicks.txt" || { fail "the clicks' transcript differs"; diff "$TMP/keys.txt" "$TMP/clicks.txt" | head -20 | sed 's/^/  | /'; }
cmp -s "$TMP/keys.state" "$TMP/clicks.state" || fail "the clicks' end state differs"
# And it is the game meant, not two runs stuck alike.
[ "$(grep -c "^roll${T}" "$TMP/clicks.txt")" = 3 ] || fail "not three throws"
grep -q "^deal${T}" "$TMP/clicks.txt" || fail "no deal screen"
grep -q "^message${T}@1${T}${T}No money, no deal.${T}\$" "$TMP/clicks.txt" || fail "no offer for nothing"
finish "runner pointer"

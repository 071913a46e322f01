#!/bin/bash
# The end of a game in the modern view: the winner's message waits for Enter
# though the last human was handed to the computer, and after it a new game
# starts the set-up or Quit ends the program; the classic view ends as the
# game always did, without waiting.
set -u
. "$(dirname "$0")/lib/common.sh" "$@"

# ANN, the one human, hands herself to the computer on her first turn; then
# the keys given.
play() {
    local view=$1 out=$2
    shift 2
    rm -rf "$TMP/game"
    copy_game "$TMP/game"
    { cat "$E2E/scripts/one_human_one_computer.keys"; echo "F1 ENTER ENTER"; echo "$@"; } >"$TMP/keys"
    "$RUNNER" --dir "$TMP/game" --seed 1 --keys "$TMP/keys" --view "$view" --transcript "$out" >/dev/null 2>&1
}
# The transcript's lines from the winner's message on, without the prompts.
after_win() { sed -n '/WE HAVE A WINNER/,$p' "$1" | grep -v $'^prompt\t'; }

play modern "$TMP/wait.txt" ""
rc=$?
[ $rc -eq 90 ] || fail "modern, no key after the hand-over: exit $rc, expected 90 (it waits)"
# A message is written as it closes: the game stopped at it for want of a key.
[ "$(tail -3 "$TMP/wait.txt" | tr '\n' '|')" = "event${T}won${T}player=2|keys-exhausted|exit${T}90|" ] ||
    fail "modern: the winner's message did not wait: $(tail -3 "$TMP/wait.txt" | tr '\n\t' '| ')"

play modern "$TMP/new.txt" "ENTER ENTER"
after_win "$TMP/new.txt" | grep -q $'^menu\t@0\tENIAC WINS THE GAME\tStart a new game\tQuit\t-> 1$' ||
    fail "modern: no menu after the win: $(after_win "$TMP/new.txt" | tr '\n\t' '| ')"
grep -q $'^prompt\t2 TO 6 PLAYERS' <(sed -n '/WINS THE GAME/,$p' "$TMP/new.txt") ||
    fail "modern: \"Start a new game\" did not start the set-up"

# The new game is one of its own: two computers from the set-up on, with
# every player's cash as at any start, and nobody waits for its end.
play modern "$TMP/again.txt" "ENTER ENTER DOWN ENTER DOWN ENTER ESC"
rc=$?
[ $rc -eq 0 ] || fail "modern, a second game of computers: exit $rc, expected 0"
second=$(sed -n '/WINS THE GAME/,$p' "$TMP/again.txt")
grep -q $'^turn\t1\t' <<<"$second" || fail "modern: the new game did not begin at player 1's turn"
[ "$(grep -c 'WE HAVE A WINNER' <<<"$second")" -eq 1 ] || fail "modern: the new game was not played to its end"
grep -q 'WINS THE GAME' <<<"$(sed '1,/WINS THE GAME/d' "$TMP/again.txt")" &&
    fail "modern: a menu after a game only computers played"

play modern "$TMP/quit.txt" "ENTER DOWN ENTER"
rc=$?
[ $rc -eq 0 ] || fail "modern, Quit after the win: exit $rc, expected 0"
grep -q $'^menu\t@0\tENIAC WINS THE GAME\t.*-> 2$' "$TMP/quit.txt" || fail "modern: Quit not chosen in the menu"

play classic "$TMP/classic.txt" ""
rc=$?
[ $rc -eq 0 ] || fail "classic: exit $rc, expected 0 (the game of computers ends by itself)"
grep -q 'WINS THE GAME' "$TMP/classic.txt" && fail "classic: a menu after the win"

finish "the end of a game"

#!/bin/bash
# F2..F5 change nothing of a game: the same games played with overlays opened
# at every wait and without any give the same transcript (less the overlay
# lines) and the same end state, at each of the computers' speeds.
set -u
. "$(dirname "$0")/lib/common.sh" "$@"
GOLDEN="$E2E/../golden"

# The key script without its comments, a token a line (no quoted text here
# holds a blank).
tokens() { sed 's/#.*//' "$1" | tr -s ' \t' '\n\n' | sed '/^$/d'; }

# with_overlays TOKENS FIRST: the tokens with an overlay opened and closed
# after every one from the FIRST on but the last. Prints how many open.
OPENINGS=("F2 PGDN PGDN ESC" "F3" "F4 ESC" "F5 ESC" "F4 F5 F2 ESC" "F2 F2" "F5 ENTER" "F3 F3")
COUNTS=(1 1 1 1 3 1 1 2)
with_overlays() {
    local i=0 n=0 total
    total=$(wc -l <"$1")
    while read -r t; do
        i=$((i + 1))
        echo "$t"
        if [ "$i" -ge "$2" ] && [ "$i" -lt "$total" ]; then
            local k=$((i % ${#OPENINGS[@]}))
            echo "${3:-}${OPENINGS[$k]}"
            n=$((n + COUNTS[k]))
        fi
    done <"$1" >"$1.with"
    echo "$n"
}

# play NAME KEYS [OPTIONS]: a fresh run directory, its transcript without
# the overlay lines, its state and the number of overlay lines.
play() {
    local name=$1 keys=$2
    shift 2
    rm -rf "$TMP/dir"
    cp -r "$GAME_FILES" "$TMP/dir"
    "$RUNNER" --dir "$TMP/dir" --keys "$keys" --transcript "$TMP/$name.full" --state "$TMP/$name.state" "$@" \
        >/dev/null 2>"$TMP/err"
    echo $? >"$TMP/$name.rc"
    grep -v $'^overlay\t' "$TMP/$name.full" >"$TMP/$name.transcript"
    grep -c $'^overlay\t' "$TMP/$name.full" >"$TMP/$name.overlays"
}

same() {
    local a=$1 b=$2
    cmp -s "$TMP/$a.rc" "$TMP/$b.rc" || fail "$b ended with $(cat "$TMP/$b.rc"), $a with $(cat "$TMP/$a.rc")"
    cmp -s "$TMP/$a.transcript" "$TMP/$b.transcript" ||
        { fail "$b: another game than $a"; diff "$TMP/$a.transcript" "$TMP/$b.transcript" | head -8; }
    cmp -s "$TMP/$a.state" "$TMP/$b.state" || fail "$b: another end state than $a"
}

# Two humans and a computer: menus, messages, lists, entry boxes, the deal
# screen, the options menu, a save. Speed k: F3 k times at the main menu.
tokens "$GOLDEN/human.keys" >"$TMP/human.tokens"
play human "$TMP/human.tokens" --dice 34,45,46,24,12,23 --cards 27
for k in 0 1 2; do
    { head -1 "$TMP/human.tokens"; for ((j = 0; j < k; j++)); do echo F3; done; tail -n +2 "$TMP/human.tokens"; } \
        >"$TMP/speed$k.tokens"
    play "speed$k" "$TMP/speed$k.tokens" --dice 34,45,46,24,12,23 --cards 27
    same human "speed$k"
    want=$(with_overlays "$TMP/speed$k.tokens" $((k + 2)))
    play "speed$k+overlays" "$TMP/speed$k.tokens.with" --dice 34,45,46,24,12,23 --cards 27
    same human "speed$k+overlays"
    got=$(cat "$TMP/speed$k+overlays.overlays")
    [ "$got" -eq $((want + k)) ] || fail "speed $k: $got overlays closed, $((want + k)) opened"
done

# Computers alone: the overlays open at their pauses (a held-back key reaches
# those) and the game goes on as it would.
tokens "$GOLDEN/computers2.keys" >"$TMP/c2.tokens"
play c2 "$TMP/c2.tokens" --seed 1 --max-turns 30
# (The pace's box closes by itself: a key after it would wait for a blocking wait.)
for ((j = 0; j < 40; j++)); do
    f=$((2 + j % 4))
    echo "sleep:700 F$f"
    [ $f -eq 3 ] || echo ESC
done >"$TMP/c2.extra"
cat "$TMP/c2.tokens" "$TMP/c2.extra" >"$TMP/c2+overlays.tokens"
play c2+overlays "$TMP/c2+overlays.tokens" --seed 1 --max-turns 30
same c2 c2+overlays
[ "$(cat "$TMP/c2+overlays.overlays")" -ge 30 ] || fail "only $(cat "$TMP/c2+overlays.overlays") overlays at the computers' pauses"

finish "overlays leave no trace"

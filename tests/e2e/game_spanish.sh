#!/bin/bash
# The golden games played again in Spanish: the same games (every event, the
# end state in the saved game's format, so a save is the same file in either
# language), every text on the screen in Spanish, and none longer than its
# box (the screen says so with an `overflow` line).
set -u
. "$(dirname "$0")/lib/common.sh" "$@"
GOLDEN=$E2E/../golden

fresh() {
    rm -rf "$TMP/$1"
    cp -r "$GAME_FILES" "$TMP/$1"
    echo "$TMP/$1"
}

# play NAME DIR KEYS [OPTIONS...]: the golden game NAME in Spanish.
play() {
    local name=$1 dir=$2 keys=$3
    shift 3
    "$RUNNER" --dir "$dir" --keys "$GOLDEN/$keys" --lang es --transcript "$TMP/$name.es" \
        --state "$TMP/$name.state" "$@" >/dev/null 2>"$TMP/err"
    local rc=$? want=0
    for arg in "$@"; do [ "$arg" = --max-turns ] && want=91; done
    [ "$rc" -eq "$want" ] || fail "$name: exit $rc, not $want ($(cat "$TMP/err"))"
    cmp -s <(grep $'^event\t' "$GOLDEN/$name.transcript") <(grep $'^event\t' "$TMP/$name.es") ||
        fail "$name: the game went otherwise in Spanish"
    cmp -s "$GOLDEN/$name.state" "$TMP/$name.state" || fail "$name: the end state differs in Spanish"
    grep $'^overflow\t' "$TMP/$name.es" | sort -u | while IFS= read -r line; do fail "$name: $line"; done
}

play computers2 "$(fresh c2)" computers2.keys --seed 1
play computers4 "$(fresh c4)" computers4.keys --seed 3
play computers6 "$(fresh c6)" computers6.keys --seed 6
dir=$(fresh human)
play human "$dir" human.keys --dice 34,45,46,24,12,23 --cards 27
play human_loaded "$dir" human_loaded.keys --seed 2 --max-turns 8

# F2 to F5 over a game in Spanish: every page of the rules, the pace, the
# table and what happened, none of them past its box.
printf '%s\n' 'ENTER ENTER ENTER ENTER "ann" ENTER DOWN ENTER ESC ENTER' \
    'F2 PGDN PGDN PGDN PGDN PGDN PGDN ESC F3 F3 F3 F4 ESC F5 ESC' >"$TMP/overlays.keys"
"$RUNNER" --dir "$(fresh overlays)" --keys "$TMP/overlays.keys" --lang es --transcript "$TMP/overlays.es" \
    --dice 34 >/dev/null 2>&1
[ "$(grep -c $'^overlay\t' "$TMP/overlays.es")" = 6 ] || fail "the overlays were not all shown: $(grep $'^overlay' "$TMP/overlays.es")"
grep $'^overflow\t' "$TMP/overlays.es" | sort -u | while IFS= read -r line; do fail "overlays: $line"; done

# The screens said it in Spanish, accents and all (the transcript is UTF-8).
for words in $'menu\t@0\tValmorada Dealvanegame\tNueva partida' $'\tTirar los dados' 'SORPRESA' \
    'CAZA DEL TESORO' $'message\t@1\t¡¡TENEMOS GANADOR!!' 'NEGOCIA' 'Efectivo: $' 'LAS CASILLAS' 'Muy rápido'; do
    cat "$TMP"/*.es | grep -qF "$words" || fail "no \"$words\" in the Spanish games"
done
# Nothing English is left on the screens they went through: each English
# text the code looks up, when shown whole as a field, is a missing translation.
cat "$TMP"/*.es | grep -vE $'^(event|console|turn|exit|keys-exhausted|turn-limit)\t?' |
    grep -qE $'\t(Roll the dice|Press <ENTER> to continue. |Make a deal)' && fail "English left on a Spanish screen"

finish "the golden games in Spanish"

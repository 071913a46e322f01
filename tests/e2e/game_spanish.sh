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

# [OUT=FILE] play NAME DIR KEYS [OPTIONS...]: the golden game NAME in
# Spanish, its transcript FILE.es (NAME.es without OUT).
play() {
    local name=$1 dir=$2 keys=$3
    shift 3
    local out=$TMP/${OUT:-$name}
    "$RUNNER" --dir "$dir" --keys "$GOLDEN/$keys" --lang es --transcript "$out.es" \
        --state "$out.state" "$@" >/dev/null 2>"$TMP/err"
    local rc=$? want=0
    for arg in "$@"; do [ "$arg" = --max-turns ] && want=91; done
    [ "$rc" -eq "$want" ] || fail "$name: exit $rc, not $want ($(cat "$TMP/err"))"
    cmp -s <(grep $'^event\t' "$GOLDEN/$name.transcript") <(grep $'^event\t' "$out.es") ||
        fail "$name: the game went otherwise in Spanish"
    cmp -s "$GOLDEN/$name.state" "$out.state" || fail "$name: the end state differs in Spanish"
    while IFS= read -r line; do fail "$name: $line"; done < <(grep -a $'^overflow\t' "$out.es" | sort -u)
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
while IFS= read -r line; do fail "overlays: $line"; done < <(grep -a $'^overflow\t' "$TMP/overlays.es" | sort -u)

# The modern view and the game in words: two golden games again with their
# notices, the dialogs' words and what is said; the set-up's options and the
# computers' levels; a Strong computer's offer with the table (F4) and the
# words of F6 to F8 over it; the menu after the win. None past its box.
OUT=computers4_modern play computers4 "$(fresh c4m)" computers4.keys --seed 3 --view modern --words
OUT=human_modern play human "$(fresh hm)" human.keys --dice 34,45,46,24,12,23 --cards 27 --view modern --words
modern() {
    local name=$1 dir=$2
    shift 2
    "$RUNNER" --dir "$dir" --lang es --view modern --words --transcript "$TMP/$name.es" "$@" >/dev/null 2>&1
    while IFS= read -r line; do fail "$name: $line"; done < <(grep -a $'^overflow\t' "$TMP/$name.es" | sort -u)
}
echo 'ENTER ENTER F1 ENTER DOWN ENTER ESC DOWN ENTER DOWN DOWN ENTER DOWN ENTER ENTER ESC ENTER' >"$TMP/levels.keys"
modern levels "$(fresh levels)" --keys "$TMP/levels.keys" --max-turns 2
. "$E2E/lib/offer_game.sh"
dir=$(fresh offer)
offer_game "$dir/GAME.PLY"
echo 'ENTER DOWN ENTER F4 ESC F8 F8 F7 F6 DOWN ENTER' >"$TMP/offer.keys"
modern offer "$dir" --keys "$TMP/offer.keys" --dice 12 --max-turns 1
{ cat "$E2E/scripts/one_human_one_computer.keys"; echo "F1 ENTER ENTER ENTER DOWN ENTER"; } >"$TMP/end.keys"
modern end "$(fresh end)" --keys "$TMP/end.keys" --seed 1
for words in $'menu\t@0\tOPCIONES DE PARTIDA\tNiveles: elegir para cada uno' $'NIVEL DEL JUGADOR 1\tCLÁSICO' \
    $'message\t@0\tPor sorteo, empieza:' $'offer\t@1\tDas:     ' $'menu\t@1\tOFERTA DE MARVIN\tAceptar el trato\tRechazar' \
    'Tri  J' 'GRUPO VERDE, en venta por $2000' '. Tiene 1: ' $'\tVolver (Esc) = ESC' \
    $'notice\t' $'menu\t@0\tGANADOR: ENIAC\tNueva partida\tSalir' $'say\tNIVEL DEL JUGADOR 1. CLÁSICO'; do
    cat "$TMP"/*.es | grep -qF "$words" || fail "no \"$words\" in the Spanish games"
done
# Who plays each seat, by the letter of its level's Spanish word.
grep -qE $'^overlay\t.*MARVIN +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ +D' "$TMP/offer.es" ||
    fail "the table does not give MARVIN's level as D: $(grep $'^overlay' "$TMP/offer.es")"
# Nothing of the new dialogs' English words is left in what is shown or said.
while IFS= read -r line; do fail "English in Spanish words: $line"; done < <(
    cat "$TMP"/*.es | grep -aE $'^(panel|say|notice|menu|offer|message|overlay)\t' |
        grep -aE 'Continue \(Enter\)|Leave \(Esc\)|OFFERS A DEAL|WINS THE GAME| GROUP|owned by|throws again|is now played|Type a name|SET-UP OPTIONS|You give' |
        head -3)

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

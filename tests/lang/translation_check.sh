#!/bin/bash
# The check of the translations finds what it is there to find: given a copy
# of the Spanish file with one text taken out, one entry no text has, and one
# translation that drops a value, it fails and names each; the file as
# shipped passes.
#   translation_check.sh SOURCE_DIR
set -u
SRC=$(cd "${1:?source directory}" && pwd)
CHECK="python3 $SRC/tests/lang/check_translation.py $SRC/src $SRC/web"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

planted=$WORK/es.txt
python3 - "$SRC/data/lang/es.txt" "$planted" <<'PY'
import sys
text = open(sys.argv[1], encoding='utf-8').read()
text = text.replace('msgid "Roll the dice "\nmsgstr "Tirar los dados"\n', '')
text = text.replace('msgstr "Pagaste $%1 al banco."', 'msgstr "Pagaste al banco."')
text += '\nmsgid "A text the game no longer has"\nmsgstr "Un texto que ya no está"\n'
open(sys.argv[2], 'w', encoding='utf-8').write(text)
PY
out=$($CHECK "$planted") && fail "a damaged file passed"
for want in 'missing: "Roll the dice "' 'stale: "A text the game no longer has"' \
            'values differ: "You paid  $%1 to the bank."'; do
    grep -qF "$want" <<<"$out" || fail "not said: $want"$'\n'"$out"
done
[ "$(grep -c ': \(missing\|stale\|values differ\)' <<<"$out")" = 3 ] || fail "more than the planted faults:"$'\n'"$out"
# A text a new dialog shows without the lookup (on the screen or among its
# choices in words), and one it looks up that the file does not have yet, in
# the game and in a script of the page's, as a branch merged later would
# bring them.
mkdir -p "$WORK/src/game" "$WORK/src/platform/web"
cat >"$WORK/src/game/offer.cpp" <<'CPP'
void Offer() {
    ShowMessageLines("", "A brand new offer", "");
    menuItems[1] = Tr("Take it");
    OutTextXY(0, 0, TextWidth("T") > 8 ? "X" : "");  // no words
    view.choices.push_back({"Think it over (Esc)", {}});
}
CPP
echo "label.textContent = tr('Offer in words');" >"$WORK/src/platform/web/offer.js"
out=$(python3 "$SRC/tests/lang/check_translation.py" "$WORK/src" "$SRC/web" "$SRC/data/lang/es.txt") &&
    fail "a new text passed"
for want in 'not looked up: "A brand new offer" (game/offer.cpp:2)' 'missing: "Take it" (game/offer.cpp:3)' \
            'not looked up: "Think it over (Esc)" (game/offer.cpp:5)' \
            'missing: "Offer in words" (web/platform/web/offer.js:1)'; do
    grep -qF "$want" <<<"$out" || fail "not said: $want"$'\n'"$out"
done
grep -q 'not looked up: "X"' <<<"$out" && fail "a mark taken for words"

$CHECK "$SRC/data/lang/es.txt" || fail "the Spanish translation"
echo "translations: as kept"

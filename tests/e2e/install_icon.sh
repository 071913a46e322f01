#!/bin/bash
# The icon maker: the built icons are PNGs of their sizes, the same picture
# every time; damaged sprite files and bad arguments are errors that leave no
# picture behind.
set -u
. "$(dirname "$0")/lib/common.sh" "$@"
MKICON=$BUILD/tools/mkicon/mkicon
[ -x "$MKICON" ] || { echo "FAIL: no $MKICON"; exit 1; }

[ "$(png_size "$BUILD/dist/valmorada.png")" = 48x48 ] || fail "the built icon is not 48 x 48"
[ "$(png_size "$BUILD/dist/valmorada-96.png")" = 96x96 ] || fail "the built 96 icon is not 96 x 96"
[ "$(png_size "$BUILD/dist/valmorada-192.png")" = 192x192 ] || fail "the built 192 icon is not 192 x 192"
"$MKICON" "$GAME_FILES" "$TMP/again.png" || fail "mkicon failed on the game's pictures"
cmp -s "$TMP/again.png" "$BUILD/dist/valmorada.png" || fail "mkicon drew a different icon from the same pictures"

# A good pair of sprite files to damage, in a directory with a blank.
GOOD="$TMP/go od"
mkdir "$GOOD"
cp "$GAME_FILES/icons.pix" "$GAME_FILES/iconmask.pix" "$GOOD/"
record=535
# damage NAME FILE HOW: a copy of GOOD with FILE damaged
damage() {
    local dir="$TMP/$1"
    mkdir "$dir"
    cp "$GOOD"/* "$dir/"
    case $3 in
        missing) rm "$dir/$2" ;;
        short) head -c $((15 * record + 100)) "$GOOD/$2" >"$dir/$2" ;;   # the token's record cut
        empty) : >"$dir/$2" ;;
        endless) rm "$dir/$2" && ln -s /dev/zero "$dir/$2" ;;
        huge-header)   # the token claims 4096 x 4096 pixels
            printf '\377\017\377\017' | dd of="$dir/$2" bs=1 seek=$((15 * record)) conv=notrunc status=none ;;
        other-size)    # a die one pixel narrower than its mask
            printf '\032\000' | dd of="$dir/$2" bs=1 seek=$((5 * record)) conv=notrunc status=none ;;
        blank-mask)    # the token covers nothing
            head -c $((15 * record + 4)) "$GOOD/$2" >"$dir/$2"
            head -c $((record - 4)) /dev/zero | tr '\0' '\377' >>"$dir/$2"
            tail -c +$((16 * record + 1)) "$GOOD/$2" >>"$dir/$2" ;;
    esac
}
while read -r name file how; do
    damage "$name" "$file" "$how"
    timeout 20 "$MKICON" "$TMP/$name" "$TMP/$name.png" 2>"$TMP/$name.err"
    rc=$?
    [ "$rc" = 1 ] || fail "$name: mkicon ended with $rc, not 1"
    [ -s "$TMP/$name.err" ] || fail "$name: no message"
    [ -e "$TMP/$name.png" ] && fail "$name: a picture was written"
    ls "$TMP" | grep -q "^$name\.png\." && fail "$name: a part-written picture was left"
done <<'EOF'
no-icons     icons.pix     missing
no-mask      iconmask.pix  missing
short        icons.pix     short
empty-mask   iconmask.pix  empty
endless      icons.pix     endless
huge-header  icons.pix     huge-header
other-size   icons.pix     other-size
blank-mask   iconmask.pix  blank-mask
EOF

# Bad arguments: the usage, exit 2, nothing written.
while read -r args; do
    eval "set -- $args"
    (cd "$TMP" && "$MKICON" "$@" 2>"$TMP/usage.err")
    rc=$?
    [ "$rc" = 2 ] || fail "mkicon $args ended with $rc, not 2"
    grep -q usage "$TMP/usage.err" || fail "mkicon $args printed no usage"
done <<'EOF'
"$GOOD"
"$GOOD" out.png extra.png
"$GOOD" out.png --scale
"$GOOD" out.png --scale 0
"$GOOD" out.png --scale 17
"$GOOD" out.png --scale 2x
"$GOOD" out.png --scale -1
EOF
[ -e "$TMP/out.png" ] && fail "a bad call wrote a picture"

# The output cannot be written: an error, not a crash.
"$MKICON" "$GOOD" "$TMP/no such dir/icon.png" 2>"$TMP/unwritable.err"
[ $? = 1 ] || fail "an unwritable output did not end with 1"

# Any whole factor up to the largest.
"$MKICON" "$GOOD" "$TMP/big.png" --scale 3 || fail "mkicon --scale 3 failed"
[ "$(png_size "$TMP/big.png")" = 144x144 ] || fail "--scale 3 gave $(png_size "$TMP/big.png")"
finish "icon maker"

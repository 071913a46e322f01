#!/bin/bash
# The installed game, as a player starts it: `cmake --install` into a prefix
# other than the configured one, then the launcher on a virtual X server. It
# plays in the player's own directory ($XDG_DATA_HOME/valmorada, else
# ~/.local/share/valmorada), fills it with the data files, refreshes them when
# the installed ones change unless the player changed them, keeps the saved
# game and screenshots, and writes nothing anywhere else. Every path holds a
# blank.
set -u
. "$(dirname "$0")/lib/common.sh" "$@"
. "$E2E/lib/xvfb.sh"
skip_without_window
need cmake Xvfb xdotool

GPID=
at_exit '[ -n "$GPID" ] && kill "$GPID" 2>/dev/null'
at_exit '[ -n "$XPID" ] && kill "$XPID" 2>/dev/null'
LOG=$TMP/logs
mkdir "$LOG"
INSTALLED=
STOP_AT_FAILURE=1
show_logs() {
    local f
    for f in "$LOG"/*; do
        [ -n "$INSTALLED" ] && [ "$f" = "$LOG/install.txt" ] && continue
        [ -s "$f" ] && { echo "--- $(basename "$f")"; tail -n 40 "$f"; }
    done
}

PREFIX="$TMP/pre fix"
HOMEDIR="$TMP/home dir"
WORK="$TMP/some where"   # the current directory of every start: stays empty
USERDIR="$HOMEDIR/.local/share/valmorada"
mkdir "$HOMEDIR" "$WORK"

# --- The installation -------------------------------------------------------
cmake --install "$BUILD" --prefix "$PREFIX" >"$LOG/install.txt" 2>&1 || fail "cmake --install failed"
INSTALLED=yes
SHARE=$PREFIX/share/valmorada
for f in bin/valmorada bin/valmorada-headless libexec/valmorada/valmorada; do
    [ -x "$PREFIX/$f" ] || fail "$f is not installed as a program"
done
for f in share/applications/valmorada.desktop share/man/man6/valmorada.6 share/man/man6/valmorada-headless.6; do
    [ -f "$PREFIX/$f" ] || fail "$f is not installed"
done
# Every file, those of the translations in lang/ too.
files() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }
want=$(files "$GAME_FILES")
[ "$(files "$SHARE")" = "$want" ] || fail "the installed data is not the run directory: $(files "$SHARE" | tr '\n' ' ')"
for f in $want; do cmp -s "$GAME_FILES/$f" "$SHARE/$f" || fail "installed $f differs from the built one"; done

# The icons: PNGs of their directory's size.
for size in 48 96 192; do
    icon=$PREFIX/share/icons/hicolor/${size}x$size/apps/valmorada.png
    [ -f "$icon" ] || fail "no ${size}x$size icon"
    [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "the $size icon is not a PNG"
    [ "$(png_size "$icon")" = "${size}x$size" ] || fail "the $size icon is $(png_size "$icon")"
done

# The desktop entry starts this launcher, named by its full path in quotes
# (the path holds a blank), and hides itself when it is gone.
entry=$PREFIX/share/applications/valmorada.desktop
grep -qxF "Exec=\"$PREFIX/bin/valmorada\"" "$entry" || fail "the desktop entry does not start $PREFIX/bin/valmorada"
grep -qxF "TryExec=$PREFIX/bin/valmorada" "$entry" || fail "the desktop entry has no TryExec of the launcher"
grep -qx "Icon=valmorada" "$entry" || fail "the desktop entry names no icon"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" >"$LOG/desktop.txt" 2>&1 || fail "the desktop entry is not valid"
fi
if command -v man >/dev/null; then
    for page in valmorada valmorada-headless; do
        MANWIDTH=80 man --warnings -l "$PREFIX/share/man/man6/$page.6" >/dev/null 2>"$LOG/man.txt" ||
            fail "man cannot show $page.6"
        [ -s "$LOG/man.txt" ] && fail "man warns about $page.6"
    done
fi

# The main menu as the installed runner draws it, from a copy of the data.
cp -r "$SHARE" "$TMP/head"
echo ENTER >"$TMP/menu.keys"
"$PREFIX/bin/valmorada-headless" --dir "$TMP/head" --view modern --keys "$TMP/menu.keys" --screenshot "$TMP/menu.png" >/dev/null
[ $? = 90 ] || fail "the installed runner did not reach the main menu"

# What may change from here on: the player's directory and the directories
# that hold it. Files are compared by content, directories by name.
snapshot() {   # snapshot DIR...
    find "$@" -mindepth 1 \( -path "$USERDIR" -o -path "$TMP/xdg data/valmorada" \) -prune -o -printf '%y %p\n' |
        grep -v -x -F -e "d $HOMEDIR/.local" -e "d $HOMEDIR/.local/share" -e "d $TMP/xdg data" | sort
    find "$@" \( -path "$USERDIR" -o -path "$TMP/xdg data/valmorada" \) -prune -o -type f -print0 | sort -z |
        xargs -0 -r md5sum
}
snapshot "$PREFIX" "$HOMEDIR" "$WORK" >"$TMP/before.txt"
# The installed files are not the player's to change.
chmod -R a-w "$PREFIX"

# --- Starting the game --------------------------------------------------------
start_xvfb 1280x1024 || fail "Xvfb did not start"
unset XDG_DATA_HOME
# A sanitizer build: the desktop bus and GL libraries under the window keep
# buffers to the end; the game's own leaks are the unit tests' business.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

start() {   # start LAUNCHER [VAR=VALUE...]: the game, from WORK, until its window shows
    local launcher=$1
    shift
    (cd "$WORK" && exec env "$@" "$launcher" >"$LOG/game.out" 2>"$LOG/game.err") &
    GPID=$!
    focus_window "$GPID" && return 0
    if ! kill -0 "$GPID" 2>/dev/null; then
        wait "$GPID"
        local rc=$?
        GPID=
        fail "$launcher ended with $rc before its window showed"
    fi
    fail "no window titled Valmorada appeared and stayed"
}
stop() {   # TERM ends the game as closing its window does, with 0
    kill -TERM "$GPID"
    local rc
    wait "$GPID"
    rc=$?
    GPID=
    [ "$rc" = 0 ] || fail "the game ended with $rc after TERM, not 0"
    for _ in $(seq 50); do xdotool search --name '^Valmorada$' >/dev/null 2>&1 || return 0; sleep 0.1; done
    fail "the window stayed after the game ended"
}
same_data() {   # same_data DIR: DIR holds the installed data files
    for f in $want; do cmp -s "$SHARE/$f" "$1/$f" || fail "$1/$f is not the installed $f"; done
}

# First start: HOME only. Enter is kept through the intro's pause; F12 until
# the screenshot is the main menu.
start "$PREFIX/bin/valmorada" HOME="$HOMEDIR"
xdotool key Return
shot=
for _ in $(seq 60); do
    kill -0 "$GPID" 2>/dev/null || fail "the game ended before the main menu"
    xdotool key F12
    sleep 0.5
    shot=$(ls "$USERDIR"/valmorada-*.png 2>/dev/null | tail -n1)
    [ -n "$shot" ] && cmp -s "$shot" "$TMP/menu.png" && break
    shot=
done
[ -n "$shot" ] || fail "no F12 screenshot of the main menu in $USERDIR"
echo "ok: the main menu, screenshot $(basename "$shot") in the player's directory"
stop
same_data "$USERDIR"
(cd "$USERDIR" && md5sum --quiet -c installed-files.md5 >"$LOG/record.txt" 2>&1) ||
    fail "the record of the installed files does not match them"
[ "$(wc -l <"$USERDIR/installed-files.md5")" = "$(echo "$want" | wc -l)" ] || fail "the record misses files"
[ "$(stat -c %a "$USERDIR")" = 700 ] || fail "the new game directory is not private"
snapshot "$PREFIX" "$HOMEDIR" "$WORK" >"$TMP/after.txt"
diff "$TMP/before.txt" "$TMP/after.txt" >"$LOG/written-outside.txt" ||
    fail "files were written outside the player's directory"
echo "ok: data files in $USERDIR, nothing written anywhere else"

# Second start, after a new installation: a data file it changed and one
# that is missing are set right; the rules the player corrected stay his,
# although the installation changed them too; the saved game, the settings
# and the screenshots stay, even beside a stray GAME.PLY and VALMORADA.CFG
# among the installed files.
chmod -R u+w "$PREFIX"
echo "A new line of the introduction" >>"$SHARE/vm_intro.txt"
echo "A new line of the rules" >>"$SHARE/help.txt"
echo "not a saved game" >"$SHARE/GAME.PLY"
echo "fullscreen = yes" >"$SHARE/VALMORADA.CFG"
chmod -R a-w "$PREFIX"
printf 'a saved game\r\n' >"$USERDIR/GAME.PLY"
echo "computer speed = 3" >"$USERDIR/VALMORADA.CFG"
printf '%%\nMY OWN NOTES\n' >>"$USERDIR/help.txt"
cp -p "$USERDIR/help.txt" "$TMP/help.txt"
rm "$USERDIR/cards.pix"
cp -p "$USERDIR/GAME.PLY" "$TMP/GAME.PLY"
ls "$USERDIR"/valmorada-*.png >"$TMP/shots.txt"
start "$PREFIX/bin/valmorada" HOME="$HOMEDIR"
stop
cmp -s "$USERDIR/help.txt" "$TMP/help.txt" || fail "the rules the player corrected were replaced"
want_but_help=$(echo "$want" | grep -vx help.txt)
for f in $want_but_help; do cmp -s "$SHARE/$f" "$USERDIR/$f" || fail "$USERDIR/$f is not the installed $f"; done
cmp -s "$USERDIR/GAME.PLY" "$TMP/GAME.PLY" || fail "the saved game was changed"
[ "$(cat "$USERDIR/VALMORADA.CFG")" = "computer speed = 3" ] || fail "the player's settings were changed"
[ "$(ls "$USERDIR"/valmorada-*.png)" = "$(cat "$TMP/shots.txt")" ] || fail "the screenshots were changed"
cmp -s "$shot" "$TMP/menu.png" || fail "a screenshot was changed"
[ -z "$(ls -A "$WORK")" ] || fail "the game wrote into the current directory"
ls -A "$USERDIR" | grep -q '^\.' && fail "a copy was left half done in $USERDIR"
echo "ok: a second start refreshed the data and kept the corrected help.txt, GAME.PLY, VALMORADA.CFG and the screenshots"

# A game directory from before the record: a file that differs from the
# installed one may be the player's, and stays; the record is made anew.
rm "$USERDIR/installed-files.md5"
start "$PREFIX/bin/valmorada" HOME="$HOMEDIR"
stop
cmp -s "$USERDIR/help.txt" "$TMP/help.txt" || fail "without a record, the player's help.txt was replaced"
grep -q ' help.txt$' "$USERDIR/installed-files.md5" && fail "the player's help.txt was recorded as installed"
[ "$(wc -l <"$USERDIR/installed-files.md5")" = "$(echo "$want_but_help" | wc -l)" ] ||
    fail "the record was not made anew: $(cat "$USERDIR/installed-files.md5")"
# Removed, it comes back as installed.
rm "$USERDIR/help.txt"
start "$PREFIX/bin/valmorada" HOME="$HOMEDIR"
stop
same_data "$USERDIR"
echo "ok: without a record the player's file stays; removed, the installed one comes back"

# XDG_DATA_HOME decides, the launcher reached through a link to an
# installation moved elsewhere.
XDG="$TMP/xdg data"
MOVED="$TMP/moved prefix"
chmod -R u+w "$PREFIX"
mv "$PREFIX" "$MOVED"
SHARE=$MOVED/share/valmorada
mkdir "$TMP/links"
ln -s "$MOVED/bin/valmorada" "$TMP/links/valmorada"
snapshot "$HOMEDIR" "$WORK" >"$TMP/before.txt"
start "$TMP/links/valmorada" HOME="$HOMEDIR" XDG_DATA_HOME="$XDG"
stop
same_data "$XDG/valmorada"
snapshot "$HOMEDIR" "$WORK" >"$TMP/after.txt"
diff "$TMP/before.txt" "$TMP/after.txt" >"$LOG/written-outside.txt" ||
    fail "with XDG_DATA_HOME set, files were written in the home directory"
echo "ok: XDG_DATA_HOME, through a link, installation moved"

# A relative XDG_DATA_HOME is ignored; without HOME the account's home is
# taken; with neither, the launcher stops with a message and writes nothing.
mkdir "$TMP/bin"
printf '#!/bin/sh\n[ -n "${PW_HOME:-}" ] || exit 2\nprintf "player:x:0:0::%%s:/bin/sh\\n" "$PW_HOME"\n' >"$TMP/bin/getent"
chmod +x "$TMP/bin/getent"
start "$MOVED/bin/valmorada" -u HOME XDG_DATA_HOME=relative/dir PW_HOME="$TMP/account home" PATH="$TMP/bin:$PATH"
stop
same_data "$TMP/account home/.local/share/valmorada"
[ -z "$(ls -A "$WORK")" ] || fail "the game wrote into the current directory"
(cd "$WORK" && env -u HOME -u XDG_DATA_HOME PATH="$TMP/bin:$PATH" "$MOVED/bin/valmorada" >"$LOG/nohome.out" 2>"$LOG/nohome.err")
rc=$?
[ "$rc" = 1 ] || fail "with no home at all the launcher ended with $rc, not 1"
grep -q "no home directory" "$LOG/nohome.err" || fail "with no home at all the launcher said nothing useful"
[ -z "$(ls -A "$WORK")" ] || fail "without a home the launcher wrote into the current directory"
echo "ok: no HOME, a relative XDG_DATA_HOME, no home at all"

# The launcher hands its arguments to the game.
(cd "$WORK" && HOME="$HOMEDIR" "$MOVED/bin/valmorada" --help >"$LOG/help.out" 2>"$LOG/help.err")
rc=$?
[ "$rc" = 0 ] && grep -q '^usage: valmorada' "$LOG/help.out" || fail "--help through the launcher ended with $rc"
(cd "$WORK" && HOME="$HOMEDIR" "$MOVED/bin/valmorada" --no-such-option >/dev/null 2>"$LOG/help.err")
rc=$?
[ "$rc" = 64 ] || fail "an unknown argument through the launcher ended with $rc, not 64"
# Asking for the version needs no home and makes no game directory.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
out=$(cd "$WORK" && env -u HOME -u XDG_DATA_HOME PATH="$TMP/bin:$PATH" "$MOVED/bin/valmorada" --version 2>&1)
[ "$out" = "valmorada $version" ] || fail "--version through the launcher printed '$out'"
# A recording named from where the player is goes there, not into the game
# directory.
(cd "$WORK" && exec env HOME="$HOMEDIR" "$MOVED/bin/valmorada" --record "my game.keys" \
    >"$LOG/record.out" 2>"$LOG/record.err") &
GPID=$!
focus_window "$GPID" || fail "with --record no window titled Valmorada appeared and stayed"
stop
head -n1 "$WORK/my game.keys" 2>/dev/null | grep -q '^# Valmorada' || fail "--record my game.keys wrote no recording in $WORK"
rm "$WORK/my game.keys"
echo "ok: the launcher passes its arguments on, a recording's name as the player meant it"

# Uninstalling as the README says leaves no file behind.
cmake --install "$BUILD" --prefix "$TMP/second prefix" >"$LOG/install.txt" 2>&1 || fail "the second install failed"
xargs -d '\n' rm -f <"$BUILD/install_manifest.txt"
left=$(find "$TMP/second prefix" ! -type d)
[ -z "$left" ] || fail "files left after uninstalling: $left"
echo "ok: the install manifest lists every installed file"
finish "installation"

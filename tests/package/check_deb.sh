#!/bin/bash
# The Debian package as a player meets it: lintian finds no error in it,
# `apt-get install` puts it in place, the game starts from its desktop entry's
# command on a virtual X server, reaches the main menu and writes only into the
# player's game directory, and `apt-get purge` takes every file of it away.
# It installs system-wide, so `make check-deb` runs it, never CTest.
#
# The game runs as the account nobody, as a player would run it (not as root):
# then every file it wrote anywhere on the machine is a file of nobody's.
set -u
BUILD=$(cd "${1:?usage: check_deb.sh BUILD_DIR}" && pwd) || exit 1
if [ "$(id -u)" != 0 ]; then
    sudo -n true 2>/dev/null || { echo "FAIL: installing the package needs root or password-less sudo"; exit 1; }
    exec sudo -n -- "$0" "$BUILD"
fi

. "$(dirname "$0")/../e2e/lib/window.sh" "$BUILD"
window_setup apt-get dpkg-deb lintian desktop-file-validate setpriv man
chmod 711 "$TMP"   # the player reaches its home inside, and reads nothing else here

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
DEB=$BUILD/valmorada_${version}_$(dpkg --print-architecture).deb
[ -n "$version" ] && [ -f "$DEB" ] || fail "no package $DEB; make deb builds it"
installed() {
    case $(dpkg-query -W -f='${db:Status-Status}' valmorada 2>/dev/null) in
        '' | not-installed) return 1 ;;
    esac
}
installed && fail "valmorada is on this machine already; apt-get purge valmorada first"
# apt-get as a script runs it, waiting while another one holds the package
# database.
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@"; }
INSTALLED=
purge() { apt_get purge valmorada >"$TMP/apt-purge.txt" 2>&1 && INSTALLED=; }
# After the game and the X server have been stopped.
at_exit '[ -z "$INSTALLED" ] || purge'
PLAYER_UID=$(id -u nobody)
PLAYER_GID=$(id -g nobody)
as_player() { setpriv --reuid="$PLAYER_UID" --regid="$PLAYER_GID" --clear-groups -- "$@"; }

# --- lintian -----------------------------------------------------------------
cp "$DEB" "$TMP/"
DEB=$TMP/${DEB##*/}
chmod 644 "$DEB"
mkdir "$TMP/lintian"
chown "$PLAYER_UID:$PLAYER_GID" "$TMP/lintian"
# From a folder the player may enter: the checkout may be private to its owner.
(cd "$TMP/lintian" && as_player env HOME="$TMP/lintian" lintian --display-info --pedantic "$DEB") >"$TMP/lintian.txt" 2>&1 ||
    fail "lintian reports errors or could not check the package:
$(cat "$TMP/lintian.txt")"
echo "lintian on ${DEB##*/}:"
sed 's/^/  /' "$TMP/lintian.txt"

# --- Installing --------------------------------------------------------------
# Each path of the package, and whether it was there before (such as /usr/games).
dpkg-deb --fsys-tarfile "$DEB" | tar -t | sed -e 's|^\./|/|' -e 's|/$||' | grep -v '^/*$' >"$TMP/paths.txt"
while IFS= read -r p; do [ -e "$p" ] && echo "$p"; done <"$TMP/paths.txt" >"$TMP/there-before.txt"
apt_get install "$DEB" >"$TMP/apt-install.txt" 2>&1 ||
    fail "apt-get install $DEB failed: $(tail -n 20 "$TMP/apt-install.txt")"
INSTALLED=yes
SHARE=/usr/share/games/valmorada
for f in /usr/games/valmorada /usr/games/valmorada-headless /usr/lib/games/valmorada/valmorada; do
    [ -x "$f" ] || fail "$f is not installed as a program"
done
# Every file, those of the translations in lang/ too.
files() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }
want=$(files "$BUILD/game-files")
[ "$(files "$SHARE")" = "$want" ] || fail "the installed data is not the run directory: $(files "$SHARE" | tr '\n' ' ')"
for f in $want; do cmp -s "$BUILD/game-files/$f" "$SHARE/$f" || fail "installed $f differs from the built one"; done
for page in valmorada valmorada-headless; do
    [ "$(man -w "$page")" = "/usr/share/man/man6/$page.6.gz" ] || fail "man does not find $page(6) in the package"
    MANWIDTH=80 man --warnings "$page" >/dev/null 2>"$TMP/man.txt" || fail "man cannot show $page(6)"
    [ -s "$TMP/man.txt" ] && fail "man warns about $page(6): $(cat "$TMP/man.txt")"
done
ENTRY=/usr/share/applications/valmorada.desktop
desktop-file-validate "$ENTRY" >"$TMP/desktop.txt" 2>&1 || fail "the desktop entry is not valid: $(cat "$TMP/desktop.txt")"
for size in 48 96 192; do
    [ -f "/usr/share/icons/hicolor/${size}x$size/apps/valmorada.png" ] || fail "no ${size}x$size icon"
done
# The entry's command: one program, named by its full path.
command=$(sed -n 's/^Exec=//p' "$ENTRY")
case $command in
    /*) ;;
    *) fail "the desktop entry's command is not a full path: $command" ;;
esac
[ -x "$command" ] || fail "the desktop entry's command $command is not an installed program"
for program in /usr/games/valmorada /usr/games/valmorada-headless; do
    # Without a home: asking for the version must make no game directory.
    [ "$(env -u HOME -u XDG_DATA_HOME "$program" --version 2>&1)" = "${program##*/} $version" ] ||
        fail "$program --version does not print $version"
done
echo "ok: installed; the desktop entry starts $command"

# --- The game, as the player starts it from the menu -------------------------
# The main menu as the installed runner draws it, from the installed data.
HEADLESS=/usr/games/valmorada-headless
rm -rf "$TMP/head"
cp -r "$SHARE" "$TMP/head"
shot menu ENTER

HOMEDIR=$TMP/home
GAMEDIR=$HOMEDIR/.local/share/valmorada
mkdir "$HOMEDIR"
chown "$PLAYER_UID:$PLAYER_GID" "$HOMEDIR"
chmod 700 "$HOMEDIR"
# The entry's command as a desktop session runs it: as the player, in the home
# directory, with little else in the environment.
cat >"$TMP/from-menu" <<'SCRIPT'
#!/bin/sh
cd "$HOME" && exec setpriv --reuid="$PLAYER_UID" --regid="$PLAYER_GID" --clear-groups -- \
    env -i HOME="$HOME" DISPLAY="$DISPLAY" PATH=/usr/local/bin:/usr/bin:/bin:/usr/games "$ENTRY_COMMAND"
SCRIPT
chmod 755 "$TMP/from-menu"
start_x 1280x1024
MARK=$TMP/mark
touch "$MARK"   # a file written from here on is newer than the mark
start_program "$TMP/from-menu" HOME="$HOMEDIR" PLAYER_UID="$PLAYER_UID" PLAYER_GID="$PLAYER_GID" ENTRY_COMMAND="$command"
# Enter is kept through the intro's pause.
xdotool key Return
await_shot menu 30 "$GAMEDIR"
stop_game

# What the game wrote: its game directory with the installed data in it, and
# nothing else anywhere, in the home directory or outside it.
for f in $want; do cmp -s "$SHARE/$f" "$GAMEDIR/$f" || fail "$GAMEDIR/$f is not the installed $f"; done
[ "$(stat -c %a "$GAMEDIR")" = 700 ] || fail "the new game directory is not private"
find "$HOMEDIR" -mindepth 1 -path "$GAMEDIR" -prune -o -printf '%y %P\n' | sort >"$TMP/home.txt"
[ "$(cat "$TMP/home.txt")" = "$(printf 'd .local\nd .local/share')" ] ||
    fail "the game wrote into the home directory outside its game directory: $(cat "$TMP/home.txt")"
# Every file system a player can write to: the root one and those for
# temporary files, wherever they are mounted.
for top in / /tmp /var/tmp /dev/shm /run; do
    [ -d "$top" ] || continue
    find "$top" -xdev \( -path /proc -o -path /sys -o -path "$GAMEDIR" \) -prune -o \
        \( -user "$PLAYER_UID" -o -type f -perm -0002 \) -newer "$MARK" -print 2>/dev/null
done | sort -u | grep -v -x -F -e "$HOMEDIR" -e "$HOMEDIR/.local" -e "$HOMEDIR/.local/share" >"$TMP/outside.txt"
[ -s "$TMP/outside.txt" ] && fail "the game wrote outside its game directory: $(cat "$TMP/outside.txt")"
dpkg --verify valmorada >"$TMP/verify.txt" 2>&1 && [ ! -s "$TMP/verify.txt" ] ||
    fail "the installed files changed: $(cat "$TMP/verify.txt")"
shots=("$GAMEDIR"/valmorada-*.png)
echo "ok: the game wrote only into its game directory: the data files and ${#shots[@]} screenshots"

# --- Purging -----------------------------------------------------------------
purge || fail "apt-get purge valmorada failed: $(tail -n 20 "$TMP/apt-purge.txt")"
installed && fail "after the purge dpkg still knows valmorada"
while IFS= read -r p; do
    [ -e "$p" ] || [ -L "$p" ] || continue
    grep -qxF -- "$p" "$TMP/there-before.txt" || echo "$p"
done <"$TMP/paths.txt" >"$TMP/left.txt"
find /usr -name '*valmorada*' >>"$TMP/left.txt"
# The menu's and the icon theme's caches are made anew without it.
grep -rlF valmorada /usr/share/applications /usr/share/icons/hicolor >>"$TMP/left.txt" 2>/dev/null
[ -s "$TMP/left.txt" ] && fail "left under /usr after the purge: $(sort -u "$TMP/left.txt" | tr '\n' ' ')"
echo "ok: purged, nothing of it left under /usr"

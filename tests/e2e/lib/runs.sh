# Runs of the headless runner, each in a fresh run directory of its own under
# TMP, and what they leave: NAME.keys, NAME.log (the transcript), NAME.state,
# NAME.err. Needs common.sh.
# shellcheck shell=bash

# prepare NAME KEYS: the run directory TMP/NAME and the key script.
prepare() {
    copy_game "$TMP/$1"
    printf '%s\n' "$2" >"$TMP/$1.keys"
}

# play NAME [OPTIONS...]: plays it; sets rc.
play() {
    local name=$1
    shift
    "$RUNNER" --dir "$TMP/$name" --keys "$TMP/$name.keys" --transcript "$TMP/$name.log" \
        --state "$TMP/$name.state" "$@" >/dev/null 2>"$TMP/$name.err"
    rc=$?
}

# has NAME LINE / hasnt NAME TEXT / count NAME LINE: about the transcript.
has() { grep -Fxq -- "$2" "$TMP/$1.log" || fail "$1: no line '$2'"; }
hasnt() { ! grep -Fq -- "$2" "$TMP/$1.log" || fail "$1: unexpected '$2'"; }
count() { grep -Fxc -- "$2" "$TMP/$1.log"; }

# state NAME LINE: one line of the end state, its carriage return cut.
state() { sed -n "${2}p" "$TMP/$1.state" | tr -d '\r'; }

# The errors of the runs, for a failure.
show_logs() {
    local f
    for f in "$TMP"/*.err; do [ -s "$f" ] && { echo "--- $f"; cat "$f"; }; done
}

LOAD="ENTER DOWN ENTER"   # the introduction, then "Load the previous game"

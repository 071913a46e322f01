# A virtual X server on a free display, for the window's tests and the
# benchmarks. start_xvfb WxH starts it and sets DISPLAY and XPID (the caller
# stops it); it returns 1, with Xvfb's messages on standard output, when the
# server does not come up. Needs TMP, a folder of the caller's own.
# shellcheck shell=bash

XPID=

start_xvfb() {
    local dfd
    rm -f "$TMP/display"
    exec {dfd}>"$TMP/display"
    Xvfb -displayfd "$dfd" -screen 0 "${1}x24" -nolisten tcp >"$TMP/xvfb.log" 2>&1 &
    XPID=$!
    exec {dfd}>&-
    for _ in $(seq 100); do [ -s "$TMP/display" ] && break; sleep 0.1; done
    if [ ! -s "$TMP/display" ]; then
        cat "$TMP/xvfb.log"
        return 1
    fi
    export DISPLAY=:$(head -n1 "$TMP/display")
    unset WAYLAND_DISPLAY
}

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
    # -noreset: by default the server starts afresh whenever its last client
    # leaves, and refuses whoever connects meanwhile; a check's xdotool
    # leaving as the game starts then cost the game its window.
    Xvfb -displayfd "$dfd" -screen 0 "${1}x24" -nolisten tcp -noreset >"$TMP/xvfb.log" 2>&1 &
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

# focus_window PID: waits until the program PID shows its window titled
# Valmorada and that window stays (the renderer may make the first one anew),
# then gives it the keyboard; sets WIN. Returns 1 when the program ends first
# or no such window settles within 20 s.
focus_window() {
    local pid=$1 last= steady=0
    WIN=
    for _ in $(seq 200); do
        kill -0 "$pid" 2>/dev/null || return 1
        WIN=$(xdotool search --onlyvisible --name '^Valmorada$' 2>/dev/null | tail -n1)
        if [ -n "$WIN" ] && [ "$WIN" = "$last" ]; then steady=$((steady + 1)); else steady=0; fi
        last=$WIN
        if [ "$steady" -ge 5 ] && timeout 5 xdotool windowfocus --sync "$WIN" 2>/dev/null; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

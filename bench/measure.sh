#!/bin/bash
# Performance figures of the game as a player meets them, printed as a table:
#   simulation   computer-only games through the headless runner, all drawing
#                on, on one core: turns per second
#   start-up     a headless run from the start to the main menu: wall time
#   memory       peak resident memory of the headless runner (a whole game) and
#                of the window at the main menu (under Xvfb)
#   instructions what a simulated turn costs by callgrind's count (seed 39)
#   idle         CPU used by the window waiting at the main menu for 10 s
#   watching     CPU used by the window while three computers play, at each
#                pace, and what a frame costs it (valmorada_bench, under Xvfb)
# Figures, not tests: nothing here fails on a slow machine.
#   bench/measure.sh [BUILD]      (default: build)
set -u
BUILD=$(cd "${1:-build}" && pwd) || exit 2
HEADLESS=$BUILD/valmorada-headless
GAME=$BUILD/valmorada
[ -x "$HEADLESS" ] || { echo "no runner in $BUILD" >&2; exit 2; }
TMP=$(mktemp -d)
. "$(dirname "$0")/../tests/e2e/lib/xvfb.sh"
GPID=
cleanup() {
    [ -n "$GPID" ] && kill "$GPID" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$TMP"
}
trap cleanup EXIT
cp -r "$BUILD/game-files" "$TMP/game"
# One core, the last: the first one also serves the machine's interrupts and
# measures slower.
CPU=$(($(nproc) - 1))
CORE="taskset -c $CPU"
command -v taskset >/dev/null || CORE=

now() { date +%s.%N; }
rows=()
row() { rows+=("| $1 | $2 | \`$3\` |"); }

# Simulation: three computer players, seeds 1..GAMES, one after the other on
# one core (the loop is pinned, so every run is); the transcript is written as in
# any scripted run. The same runs stopped before their first turn give the
# cost of a run's start (process, data files, board, set-up), and what is left
# is the cost of the turns themselves.
GAMES=${GAMES:-40}
echo "ENTER ENTER DOWN ENTER DOWN ENTER DOWN ENTER ESC" >"$TMP/keys3"
games() {  # max-turns; prints the seconds taken
    local a b
    a=$(now)
    $CORE bash -c 'for seed in $(seq "$1"); do
        "$2" --dir "$3/game" --seed "$seed" --keys "$3/keys3" --max-turns "$4" --transcript "$3/log$seed" >/dev/null 2>&1
    done' games "$GAMES" "$HEADLESS" "$TMP" "$1"
    b=$(now)
    awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f", b - a }'
}
# This machine's speed varies from run to run: each figure is the median of
# REPEATS passes, the fastest pass beside it.
REPEATS=${REPEATS:-5}
wholes=() startss=()
for _ in $(seq "$REPEATS"); do
    wholes+=("$(games 2000)")
    turns=0
    for seed in $(seq "$GAMES"); do turns=$((turns + $(grep -c $'^turn\t' "$TMP/log$seed"))); rm -f "$TMP/log$seed"; done
    startss+=("$(games 0)")
    for seed in $(seq "$GAMES"); do rm -f "$TMP/log$seed"; done
done
pick() {  # median|best values...: prints the chosen one
    local how=$1
    shift
    printf '%s\n' "$@" | sort -g | awk -v how="$how" '{ v[NR] = $1 } END { print how == "best" ? v[1] : v[int((NR + 1) / 2)] }'
}
whole=$(pick median "${wholes[@]}") best=$(pick best "${wholes[@]}")
starts=$(pick median "${startss[@]}") startsBest=$(pick best "${startss[@]}")
row "simulation, 3 computer players, one core" \
    "$(awk -v t="$turns" -v s="$whole" -v b="$best" 'BEGIN { printf "%.0f turns/s (%d turns in %.2f s; fastest pass %.0f turns/s)", t / s, t, s, t / b }')" \
    "taskset -c $CPU valmorada-headless --seed S --keys 3computers.keys --max-turns 2000 --transcript F  (S = 1..$GAMES)"
row "  of which the turns themselves" \
    "$(awk -v t="$turns" -v s="$whole" -v f="$starts" -v b="$best" -v g="$startsBest" 'BEGIN { printf "%.0f turns/s, %.0f us a turn (fastest pass %.0f turns/s)", t / (s - f), 1e6 * (s - f) / t, t / (b - g) }')" \
    "the same runs minus the same runs with --max-turns 0"
row "  and the start of a run" \
    "$(awk -v n="$GAMES" -v f="$starts" -v g="$startsBest" 'BEGIN { printf "%.1f ms (fastest pass %.1f ms): process, data, board, set-up", 1000 * f / n, 1000 * g / n }')" \
    "the same runs with --max-turns 0"

# Start-up to the main menu: the runner stops there (exit 90) when the keys run out.
echo "ENTER" >"$TMP/keys_menu"
RUNS=${RUNS:-30}
start=$(now)
for _ in $(seq "$RUNS"); do "$HEADLESS" --dir "$TMP/game" --keys "$TMP/keys_menu" >/dev/null 2>&1; done
end=$(now)
row "start-up to the main menu, headless" \
    "$(awk -v n="$RUNS" -v a="$start" -v b="$end" 'BEGIN { printf "%.1f ms (mean of %d runs)", 1000 * (b - a) / n, n }')" \
    "valmorada-headless --keys menu.keys  (keys: ENTER)"

# Peak memory of the runner over a whole game.
/usr/bin/time -v "$HEADLESS" --dir "$TMP/game" --seed 1 --keys "$TMP/keys3" --max-turns 2000 \
    --transcript /dev/null >/dev/null 2>"$TMP/time_headless"
rss=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$TMP/time_headless")
row "peak memory, headless, a whole game" "${rss:-?} KiB" "/usr/bin/time -v valmorada-headless --seed 1 --keys 3computers.keys"

# Instructions a turn: seed 39's game (won in turn 330) less the same run
# stopped before its first turn, as counted by callgrind (the same on every
# machine of the same build).
if command -v valgrind >/dev/null; then
    instructions() {  # max-turns: prints the instructions of the run
        valgrind --tool=callgrind --callgrind-out-file=/dev/null "$HEADLESS" --dir "$TMP/game" --seed 39 \
            --keys "$TMP/keys3" --max-turns "$1" --transcript "$TMP/log39" 2>&1 | awk '/refs:/ { gsub(",", "", $NF); print $NF }'
    }
    whole=$(instructions 2000)
    turns=$(grep -c $'^turn\t' "$TMP/log39")
    start=$(instructions 0)
    row "instructions a simulated turn" \
        "$(awk -v w="$whole" -v s="$start" -v t="$turns" 'BEGIN { printf "%.0f (%d turns; the start of the run %.1f million)", (w - s) / t, t, s / 1e6 }')" \
        "valgrind --tool=callgrind valmorada-headless --seed 39 --keys 3computers.keys, less the same with --max-turns 0"
fi

# The window under a virtual X server: idle CPU at the main menu and peak
# memory; then the CPU it uses while three computers play at each pace
# (1280 x 960, the size it opens at there), and what a frame costs.
if [ -x "$GAME" ] && command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    start_xvfb 1600x1200 >/dev/null
    tck=$(getconf CLK_TCK)
    mkdir "$TMP/win" && cp -r "$TMP/game/." "$TMP/win/"
    (cd "$TMP/win" && exec /usr/bin/time -v -o "$TMP/time_window" "$GAME" >/dev/null 2>&1) &
    GPID=$!
    WIN=$(timeout 20 xdotool search --sync --name '^Valmorada$' | head -n1)
    # The game itself is the child of time.
    PID=$(ps -o pid= --ppid "$GPID" | tr -d ' ' | head -n1)
    if [ -n "$WIN" ] && [ -n "$PID" ]; then
        xdotool windowfocus --sync "$WIN" key Return
        sleep 15  # the introduction's pause and the start-up, then the main menu
        cpu() { awk '{ print $14 + $15 }' "/proc/$PID/stat"; }
        before=$(cpu)
        sleep 10
        used=$(($(cpu) - before))
        row "idle CPU, window at the main menu, 10 s" \
            "$(awk -v u="$used" -v t="$tck" 'BEGIN { printf "%.2f%% of one core (%d ticks of 1/%d s)", 100 * u / t / 10, u, t }')" \
            "CPU ticks of the game from /proc/PID/stat over 10 s under Xvfb"
        kill -TERM "$PID"
        wait "$GPID" 2>/dev/null
        GPID=
        rss=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$TMP/time_window")
        row "peak memory, window at the main menu" "${rss:-?} KiB" "/usr/bin/time -v valmorada  (under Xvfb)"
    else
        row "window" "did not start" "see $TMP/xvfb.log"
    fi

    watching=()
    for pace in normal fast fastest; do
        rm -rf "$TMP/win" && mkdir "$TMP/win" && cp -r "$TMP/game/." "$TMP/win/"
        echo "computer_speed = $pace" >"$TMP/win/VALMORADA.CFG"
        (cd "$TMP/win" && exec "$GAME" >/dev/null 2>&1) &
        GPID=$!
        WIN=$(timeout 20 xdotool search --sync --onlyvisible --name '^Valmorada$' | tail -n1)
        [ -n "$WIN" ] || { watching+=("$pace: did not start"); continue; }
        sleep 1  # the renderer may make the window anew
        WIN=$(xdotool search --onlyvisible --name '^Valmorada$' | tail -n1)
        xdotool windowfocus --sync "$WIN" key Return
        sleep 15
        for k in Return Down Return Down Return Down Return Escape; do xdotool key "$k"; sleep 0.5; done
        sleep 2
        before=$(awk '{ print $14 + $15 }' "/proc/$GPID/stat")
        sleep 10
        used=$(($(awk '{ print $14 + $15 }' "/proc/$GPID/stat") - before))
        watching+=("$(awk -v p="$pace" -v u="$used" -v t="$tck" 'BEGIN { printf "%s %.1f%%", p, 100 * u / t / 10 }')")
        kill -TERM "$GPID"
        wait "$GPID" 2>/dev/null
        GPID=
    done
    row "CPU of the window watching three computers, 10 s" "$(IFS=,; echo "${watching[*]}" | sed 's/,/, /g') of one core" \
        "CPU ticks of the game from /proc/PID/stat under Xvfb, a 1280 x 960 window, computer_speed = PACE"
    if [ -x "$BUILD/valmorada_bench" ]; then
        frames=$("$BUILD/valmorada_bench" --benchmark_filter=Frame --benchmark_format=csv 2>/dev/null |
            awk -F, '/^"BM_Frame/ { gsub("\"", "", $1); sub("/.*", "", $1); sub("BM_Frame", "", $1); printf "%s%s %.1f ms", n++ ? ", " : "", $1, $4 }')
        row "a frame in a 1280 x 960 window, CPU" "$frames" "valmorada_bench --benchmark_filter=Frame under Xvfb (the whole process's CPU)"
    fi
else
    row "window" "not measured (no window program, Xvfb or xdotool)" "-"
fi

echo "| figure | value | command |"
echo "|---|---|---|"
printf '%s\n' "${rows[@]}"

#!/bin/bash
# How games between computer players end: for each player count, many seeds
# through the headless runner, then the share of games won within 500, 1000
# and 2000 turns, the median and 90th percentile length and the win share by
# seat. Used to tune the money columns of squares.dat.
#
#   tools/stats/game_stats.sh [-b BUILD] [-g GAMES] [-c "2 3 4 5 6"] [-t MAXTURNS]
#                             [-j JOBS] [-s FIRSTSEED] [-d SQUARES.DAT] [-k]
#   -d plays with another board file instead of the one in BUILD/game-files
#   -k keeps the per-game results (count seed exit turns winner-seat) in ./stats-games.txt
set -u
BUILD=build
GAMES=200
COUNTS="2 3 4 5 6"
MAXTURNS=2000
JOBS=$(nproc)
FIRST=1
KEEP=0
DATA=
while getopts "b:g:c:t:j:s:d:k" opt; do
    case $opt in
        b) BUILD=$OPTARG ;; g) GAMES=$OPTARG ;; c) COUNTS=$OPTARG ;; t) MAXTURNS=$OPTARG ;;
        j) JOBS=$OPTARG ;; s) FIRST=$OPTARG ;; d) DATA=$OPTARG ;; k) KEEP=1 ;;
        *) sed -n '2,12p' "$0"; exit 2 ;;
    esac
done
BUILD=$(cd "$BUILD" && pwd) || exit 2
RUNNER="$BUILD/valmorada-headless"
[ -x "$RUNNER" ] || { echo "no runner at $RUNNER" >&2; exit 2; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp -r "$BUILD/game-files" "$WORK/game"
if [ -n "$DATA" ]; then cp "$DATA" "$WORK/game/squares.dat" || exit 2; fi

# One key script per player count: the introduction, a new game, n computer
# players (each slot: COMPUTER), Esc to end the list unless all six are taken.
for n in $COUNTS; do
    keys="ENTER ENTER"
    for _ in $(seq "$n"); do keys="$keys DOWN ENTER"; done
    [ "$n" -lt 6 ] && keys="$keys ESC"
    echo "$keys" >"$WORK/keys$n"
done

# One game: prints "count seed exit turns winner-seat" (seat 0: no winner).
play() {
    local n=$1 seed=$2 dir log rc
    dir=$(mktemp -d -p "$WORK")
    log="$dir/log"
    # Each game in a directory of its own: the game may write files there.
    cp -r "$WORK/game/." "$dir/"
    "$RUNNER" --dir "$dir" --seed "$seed" --keys "$WORK/keys$n" --max-turns "$MAXTURNS" \
        --transcript "$log" >/dev/null 2>&1
    rc=$?
    awk -F'\t' -v n="$n" -v seed="$seed" -v rc="$rc" '
        $1 == "turn" { turns++; seat[$3] = $2 }
        $1 == "message" && $3 == "WE HAVE A WINNER!!" { winner = $5 }  # $2 is who decides
        END { w = (winner != "" && winner in seat) ? seat[winner] : 0
              print n, seed, rc, turns + 0, w }' "$log"
    rm -rf "$dir"
}
export -f play
export WORK RUNNER MAXTURNS

for n in $COUNTS; do
    for seed in $(seq "$FIRST" $((FIRST + GAMES - 1))); do echo "$n $seed"; done
done | xargs -P "$JOBS" -n 2 bash -c 'play "$0" "$1"' >"$WORK/games.txt"

[ "$KEEP" = 1 ] && cp "$WORK/games.txt" stats-games.txt

# A game counts as won when the runner ended normally with a winner message.
sort -k1,1n -k4,4n "$WORK/games.txt" | awk -v max="$MAXTURNS" '
    function pct(a, b) { return b ? sprintf("%.1f", 100 * a / b) : "-" }
    {
        n = $1; g[n]++
        if ($3 == 0 && $5 > 0) {
            won[n]++; len[n, won[n]] = $4; seat[n, $5]++
            if ($4 <= 500) w500[n]++
            if ($4 <= 1000) w1000[n]++
            if ($4 <= 2000) w2000[n]++
        } else if ($3 != 91) odd[n]++
    }
    END {
        print "| players | games | won <= 500 | won <= 1000 | won <= 2000 | median turns | p90 turns | win share by seat (%) |"
        print "|---|---|---|---|---|---|---|---|"
        for (n = 2; n <= 6; n++) {
            if (!(n in g)) continue
            # Games not won count as longer than any won game for the median and p90.
            m = int((g[n] + 1) / 2); p = int(0.9 * g[n] + 0.999)
            med = m <= won[n] ? len[n, m] : ">" max
            p90 = p <= won[n] ? len[n, p] : ">" max
            shares = ""
            for (s = 1; s <= n; s++) shares = shares (s > 1 ? " / " : "") pct(seat[n, s], won[n])
            printf "| %d | %d | %s%% | %s%% | %s%% | %s | %s | %s |\n", n, g[n], pct(w500[n], g[n]),
                pct(w1000[n], g[n]), pct(w2000[n], g[n]), med, p90, shares
            if (odd[n]) printf "  (%d games of %d players stopped with an unexpected exit code)\n", odd[n], n
        }
    }'

#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in their own build directory and runs each for a
# bounded time. Fails when any target finds a crash, a leak or a timeout.
#
#   FUZZ_SECONDS   time per target in seconds (default 60)
#   FUZZ_TARGETS   targets to run, e.g. "board_file saved_game" (default: all)
#   FUZZ_BUILD     build directory (default: build-fuzz in the source tree)
#   FUZZ_JOBS      targets run at the same time (default: all, at most nproc)
#   FUZZ_CXX       compiler (default: clang++-14, else clang++)
#   FUZZ_SEED      libFuzzer's random seed (default: a fresh one each run); CI
#                  fixes it so that a run explores the inputs a checked run did
#   FUZZ_COVERAGE  1: afterwards, replay each corpus and print how many edges
#                  of the code it reads the corpus reaches, file by file
#
# The corpus each target grows is kept in BUILD/fuzz/corpus/TARGET; inputs that
# fail are written to BUILD/fuzz/findings/TARGET/, logs to BUILD/fuzz/logs/.
set -uo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${FUZZ_BUILD:-$ROOT/build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-60}
ALL_TARGETS="board_file saved_game picture_record card_text key_script runner game_files help_file settings_file"
TARGETS=${FUZZ_TARGETS:-$ALL_TARGETS}
CXX=${FUZZ_CXX:-$(command -v clang++-14 || command -v clang++ || true)}
[ -n "$CXX" ] || { echo "fuzz: clang++ not found (apt-get install clang-14 libclang-rt-14-dev)"; exit 2; }

case "$SECONDS_EACH" in '' | *[!0-9]*) echo "fuzz: FUZZ_SECONDS must be a whole number"; exit 2 ;; esac
for t in $TARGETS; do
    case " $ALL_TARGETS " in *" $t "*) ;; *) echo "fuzz: no target '$t' (targets: $ALL_TARGETS)"; exit 2 ;; esac
done

echo "fuzz: building in $BUILD with $CXX"
mkdir -p "$BUILD"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVALMORADA_SANITIZE=ON -DVALMORADA_FUZZ=ON -DVALMORADA_WINDOW=OFF -DVALMORADA_BENCH=OFF \
    >"$BUILD/fuzz-configure.log" 2>&1 || { cat "$BUILD/fuzz-configure.log"; exit 2; }
cmake --build "$BUILD" -j"$(nproc)" --target fuzz_targets || exit 2
# The game's own run directory, when the data and pictures build; the targets
# make a run directory of their own when it is incomplete.
cmake --build "$BUILD" -j"$(nproc)" --target game_data >/dev/null 2>&1 ||
    echo "fuzz: the run directory did not build; the targets use pictures of their own"

OUT=$BUILD/fuzz
GAME=$BUILD/game-files
SEEDS=$OUT/seeds
rm -rf "$SEEDS" "$OUT/tmp"
mkdir -p "$OUT/logs" "$OUT/tmp" "$SEEDS"

nonempty() { [ -s "$1" ]; }

# --- Seeds from our own data, besides the hand-made ones in fuzz/corpus -------
make_seeds() {
    local t=$1 dir=$SEEDS/$1
    mkdir -p "$dir"
    case $t in
    board_file)
        for f in "$ROOT/data/squares.dat" "$GAME/squares.dat"; do nonempty "$f" && cp "$f" "$dir/$(echo "$f" | md5sum | cut -c1-8).dat"; done
        ;;
    card_text)
        for f in "$ROOT/data/Surprise.txt" "$GAME/Surprise.txt"; do nonempty "$f" && cp "$f" "$dir/$(echo "$f" | md5sum | cut -c1-8).txt"; done
        ;;
    key_script)
        cp "$ROOT"/tests/e2e/scripts/*.keys "$dir/" 2>/dev/null
        ;;
    help_file)
        # Byte 0: the limit it is also read with (255: 4096 bytes).
        for f in "$ROOT/data/help.txt" "$GAME/help.txt"; do
            nonempty "$f" && { printf '\xff'; cat "$f"; } >"$dir/real_$(echo "$f" | md5sum | cut -c1-8).txt"
        done
        ;;
    game_files)
        for f in squares.dat Surprise.txt vm_intro.txt; do
            nonempty "$ROOT/data/$f" && { printf '%%%% %s\n' "$f"; cat "$ROOT/data/$f"; } >"$dir/data_$f"
        done
        ;;
    saved_game)
        # A saved game from a real run of computer players, when the game runs.
        local headless=$BUILD/valmorada-headless play=$OUT/tmp/play
        if cmake --build "$BUILD" --target valmorada-headless >/dev/null 2>&1 && [ -d "$GAME" ]; then
            mkdir -p "$play" && cp -r "$GAME/." "$play/"
            for seed in 1 2 3; do
                "$headless" --dir "$play" --seed $seed --keys "$ROOT/tests/e2e/scripts/computers_only.keys" \
                    --max-turns $((20 * seed)) --state "$dir/played_$seed.ply" >/dev/null 2>&1
                nonempty "$dir/played_$seed.ply" || rm -f "$dir/played_$seed.ply"
            done
        fi
        ;;
    picture_record)
        # Byte 0: record size (0 board, 1 offices, 2 icons, 3 cards); byte 1:
        # record; bytes 2..9: where to draw and read back; then the file.
        local sel file size
        for spec in "0 Valmor1.pix 56007" "0 Valmor2.pix 56007" "1 offices.pix 213" "2 icons.pix 535" \
                    "2 iconmask.pix 535" "3 cards.pix 27569"; do
            set -- $spec
            sel=$1 file=$GAME/$2 size=$3
            nonempty "$file" || continue
            { printf "\\x$(printf %02x "$sel")\\x01\\x00\\x00\\x00\\x10\\x10\\x30\\x30\\x40"; head -c $((2 * size)) "$file"; } \
                >"$dir/real_$2"
        done
        # The square pictures shown and taken away, the sprites moved (bytes 0 = 4, 5).
        nonempty "$GAME/cards.pix" &&
            { printf '\x04\x01\x00\x00\x00\x00\x00\x00\x00\x00'; head -c $((2 * 27569)) "$GAME/cards.pix"; } >"$dir/real_cards_shown"
        nonempty "$GAME/icons.pix" &&
            { printf '\x05\x00\x30\x20\x00\x00\x00\x00\x00\x00'; cat "$GAME/icons.pix"; } >"$dir/real_sprites_moved"
        # Full-size blocks of the two large records, header only.
        { printf '\x00\x00\x00\x00\x00\x00\x00\x7f\x7f\xff\x7f\x02\xae\x00'; head -c 56003 /dev/zero; } >"$dir/board_block"
        { printf '\x03\x00\x3f\x32\x02\x3f\x32\x00\x00\x82\xcf\x00\x08\x01'; head -c 27565 /dev/zero; } >"$dir/card_block"
        ;;
    esac
}

# --- One target ----------------------------------------------------------------
run_target() {
    local t=$1 bin=$OUT/fuzz_$1 corpus=$OUT/corpus/$1 findings=$OUT/findings/$1 log=$OUT/logs/$1.log
    local max_len=4096 timeout=10 mask=0
    case $t in
    board_file) max_len=8192 ;;
    picture_record) max_len=120000 ;;
    card_text) max_len=20000 ;;
    help_file) max_len=16384 ;;
    runner) timeout=30 mask=2 ;;
    game_files) max_len=16384 timeout=30 ;;
    esac
    mkdir -p "$corpus" "$findings"
    cp -n "$ROOT/fuzz/corpus/$t"/* "$corpus/" 2>/dev/null
    local dict=()
    [ -f "$ROOT/fuzz/dict/$t.dict" ] && dict=(-dict="$ROOT/fuzz/dict/$t.dict")
    TMPDIR=$OUT/tmp timeout -k 10 $((SECONDS_EACH + 300)) "$bin" \
        -max_total_time="$SECONDS_EACH" -timeout=$timeout -rss_limit_mb=3072 -max_len=$max_len \
        -close_fd_mask=$mask -print_final_stats=1 -artifact_prefix="$findings/" "${dict[@]}" \
        ${FUZZ_SEED:+-seed=$FUZZ_SEED} \
        "$corpus" "$SEEDS/$t" >"$log" 2>&1
    echo $? >"$OUT/logs/$t.rc"
}

for t in $TARGETS; do make_seeds "$t"; done

JOBS=${FUZZ_JOBS:-$(nproc)}
echo "fuzz: running $(echo $TARGETS | wc -w) targets for ${SECONDS_EACH}s each, $JOBS at a time"
running=0
for t in $TARGETS; do
    run_target "$t" &
    running=$((running + 1))
    if [ $running -ge "$JOBS" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

# --- Report --------------------------------------------------------------------
failed=0
printf '%-16s %-8s %10s %8s %8s %8s\n' target result exec/s cov ft corpus
for t in $TARGETS; do
    log=$OUT/logs/$t.log
    rc=$(cat "$OUT/logs/$t.rc" 2>/dev/null || echo 1)
    last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1)
    cov=$(echo "$last" | sed -n 's/.*cov: \([0-9]*\).*/\1/p')
    ft=$(echo "$last" | sed -n 's/.*ft: \([0-9]*\).*/\1/p')
    corp=$(echo "$last" | sed -n 's/.*corp: \([0-9]*\).*/\1/p')
    eps=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    result=ok
    if [ "$rc" != 0 ]; then
        result=FAILED
        failed=1
    fi
    printf '%-16s %-8s %10s %8s %8s %8s\n' "$t" "$result" "${eps:--}" "${cov:--}" "${ft:--}" "${corp:--}"
done
# --- How far each corpus reaches into the code that reads its input ------------
sources_of() {
    case $1 in
    board_file) echo src/state/board_file.cpp ;;
    saved_game) echo src/state/saved_game.cpp ;;
    picture_record) echo src/screen/pictures.cpp src/screen/graph.cpp ;;
    card_text) echo src/rules/cards.cpp ;;
    help_file) echo src/screen/overlays.cpp src/state/text_lines.cpp ;;
    settings_file) echo src/state/settings.cpp ;;
    key_script) echo src/platform/headless/key_script.cpp src/platform/headless/headless_platform.cpp ;;
    runner) echo src/app/headless_runner.cpp src/platform/headless/key_script.cpp ;;
    game_files) echo src/state/board_file.cpp src/state/saved_game.cpp src/rules/cards.cpp src/game/main_sequence.cpp src/rules/landing.cpp src/rules/payments.cpp ;;
    esac
}
if [ "${FUZZ_COVERAGE:-0}" = 1 ]; then
    echo
    echo "coverage of the reading code (edges reached by the corpus / edges instrumented, functions reached / all):"
    for t in $TARGETS; do
        cov=$OUT/logs/$t.coverage
        (cd "$OUT/tmp" && TMPDIR=$OUT/tmp "$OUT/fuzz_$t" -runs=0 -print_coverage=1 -close_fd_mask=1 \
            "$OUT/corpus/$t" >"$cov" 2>&1)
        for src in $(sources_of "$t"); do
            awk -v src="$ROOT/$src" -v t="$t" -v name="$src" '
                /^(UN)?COVERED_FUNC:/ && index($0, src ":") {
                    split($5, e, "/"); hit += e[1]; all += e[2]; funcs++; if ($1 == "COVERED_FUNC:") reached++
                }
                END { printf "  %-16s %-44s %5d / %-5d edges  %3d / %d functions\n", t, name, hit, all, reached, funcs }
            ' "$cov"
        done
    done
fi

if [ $failed -ne 0 ]; then
    echo
    for t in $TARGETS; do
        [ "$(cat "$OUT/logs/$t.rc" 2>/dev/null)" = 0 ] && continue
        echo "== $t (log: $OUT/logs/$t.log)"
        grep -E 'fuzz check failed|ERROR: |SUMMARY: |what\(\)|Test unit written' "$OUT/logs/$t.log" | head -8
    done
    echo
    echo "fuzz: FAILED; reproduce with: $OUT/fuzz_TARGET FILE (from $OUT/findings/TARGET/)"
    exit 1
fi
echo "fuzz: all targets ran clean"

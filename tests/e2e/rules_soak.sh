#!/bin/bash
# Computer games through the runner with no key after the set-up: each ends
# with a winner within the turn limit, the final state keeps the rules, and
# every player's cash in it is what the game's events alone make of $25000.
set -u
. "$(dirname "$0")/lib/common.sh" "$@"
copy_game "$TMP"

for n in 2 3 4 5 6; do
    keys="ENTER ENTER"
    for _ in $(seq "$n"); do keys="$keys DOWN ENTER"; done
    [ "$n" -lt 6 ] && keys="$keys ESC"
    for seed in $(seq "${SOAK_SEEDS:-3}"); do
        game="$n computers, seed $seed"
        printf '%s\n' "$keys" | "$RUNNER" --dir "$TMP" --seed "$seed" --keys - --max-turns 2000 \
            --transcript "$TMP/log" --state "$TMP/state" >/dev/null 2>"$TMP/err"
        rc=$?
        if [ "$rc" -ne 0 ]; then
            fail "$game: exit $rc, no winner within 2000 turns"; cat "$TMP/err"; continue
        fi
        # The saved-game lines: count, then eight per player, then three per
        # business (the block of the last events after them is not read here).
        problems=$(tr -d '\r' <"$TMP/state" | awk -v rc="$rc" '
            NR == 2 { n = $1 }
            NR > 2 && NR <= 2 + 8 * n {
                k = (NR - 3) % 8; p = int((NR - 3) / 8) + 1
                if (k == 0) icon[p] = $1
                if (k == 1) pos[p] = $1
                if (k == 2 && $0 ~ /^-/) print "negative cash of player " p
                if (k == 3 && $1 > 0 && pos[p] != 12) print "player " p " in court off square 12"
            }
            NR > 2 + 8 * n && NR <= 2 + 8 * n + 96 {
                k = (NR - 3 - 8 * n) % 3
                if (k == 0) { offices = $1; if (offices > 5) print "more than five offices" }
                if (k == 1) {
                    if ($1 > n || ($1 > 0 && icon[$1] == 0)) print "business owned by player " $1 " out of the game"
                    if ($1 == 0 && offices > 0) print "offices on a business of the bank"
                }
            }
            END {
                left = 0; for (p = 1; p <= n; p++) if (icon[p] != 0) left++
                if (rc == 0 && left != 1) print left " players left after the winner"
                if (rc == 91 && left < 2) print "turn limit with " left " player left"
            }')
        [ -z "$problems" ] || fail "$game: $problems"
        # The money, from the event lines of the transcript alone.
        money=$(tr -d '\r' <"$TMP/state" | awk -F '\t' '
            FNR == NR { if (FNR == 2) n = $1; if (FNR > 2 && (FNR - 3) % 8 == 2 && FNR <= 2 + 8 * n) state[int((FNR - 3) / 8) + 1] = $0 + 0; next }
            $1 != "event" { next }
            {
                delete f
                for (i = 3; i <= NF; i++) { eq = index($i, "="); f[substr($i, 1, eq - 1)] = substr($i, eq + 1) }
                p = f["player"]; o = f["other"]; a = f["amount"] + 0
                if ($2 == "paid") { cash[p] -= a; cash[o] += a }
                else if ($2 == "bought" || $2 == "built" || $2 == "recovered") cash[p] -= a
                else if ($2 == "sold" || $2 == "bankrupted") cash[p] += a
                else if ($2 == "dealt") { cash[p] += a; cash[o] -= a }
                else if ($2 == "prison") { cash[p] -= a; cash[o] += a }
            }
            END {
                for (p = 1; p <= n; p++) {
                    d = 25000 + cash[p] - state[p]
                    if (d > 0.005 || d < -0.005) print "player " p " has " state[p] ", the events say " 25000 + cash[p]
                }
            }' - "$TMP/log")
        [ -z "$money" ] || fail "$game: $money"
        if ! grep -q $'^event\twon\tplayer=[1-6]$' "$TMP/log"; then
            fail "$game: ended without a winner"
        fi
    done
done
finish "rules soak"

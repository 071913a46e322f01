# Shared by the end-to-end scripts: writes a saved game to start a scenario from.
# shellcheck shell=bash

BUSINESSES="2 4 6 7 8 10 11 13 15 16 17 18 19 21 22 24 25 26 27 28 29 30 31 33 35 36 38 39 40 42 43 44"

# save_game DIR "icon pos cash name computer" ... -- "square:owner[:offices[:bankrupt]]" ...
save_game() {
    local dir=$1; shift
    local players=() owners=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do players+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    owners=("$@")
    {
        printf '1\r\n%d\r\n' "${#players[@]}"
        for p in "${players[@]}"; do
            read -r icon pos cash name computer <<<"$p"
            printf '%s\r\n%s\r\n%s\r\n0\r\n0\r\n%s\r\n%s\r\nF\r\n' "$icon" "$pos" "$cash" "$name" "$computer"
        done
        for s in $BUSINESSES; do
            local owner=0 offices=0 bankrupt=F
            for o in "${owners[@]}"; do
                IFS=: read -r sq ow of bk <<<"$o"
                if [ "$sq" = "$s" ]; then owner=$ow; offices=${of:-0}; bankrupt=${bk:-F}; fi
            done
            printf '%s\r\n%s\r\n%s\r\n' "$offices" "$owner" "$bankrupt"
        done
    } >"$dir/GAME.PLY"
}

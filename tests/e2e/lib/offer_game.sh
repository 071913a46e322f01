# offer_game FILE: a saved game of two players at the start of the turn of
# MARVIN, a Strong computer (kept in the block), who holds KEYSTONE HOMES and
# VALMORADA KICKERS while ANN, a human, holds VALMORADA GRIDDERS, which
# completes his group: he opens his turn with an offer to her.
# shellcheck shell=bash
offer_game() {
    local squares=(2 4 6 7 8 10 11 13 15 16 17 18 19 21 22 24 25 26 27 28 29 30 31 33 35 36 38 39 40 42 43 44)
    {
        printf '%s\r\n' 2 2
        printf '%s\r\n' 11 1 ' 2.5000000000E+04' 0 0 '    ANN' F F
        printf '%s\r\n' 12 1 ' 2.5000000000E+04' 0 0 '  MARVIN  ' T F
        local s owner
        for s in "${squares[@]}"; do
            owner=0
            case $s in 8 | 10) owner=2 ;; 11) owner=1 ;; esac
            printf '%s\r\n' 0 "$owner" F
        done
        printf '%s\r\n' '[Valmorada]' 'version = 2' 'level = 2 strong' '[end]'
    } >"$1"
}

// Where the tokens come to rest: the board as a Markov chain of whole turns,
// with the throws and their doubles (the third sends a player to court), the
// cards that move a player, REPORT TO COURT and the court itself, left at
// once. It depends on the board alone (which squares draw which cards), so
// it is worked out once and kept.
#pragma once

#include <array>

#include "state/game_state.h"

// A figure for each square, 1..44 (0 unused).
using SquareOdds = std::array<double, kSquareCount + 1>;

struct BoardOdds {
    // Of all the moves of a long game, the share that ends on each square
    // (after the card it draws, the court for the square that sends there):
    // they sum to one.
    SquareOdds resting{};
    // Where the turns of a long game begin, each square's share.
    SquareOdds turnStarts{};
    // What one turn brings, on average over the turns of a long game: the
    // landings on each square that charge what it charges (a card's visit
    // without rent does not), the same weighted by the throw's total (the
    // dice pair's rent), and the pay checks ("Advance to START" among them).
    SquareOdds landings{};
    SquareOdds throwTotals{};
    double payChecks = 0;
    // The same for a turn begun on each square, and where the next one begins.
    std::array<SquareOdds, kSquareCount + 1> landingsFrom{};
    std::array<SquareOdds, kSquareCount + 1> throwTotalsFrom{};
    std::array<SquareOdds, kSquareCount + 1> next{};
    SquareOdds payChecksFrom{};
    // From each square, the landings of the turns until the next pay check
    // (about eight squares a turn, one to five turns).
    std::array<SquareOdds, kSquareCount + 1> landingsAhead{};
};

// The odds of the board in state, worked out at the first call for that
// board and kept.
const BoardOdds& OddsOfBoard(const GameState& state);

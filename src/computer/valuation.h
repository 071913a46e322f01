// What holdings are worth to a computer that plays by value: the rent the
// landing odds bring them from the other players' turns, what they would
// raise, and the danger of the squares ahead.
#pragma once

#include <array>

#include "computer/board_odds.h"
#include "state/game_state.h"

// Who holds what: each square's owner, offices and bankruptcy, as the state
// has them or as a deal would leave them.
struct Holdings {
    std::array<uint8_t, kSquareCount + 1> owner{}, offices{};
    std::array<bool, kSquareCount + 1> bankrupt{};
};
Holdings HoldingsOf(const GameState& state);
Holdings HoldingsAfter(const GameState& state, const Deal& deal);

// How a valuation weighs what is to come.
struct ValueWeights {
    // The rounds ahead whose rent counts, every other player's turn in each,
    // and at least so many turns of theirs: a game of few players lasts more
    // rounds.
    double rounds = 12;
    double leastTurns = 24;
    // Offices a whole group can still take: the share of their rent that
    // counts, and the share of their cost against it (a computer's forced
    // sale gets the cost back whole, so the money is only tied up).
    double futureRent = 0.6;
    double futureCost = 0.3;
    // A colour group held in part: the share of those offices' worth counted,
    // times the square of the share of the group held.
    double partGroup = 0.3;
};


class BoardValue {
public:
    explicit BoardValue(const GameState& state, ValueWeights weights = {});

    // What a landing on square pays its owner in h: the rent of its offices,
    // of the quartet's count, of the dice pair at an average throw; nothing
    // in bankruptcy or with the bank.
    double Rent(const Holdings& h, int square) const;
    // What one turn of one other player brings square's owner: the landing
    // odds times the rent.
    double RentPerTurn(const Holdings& h, int square) const;
    // What player's holdings in h are worth, in whole dollars: what they would
    // raise (each business its liquidation value, each office its cost), the
    // rent of the rounds ahead from every other player still in the game,
    // and the offices a whole group can still take; a business in
    // bankruptcy counts for what recovering it would add, less the recovery.
    // It depends on his holdings alone, never on anyone else's, so no
    // sequence of deals can lead him round to what he had at a loss.
    double Worth(const Holdings& h, int player) const;
    // The same with every business in bankruptcy counted as nothing: what the
    // holdings bring as they stand, against which a move's cost is weighed.
    double Earning(const Holdings& h, int player) const;
    // The other players still in the game.
    int Opponents(int player) const;
    // The turns of theirs whose rent counts (ValueWeights).
    double TurnsAhead(int opponents) const;
    // The bill (a rent, a fee) that player's moves until his next pay check
    // exceed with a chance of no more than `chance`, from the landing odds of
    // his next turns.
    double DangerAhead(const Holdings& h, int player, double chance) const;
    // The expected rent of a turn begun on square `from`, paid to the others.
    double RentOfATurn(const Holdings& h, int player, int from) const;

    const GameState& state() const { return state_; }
    const BoardOdds& odds() const { return odds_; }

private:
    // What square's offices from k up to the best count add, less their cost.
    double FutureOffices(int square, int offices, double turns) const;

    const GameState& state_;
    const BoardOdds& odds_;
    ValueWeights w_;
    // FutureOffices for a player in the game, by square and offices.
    int inGame_ = 0;
    std::array<std::array<double, 6>, kSquareCount + 1> future_{};
};

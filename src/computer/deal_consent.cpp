// A computer player on the other side of a deal agrees or refuses: nobody sits
// at the keyboard for it, so it weighs what it gives against what it gets.
// It weighs its holdings whole, before and after the deal: a business valued
// on its own is worth more or less by the order of the deals, and a human
// could then sell it back and forth at a profit every round.
#include <algorithm>
#include <array>
#include <cmath>

#include "computer/classic.h"
#include "computer/rule_constants.h"
#include "state/game_state.h"

namespace {

// A whole colour group takes offices: its businesses are worth this much more.
constexpr double kWholeGroupFactor = 2;
// Both of the dice pair charge twice the rent of one.
constexpr double kDicePairFactor = 2;

// How many of the set player holds once the deal is made (0 is an empty
// slot), and how many it has.
template <std::size_t N>
int HeldOf(const GameState& state, const std::array<uint8_t, N>& set, int player, const Deal& deal) {
    return static_cast<int>(std::count_if(set.begin(), set.end(), [&](uint8_t m) {
        return m != 0 && OwnerAfter(state, deal, m) == player;
    }));
}
template <std::size_t N>
int SizeOf(const std::array<uint8_t, N>& set) {
    return static_cast<int>(std::count_if(set.begin(), set.end(), [](uint8_t m) { return m != 0; }));
}

// What the rest of its set, in the same hands, does to what a business earns.
double SetFactor(const GameState& state, int s, int player, const Deal& deal) {
    const Square& sq = state.squares[s];
    if (s == dicePair[0] || s == dicePair[1])
        return HeldOf(state, dicePair, player, deal) == 2 ? kDicePairFactor : 1;
    if (InQuartetA(s) || InQuartetB(s)) {
        // A quartet charges its table's entry for the number held.
        const int held = HeldOf(state, InQuartetA(s) ? quartetA : quartetB, player, deal);
        return sq.rent[0] > 0 ? static_cast<double>(sq.rent[held - 1]) / sq.rent[0] : 1;
    }
    if (sq.group <= 7) {
        const auto& group = groupMembers[sq.group];
        return HeldOf(state, group, player, deal) == SizeOf(group) ? kWholeGroupFactor : 1;
    }
    return 1;
}

}  // namespace

double HoldingsWorth(const GameState& state, int player, const Deal& deal) {
    double worth = 0;
    for (uint8_t s : ownableSquares) {
        if (OwnerAfter(state, deal, s) != player) continue;
        const Square& sq = state.squares[s];
        // A business in bankruptcy earns nothing until its recovery is paid.
        const double business = static_cast<double>(sq.price) - (sq.bankrupt ? sq.recoveryCost : 0);
        // Whole dollars, so that a deal and its undoing weigh exactly the same.
        worth += std::round(std::max(business, 0.0) * SetFactor(state, s, player, deal)) +
                 static_cast<double>(sq.offices) * sq.officeCost;
    }
    return worth;
}

Consent ClassicConsent(const GameState& state, int computer, const Deal& deal) {
    const int partner = PartnerIn(deal, computer);
    const double cashIn = CashIn(deal, computer);
    const double gain = HoldingsWorth(state, computer, deal) - HoldingsWorth(state, computer, Deal{});
    if (gain + cashIn < 0) return Consent::NotForThatPrice;
    // Nor does it hand the other side more than he pays: the business that
    // completes his group is worth that much more to him.
    if (Gives(deal, computer) &&
        HoldingsWorth(state, partner, deal) - HoldingsWorth(state, partner, Deal{}) > cashIn)
        return Consent::NotForThatPrice;
    if (cashIn < 0 && -cashIn + kBuyingReserve > state.players[computer].cash) return Consent::KeepsReserve;
    return Consent::Agrees;
}

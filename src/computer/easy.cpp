// The computer that lets a player win: it keeps too much cash to buy much,
// builds late, pays its way out of court at any stage, and weighs a deal by
// a plain sum of list prices that misses most of what sets are worth. It
// still never gives a business away: it sells for no less than its holdings
// lose by that sum. Everything else it does as Classic does.
#include <algorithm>
#include <array>
#include <cmath>

#include "computer/computer_player.h"
#include "computer/rule_constants.h"
#include "state/game_state.h"

namespace {

// It buys only with this much left over...
constexpr double kBuyingHeld = 6000;
// ...and builds or recovers only with this much.
constexpr double kBuildingHeld = 8000;
// What it keeps in hand when it pays in a deal.
constexpr int kDealReserve = 1000;
// A whole colour group counts for this much more, and nothing else does: a
// quartet, the dice pair and a group's offices still to come it misses.
constexpr double kWholeGroupFactor = 1.5;

// Its holdings once deal is made: each business its list price (less a
// recovery still to pay), more for a whole group, and its offices at cost.
double PlainWorth(const GameState& state, int player, const Deal& deal) {
    double worth = 0;
    for (uint8_t s : ownableSquares) {
        if (OwnerAfter(state, deal, s) != player) continue;
        const Square& sq = state.squares[s];
        double business = std::max(0.0, static_cast<double>(sq.price) - (sq.bankrupt ? sq.recoveryCost : 0));
        if (sq.group <= 7) {
            const auto& group = groupMembers[sq.group];
            if (std::all_of(group.begin(), group.end(),
                            [&](uint8_t m) { return m == 0 || OwnerAfter(state, deal, m) == player; }))
                business *= kWholeGroupFactor;
        }
        worth += std::round(business) + static_cast<double>(sq.offices) * sq.officeCost;
    }
    return worth;
}

class Easy final : public ComputerStrategy {
public:
    bool BuysBusiness(const GameState& state, int player, int square) const override {
        return state.squares[square].price + kBuyingHeld <= state.players[player].cash;
    }

    CourtMove InCourt(const GameState& state, int player, const RandomDraw&) const override {
        const Player& pl = state.players[player];
        if (pl.dismissCards > 0) return CourtMove::UseReleaseCard;
        return pl.cash > kCourtFee ? CourtMove::Pay : CourtMove::Roll;
    }

    HoldingsMove LooksAfter(const GameState& state, int player, int square) const override {
        const Square& sq = state.squares[square];
        const double cash = state.players[player].cash;
        if (sq.owner != player) return HoldingsMove::Keep;
        if (sq.bankrupt) return cash > sq.recoveryCost + kBuildingHeld ? HoldingsMove::Recover : HoldingsMove::Keep;
        if (sq.group <= 7 && OwnsWholeGroup(state, player, sq.group) && sq.offices < kMaxOffices &&
            cash > sq.officeCost + kBuildingHeld)
            return HoldingsMove::BuildOffice;
        return HoldingsMove::Keep;
    }

    std::vector<SaleStep> SellsToPay(const GameState& state, int debtor, int16_t amount) const override {
        return ClassicStrategy().SellsToPay(state, debtor, amount);
    }

    Consent ConsentsToDeal(const GameState& state, int computer, const Deal& deal) const override {
        const double cashIn = CashIn(deal, computer);
        if (PlainWorth(state, computer, deal) - PlainWorth(state, computer, Deal{}) + cashIn < 0)
            return Consent::NotForThatPrice;
        if (cashIn < 0 && -cashIn + kDealReserve > state.players[computer].cash) return Consent::KeepsReserve;
        return Consent::Agrees;
    }

    int CashReserve(const GameState&, int) const override { return kDealReserve; }

    std::optional<Deal> ProposesDeal(const GameState&, int) const override { return std::nullopt; }

    int ChoosesDestination(const GameState& state, int player) const override {
        return ClassicStrategy().ChoosesDestination(state, player);
    }

    int ChoosesHotel(const GameState& state, int player) const override {
        return ClassicStrategy().ChoosesHotel(state, player);
    }
};

}  // namespace

const ComputerStrategy& EasyStrategy() {
    static const Easy easy;
    return easy;
}

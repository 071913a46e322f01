// The game's own computer player: it buys and builds while it keeps a reserve
// in hand, pays its way out of court when it is rich, sells in board order to
// pay a debt, and weighs a deal by its whole holdings (deal_consent.cpp).
#include <vector>

#include "computer/classic.h"
#include "computer/computer_player.h"
#include "computer/rule_constants.h"
#include "state/game_state.h"

namespace {

// Over the board this many times at most, an office of each group a pass.
constexpr int kForcedSalePasses = 4;

class Classic final : public ComputerStrategy {
public:
    bool BuysBusiness(const GameState& state, int player, int square) const override {
        return static_cast<double>(state.squares[square].price) + kBuyingReserve <= state.players[player].cash;
    }

    CourtMove InCourt(const GameState& state, int player, const RandomDraw& random) const override {
        const Player& pl = state.players[player];
        if (pl.dismissCards > 0) return CourtMove::UseReleaseCard;
        const int threshold = kCourtPaymentLeast + random(kCourtPaymentSpread);
        return pl.cash > threshold ? CourtMove::Pay : CourtMove::Roll;
    }

    HoldingsMove LooksAfter(const GameState& state, int player, int square) const override {
        const Square& sq = state.squares[square];
        const double cash = state.players[player].cash;
        if (sq.owner != player) return HoldingsMove::Keep;
        if (sq.bankrupt)
            return cash > static_cast<double>(sq.recoveryCost) + kBuildingReserve ? HoldingsMove::Recover
                                                                                  : HoldingsMove::Keep;
        if (sq.group <= 7 && OwnsWholeGroup(state, player, sq.group) && sq.offices < kMaxOffices &&
            cash > static_cast<double>(sq.officeCost) + kBuildingReserve)
            return HoldingsMove::BuildOffice;
        return HoldingsMove::Keep;
    }

    // Each business in board order that is not yet bankrupt: one office off
    // every business of its group that has one, then, once it has none
    // itself, the business into bankruptcy; over again until the cash covers
    // the debt. Played through on a copy of the board to find the steps.
    std::vector<SaleStep> SellsToPay(const GameState& state, int debtor, int16_t amount) const override {
        IndexedArray<Square, 1, 44> board = state.squares;
        double cash = state.players[debtor].cash;
        std::vector<SaleStep> steps;
        const auto covers = [&] { return cash > static_cast<double>(amount); };
        for (int pass = 1; pass <= kForcedSalePasses; ++pass) {
            for (uint8_t s : ownableSquares) {
                Square& sq = board[s];
                if (sq.owner != debtor || sq.bankrupt) continue;
                if (sq.group <= 7) {
                    for (uint8_t m : groupMembers[sq.group]) {
                        if (m == 0) continue;
                        Square& member = board[m];
                        if (member.owner != debtor || member.offices == 0) continue;
                        member.offices = static_cast<uint8_t>(member.offices - 1);
                        cash += OfficeSaleValue(member, true);
                        steps.push_back({SaleStep::Kind::SellOffice, m});
                    }
                }
                if (covers()) return steps;
                if (sq.offices == 0) {
                    cash += static_cast<double>(sq.liquidationValue);
                    sq.bankrupt = true;
                    steps.push_back({SaleStep::Kind::Bankrupt, s});
                    if (covers()) return steps;
                }
            }
        }
        return steps;
    }

    Consent ConsentsToDeal(const GameState& state, int computer, const Deal& deal) const override {
        return ClassicConsent(state, computer, deal);
    }

    int CashReserve(const GameState&, int) const override { return kBuyingReserve; }

    // It never starts a deal.
    std::optional<Deal> ProposesDeal(const GameState&, int) const override { return std::nullopt; }

    int ChoosesDestination(const GameState&, int) const override { return kStartSquare; }

    // The first hotel it does not own yet: REGAL HILLS, REGAL GRAND, REGAL BAYSIDE.
    int ChoosesHotel(const GameState& state, int player) const override {
        for (int s : {38, 36, 35})
            if (state.squares[s].owner != player) return s;
        return 38;
    }
};

}  // namespace

const ComputerStrategy& ClassicStrategy() {
    static const Classic classic;
    return classic;
}

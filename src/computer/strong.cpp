// The computer that plays by value: every choice weighs what its holdings
// would be worth after it (valuation.h) against the money it costs, and its
// cash reserve is the bill the squares ahead of it may charge before its
// next pay check, not a fixed sum. It puts deals to the other players that
// complete its groups or keep a rival's from being completed, and agrees to
// a deal by its whole holdings and cash before and after.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <optional>
#include <vector>

#include "computer/computer_player.h"
#include "computer/rule_constants.h"
#include "computer/valuation.h"
#include "state/game_state.h"

namespace {

// The reserve: the bill its moves until the next pay check exceed with no
// more than this chance...
const double kDangerChance = Knob(4, 0.2);
// ...less this share of its offices, which a forced sale sells at their cost.
const double kOfficesCover = Knob(5, 0.5);
const double kBusinessesCover = Knob(11, 0.5);
// A rival about to complete a group: buying the last business from the bank
// keeps him from it, worth this share of what it would add to his holdings.
const double kDenialShare = Knob(6, 0.5);
const double kCashPremium = Knob(18, 0.5);
const double kBaseNeed = Knob(19, 3000);
// Out of court it expects the business it may buy and the rent it may pay in
// a turn; paying the fee saves about this many turns of waiting.
const double kCourtTurnsSaved = Knob(7, 1.5);
// Deals: the least it must gain to put one, and the share of what both sides
// gain together that it offers a human (at least kLeastToAHuman).
const double kLeastGain = Knob(8, 500);
const double kHumanShare = Knob(9, 0.3);
constexpr double kLeastToAHuman = 500;
// A human who refused an offer is offered the same businesses again only for
// this much more.
constexpr double kBetterOffer = 1000;
// It hands over a business only when the other side, after what each will
// pay the other in rent, comes out no better than itself by more than this.
const double kEvenDeal = Knob(10, 100);
// Of the deals worth most to it, this many are priced against the other
// side's own answer.
const std::size_t kDealsPriced = static_cast<std::size_t>(Knob(20, 6));
constexpr int kDealPriceStep = 100;

double RoundedUp(double amount, int step) { return std::ceil(amount / step) * step; }

bool InGame(const GameState& state, int p) {
    return p >= 1 && p <= std::min<int>(state.playerCount, 6) && state.players[p].icon != 0;
}

// The sets a business belongs to, whose members earn more together: its
// colour group, its quartet, the dice pair.
bool SameSet(int a, int b) {
    if (a == b) return false;
    if ((a == dicePair[0] || a == dicePair[1]) && (b == dicePair[0] || b == dicePair[1])) return true;
    if (InQuartetA(a) && InQuartetA(b)) return true;
    if (InQuartetB(a) && InQuartetB(b)) return true;
    for (const auto& group : groupMembers) {
        const bool hasA = std::find(group.begin(), group.end(), a) != group.end();
        const bool hasB = std::find(group.begin(), group.end(), b) != group.end();
        if (hasA && hasB) return true;
    }
    return false;
}

// Whether player holds another business of square's sets.
bool HoldsOfItsSet(const Holdings& h, int square, int player) {
    for (uint8_t s : ownableSquares)
        if (h.owner[s] == player && SameSet(s, square)) return true;
    return false;
}

// The rival who holds every other business of square's colour group, if one does.
int RivalCompletedBy(const GameState& state, const Holdings& h, int square, int player) {
    const int group = state.squares[square].group;
    if (group > 7) return 0;
    int rival = -1;
    for (uint8_t m : groupMembers[group]) {
        if (m == 0 || m == square) continue;
        const int owner = h.owner[m];
        if (owner == 0 || owner == player || (rival > 0 && owner != rival)) return 0;
        rival = owner;
    }
    return rival > 0 ? rival : 0;
}

class Strong final : public ComputerStrategy {
public:
    bool BuysBusiness(const GameState& state, int player, int square) const override {
        if (Knob(13, 0)) return ClassicStrategy().BuysBusiness(state, player, square);
        const BoardValue value(state);
        const Holdings h = HoldingsOf(state);
        Holdings after = h;
        after.owner[square] = static_cast<uint8_t>(player);
        const double price = state.squares[square].price;
        const double cash = state.players[player].cash;
        if (cash < price) return false;
        double gain = Utility(value, after, cash - price, player) - Utility(value, h, cash, player);
        if (const int rival = RivalCompletedBy(state, h, square, player)) {
            Holdings his = h;
            his.owner[square] = static_cast<uint8_t>(rival);
            gain += kDenialShare * std::max(0.0, value.Worth(his, rival) - value.Worth(h, rival));
        }
        const double shortfall = Reserve(value, h, player) - (cash - price);
        if (std::getenv("VDEBUG")) std::fprintf(stderr, "buy? p%d s%d price %.0f gain %.0f cash %.0f shortfall %.0f\n", player, square, price, gain, cash, shortfall);
        if (gain < 0) return false;
        // Below its reserve only when what it gains covers the shortfall.
        return shortfall <= 0 || gain >= shortfall;
    }

    CourtMove InCourt(const GameState& state, int player, const RandomDraw& r) const override {
        if (Knob(14, 0)) return ClassicStrategy().InCourt(state, player, r);
        const Player& pl = state.players[player];
        const BoardValue value(state);
        const Holdings h = HoldingsOf(state);
        // Early, businesses still to buy draw it out; later the rents out
        // there keep it in, rolling for doubles.
        const double out = BuyingOfATurn(value, h, player, kCourtSquare) - value.RentOfATurn(h, player, kCourtSquare);
        if (out <= 0) return CourtMove::Roll;
        if (pl.dismissCards > 0) return CourtMove::UseReleaseCard;
        if (pl.cash - kCourtFee >= Reserve(value, h, player) && out * kCourtTurnsSaved > kCourtFee)
            return CourtMove::Pay;
        return CourtMove::Roll;
    }

    // The pass goes from the last square to the first: of the moves on the
    // squares not yet passed (this one and those before it), the best for
    // their cost are taken while the cash above the reserve lasts.
    HoldingsMove LooksAfter(const GameState& state, int player, int square) const override {
        if (Knob(16, 0)) return ClassicStrategy().LooksAfter(state, player, square);
        const Square& here = state.squares[square];
        if (here.owner != player) return HoldingsMove::Keep;
        const BoardValue value(state);
        const Holdings h = HoldingsOf(state);
        const double now = value.Earning(h, player);
        struct Move {
            int square;
            HoldingsMove move;
            double cost, gain;
        };
        std::vector<Move> moves;
        for (uint8_t s : ownableSquares) {
            if (s > square || h.owner[s] != player) continue;
            const Square& sq = state.squares[s];
            Holdings after = h;
            Move m{s, HoldingsMove::Keep, 0, 0};
            if (sq.bankrupt) {
                after.bankrupt[s] = false;
                m.move = HoldingsMove::Recover;
                m.cost = sq.recoveryCost;
            } else if (sq.group <= 7 && OwnsWholeGroup(state, player, sq.group) && sq.offices < kMaxOffices) {
                ++after.offices[s];
                m.move = HoldingsMove::BuildOffice;
                m.cost = sq.officeCost;
            } else {
                continue;
            }
            m.gain = value.Earning(after, player) - now - m.cost;
            if (m.gain > 0) moves.push_back(m);
        }
        std::sort(moves.begin(), moves.end(),
                  [](const Move& a, const Move& b) { return a.gain * b.cost > b.gain * a.cost; });
        double cash = state.players[player].cash;
        const double reserve = Knob(12, 0) * Reserve(value, h, player);
        for (const Move& m : moves) {
            // An office needs more cash than its cost, a recovery as much.
            const bool affords = m.move == HoldingsMove::BuildOffice ? cash > m.cost : cash >= m.cost;
            if (!affords || cash - m.cost < reserve) continue;
            if (m.square == square) return m.move;
            cash -= m.cost;
        }
        return HoldingsMove::Keep;
    }

    // What loses least of its worth for each dollar it raises goes first.
    std::vector<SaleStep> SellsToPay(const GameState& state, int debtor, int16_t amount) const override {
        if (Knob(17, 0)) return ClassicStrategy().SellsToPay(state, debtor, amount);
        const BoardValue value(state);
        Holdings h = HoldingsOf(state);
        double cash = state.players[debtor].cash;
        std::vector<SaleStep> steps;
        while (cash <= amount) {
            const double now = value.Earning(h, debtor);
            double bestLoss = 0;
            std::optional<SaleStep> best;
            double raised = 0;
            for (uint8_t s : ownableSquares) {
                if (h.owner[s] != debtor || h.bankrupt[s]) continue;
                const Square& sq = state.squares[s];
                Holdings after = h;
                SaleStep step{SaleStep::Kind::SellOffice, s};
                double raises;
                if (h.offices[s] > 0) {
                    --after.offices[s];
                    raises = sq.officeCost;
                } else {
                    after.bankrupt[s] = true;
                    step.kind = SaleStep::Kind::Bankrupt;
                    raises = sq.liquidationValue;
                }
                if (raises <= 0) continue;
                const double loss = (now - value.Earning(after, debtor) - raises) / raises;
                if (!best || loss < bestLoss) {
                    best = step;
                    bestLoss = loss;
                    raised = raises;
                }
            }
            if (!best) break;  // all it has would not do: it forfeits
            steps.push_back(*best);
            if (best->kind == SaleStep::Kind::SellOffice)
                --h.offices[best->square];
            else
                h.bankrupt[best->square] = true;
            cash += raised;
        }
        return steps;
    }

    Consent ConsentsToDeal(const GameState& state, int computer, const Deal& deal) const override {
        const BoardValue value(state);
        const Holdings before = HoldingsOf(state), after = HoldingsAfter(state, deal);
        const int partner = PartnerIn(deal, computer);
        const double cash = state.players[computer].cash;
        const double mine =
            Utility(value, after, cash + CashIn(deal, computer), computer) - Utility(value, before, cash, computer);
        if (mine < 0) return Consent::NotForThatPrice;
        // Handing over a business, it wants no worse a deal than the other
        // side gets, each counted less what he will pay the other: a share
        // of what the other's holdings gain, as one of the players they earn from.
        if (Gives(deal, computer)) {
            const double hisGain = value.Worth(after, partner) - value.Worth(before, partner);
            const double myGain = value.Worth(after, computer) - value.Worth(before, computer);
            const double theirs = hisGain + CashIn(deal, partner);
            const double myRent = Knob(23, 1) * hisGain / std::max(1, value.Opponents(partner));
            const double theirRent = Knob(23, 1) * myGain / std::max(1, value.Opponents(computer));
            if (theirs - theirRent > mine - myRent + kEvenDeal) return Consent::NotForThatPrice;
        }
        const double cashIn = CashIn(deal, computer);
        if (cashIn < 0 && cash + cashIn < Reserve(value, before, computer))
            return Consent::KeepsReserve;
        return Consent::Agrees;
    }

    int CashReserve(const GameState& state, int computer) const override {
        const BoardValue value(state);
        return static_cast<int>(RoundedUp(Reserve(value, HoldingsOf(state), computer), 100));
    }

    std::optional<Deal> ProposesDeal(const GameState& state, int player) const override {
        if (Knob(15, 0)) return std::nullopt;
        if (!InGame(state, player)) return std::nullopt;
        const BoardValue value(state);
        const Holdings h = HoldingsOf(state);
        const double myCash = state.players[player].cash;
        const double myWorth = Utility(value, h, myCash, player);
        struct Candidate {
            Deal deal;
            double gain;   // its own, before the money
            double score;  // its own after the money, and what it keeps from a rival
        };
        std::vector<Candidate> candidates;
        for (int q = 1; q <= std::min<int>(state.playerCount, 6); ++q) {
            if (q == player || !InGame(state, q)) continue;
            const double hisWorth = value.Worth(h, q);
            std::vector<int> wanted, offered;
            for (uint8_t s : ownableSquares) {
                if (h.owner[s] == q && (HoldsOfItsSet(h, s, player) || RivalCompletedBy(state, h, s, q)))
                    wanted.push_back(s);
                if (h.owner[s] == player && HoldsOfItsSet(h, s, q)) offered.push_back(s);
            }
            auto consider = [&](uint64_t gives, uint64_t takes) {
                Deal d{static_cast<uint8_t>(player), static_cast<uint8_t>(q), gives, takes, 0};
                const Holdings after = HoldingsAfter(state, d);
                const double gain = Utility(value, after, myCash, player) - myWorth;
                const double his = value.Worth(after, q) - hisWorth;
                if (Knob(22, 1) && gain + his <= 0 && gain <= 0) return;
                candidates.push_back({d, gain, his});
            };
            for (int t : wanted) {
                consider(0, SquareBit(t));
                for (int s : offered) consider(SquareBit(s), SquareBit(t));
            }
            for (int s : offered) consider(SquareBit(s), 0);
        }
        // The most promising first: what it and the other side gain together.
        std::sort(candidates.begin(), candidates.end(),
                  [](const Candidate& a, const Candidate& b) { return a.gain + a.score > b.gain + b.score; });
        if (candidates.size() > kDealsPriced) candidates.resize(kDealsPriced);
        std::optional<Deal> best;
        double bestScore = 0;
        for (Candidate& c : candidates) {
            if (!Priced(state, value, c.deal, c.gain, c.score)) continue;
            const double score = Utility(value, HoldingsAfter(state, c.deal), myCash - c.deal.cash, player) - myWorth +
                                 Denial(state, value, h, c.deal, player);
            if (std::getenv("VDEBUG")) std::fprintf(stderr, "deal? p%d->%d gives %lx takes %lx cash %.0f gain %.0f his %.0f score %.0f mycash %.0f\n", player, c.deal.second, (unsigned long)c.deal.fromFirst, (unsigned long)c.deal.fromSecond, c.deal.cash, c.gain, c.score, score, state.players[player].cash);
            if (!best || score > bestScore) {
                best = c.deal;
                bestScore = score;
            }
        }
        return best;
    }

    // Whatever square it chooses, it advances there: the pay check of coming
    // round, and what the square holds for it.
    int ChoosesDestination(const GameState& state, int player) const override {
        const BoardValue value(state);
        const Holdings h = HoldingsOf(state);
        int best = kStartSquare;
        double bestValue = -1e18;
        for (int s = 1; s <= kSquareCount; ++s) {
            const double v = ArrivalValue(value, h, player, s, false);
            if (v > bestValue) {
                best = s;
                bestValue = v;
            }
        }
        return best;
    }

    int ChoosesHotel(const GameState& state, int player) const override {
        const BoardValue value(state);
        const Holdings h = HoldingsOf(state);
        int best = 38;
        double bestValue = -1e18;
        for (int s : {38, 36, 35}) {
            const double v = ArrivalValue(value, h, player, s, true);
            if (v > bestValue) {
                best = s;
                bestValue = v;
            }
        }
        return best;
    }

private:
    // Its holdings and cash together: a dollar it needs for the offices its
    // whole groups can still take counts more than one it has to spare. A
    // function of its own holdings and cash alone, rising with the cash.
    static double Utility(const BoardValue& value, const Holdings& h, double cash, int player) {
        double need = kBaseNeed;
        for (int g = 0; g <= 7; ++g) {
            const auto& group = groupMembers[g];
            if (!std::all_of(group.begin(), group.end(), [&](uint8_t m) { return m == 0 || h.owner[m] == player; }))
                continue;
            for (uint8_t m : group)
                if (m != 0 && !h.bankrupt[m]) need += (kMaxOffices - h.offices[m]) * value.state().squares[m].officeCost;
        }
        return value.Worth(h, player) + cash + kCashPremium * std::clamp(cash, 0.0, need);
    }

    static double Reserve(const BoardValue& value, const Holdings& h, int player) {
        double offices = 0, businesses = 0;
        for (uint8_t s : ownableSquares)
            if (h.owner[s] == player) {
                offices += h.offices[s] * value.state().squares[s].officeCost;
                if (!h.bankrupt[s]) businesses += value.state().squares[s].liquidationValue;
            }
        return std::max(0.0, value.DangerAhead(h, player, kDangerChance) - kOfficesCover * offices - kBusinessesCover * businesses);
    }

    // What player's turns pay owner in rent, a turn.
    static double RentPaidTo(const BoardValue& value, const Holdings& h, int owner) {
        double rent = 0;
        for (uint8_t s : ownableSquares)
            if (h.owner[s] == owner) rent += value.RentPerTurn(h, s);
        return rent;
    }

    // What the businesses a turn begun on `from` may offer it are worth above
    // their price.
    static double BuyingOfATurn(const BoardValue& value, const Holdings& h, int player, int from) {
        const GameState& state = value.state();
        const double worth = value.Worth(h, player);
        double gain = 0;
        for (uint8_t s : ownableSquares) {
            const double chance = value.odds().landingsFrom[from][s];
            if (h.owner[s] != 0 || chance == 0 || state.squares[s].price > state.players[player].cash) continue;
            Holdings after = h;
            after.owner[s] = static_cast<uint8_t>(player);
            gain += chance * std::max(0.0, value.Worth(after, player) - worth - state.squares[s].price);
        }
        return gain;
    }

    // What it keeps from a rival by taking a business he needs: a share of
    // what it would add to his holdings.
    static double Denial(const GameState& state, const BoardValue& value, const Holdings& h, const Deal& deal,
                         int player) {
        double kept = 0;
        for (uint8_t s : ownableSquares) {
            if (!(deal.fromSecond & SquareBit(s))) continue;
            const int rival = RivalCompletedBy(state, h, s, player);
            if (rival == 0 || rival == deal.second) continue;
            Holdings his = h;
            his.owner[s] = static_cast<uint8_t>(rival);
            kept += kDenialShare * std::max(0.0, value.Worth(his, rival) - value.Worth(h, rival));
        }
        return kept;
    }

    // The money of the deal: against a computer the least it agrees to,
    // found by halving; to a human a share of what both gain, rounded in his
    // favour, and never what he refused before. False when there is no price
    // both sides agree to.
    bool Priced(const GameState& state, const BoardValue& value, Deal& deal, double gain, double his) const {
        const int me = deal.first, q = deal.second;
        const double myCash = state.players[me].cash, hisCash = state.players[q].cash;
        const Holdings before = HoldingsOf(state), after = HoldingsAfter(state, deal);
        const double mineBefore = Utility(value, before, myCash, me);
        // What it gains paying cash (less the more it pays).
        auto mine = [&](double cash) { return Utility(value, after, myCash - cash, me) - mineBefore; };
        // The most it would pay and still gain enough.
        double most = std::min(myCash - Knob(24, 0), gain - kLeastGain);
        if (most < -hisCash || mine(most) < kLeastGain) {
            double low = -hisCash, high = most;
            if (mine(low) < kLeastGain) return false;
            while (high - low > kDealPriceStep / 2) {
                const double mid = (low + high) / 2;
                (mine(mid) >= kLeastGain ? low : high) = mid;
            }
            most = low;
        }
        const bool computer = state.players[q].isComputer || state.madeHumanThisTurn[q];
        if (computer) {
            const ComputerStrategy& other = StrategyFor(state, q);
            auto agrees = [&](double cash) {
                Deal d = deal;
                d.cash = cash;
                return other.ConsentsToDeal(state, q, d) == Consent::Agrees;
            };
            double low = -hisCash, high = most;
            if (high < low || !agrees(high)) return false;
            // Its answer grows kinder the more it is paid.
            while (high - low > kDealPriceStep / 2) {
                const double mid = (low + high) / 2;
                (agrees(mid) ? high : low) = mid;
            }
            deal.cash = std::min(RoundedUp(high, kDealPriceStep), most);
            if (!agrees(deal.cash)) deal.cash = high;
            return ConsentsToDeal(state, me, deal) == Consent::Agrees;
        }
        const double toHim = std::max(kHumanShare * (gain + his), kLeastToAHuman);
        deal.cash = RoundedUp(toHim - his, kDealPriceStep);
        for (const Deal& refused : state.refusedDeals)
            if (refused.first == me && refused.second == q && refused.fromFirst == deal.fromFirst &&
                refused.fromSecond == deal.fromSecond)
                deal.cash = std::max(deal.cash, refused.cash + kBetterOffer);
        if (deal.cash > most || -deal.cash > hisCash) return false;
        return ConsentsToDeal(state, me, deal) == Consent::Agrees;
    }

    // What arriving on square by a card is worth to it.
    static double ArrivalValue(const BoardValue& value, const Holdings& h, int player, int s, bool noRent) {
        const GameState& state = value.state();
        const Player& pl = state.players[player];
        double v = pl.position > s ? kPayCheck : 0;
        const Square& sq = state.squares[s];
        if (sq.price > 0) {
            if (h.owner[s] == 0) {
                if (sq.price <= pl.cash) {
                    Holdings after = h;
                    after.owner[s] = static_cast<uint8_t>(player);
                    v += std::max(0.0, value.Worth(after, player) - value.Worth(h, player) - sq.price);
                }
            } else if (h.owner[s] != player && !noRent) {
                v -= value.Rent(h, s);
            }
        } else if (s == 9) {
            v -= 3000;
        } else if (s == 3) {
            v -= 250;
        } else if (s == kBankSquare) {
            v += 700;
        } else if (s == kReportToCourtSquare) {
            v -= kCourtFee;
        }
        return v;
    }
};

}  // namespace

const ComputerStrategy& StrongStrategy() {
    static const Strong strong;
    return strong;
}

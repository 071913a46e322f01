// The computer that plays by value: every choice weighs what its holdings
// would be worth after it (valuation.h) against the money it costs, and its
// cash reserve is the bill the squares ahead of it may charge before its
// next pay check, not a fixed sum. It puts deals to the other players that
// complete its groups or keep a rival's from being completed, and agrees to
// a deal by its whole holdings and cash before and after.
#include <algorithm>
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
constexpr double kDangerChance = 0.2;
// ...less this share of its offices and of its businesses' liquidation
// values, which a forced sale raises (the offices at their cost).
constexpr double kOfficesCover = 0.5;
constexpr double kBusinessesCover = 0.5;
// What it keeps from a rival by taking a business he would take otherwise
// (from the bank, or the last of his group from a third player): this share
// of what the business would add to his holdings, above its price.
constexpr double kDenialShare = 0.5;
// A dollar it needs for the offices its whole groups can still take (and
// this much besides) counts this much more than one it can spare.
constexpr double kCashPremium = 0.5;
constexpr double kBaseNeed = 3000;
// Paying in a deal it puts, it keeps the bill its moves until the next pay
// check exceed with no more than this chance: a deal can wait.
constexpr double kDealDanger = 0.05;
// Out of court it expects the business it may buy and the rent it may pay in
// a turn; paying the fee saves about this many turns of waiting.
constexpr double kCourtTurnsSaved = 1.5;
// Deals: the least it must gain to put one, and the share of what both sides
// gain together that it offers a human (at least kLeastToAHuman).
constexpr double kLeastGain = 500;
constexpr double kHumanShare = 0.3;
constexpr double kLeastToAHuman = 500;
// A human who refused an offer is offered the same businesses again only for
// this much more.
constexpr double kBetterOffer = 1000;
// It hands over a business only when the other side, after what each will
// pay the other in rent, comes out no better than itself by more than this.
constexpr double kEvenDeal = 100;
// Of the deals that promise most to both sides together, this many are
// priced against the other side's own answer.
constexpr std::size_t kDealsPriced = 40;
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
        const BoardValue value(state);
        const Holdings h = HoldingsOf(state);
        Holdings after = h;
        after.owner[square] = static_cast<uint8_t>(player);
        const double price = state.squares[square].price;
        const double cash = state.players[player].cash;
        if (cash < price) return false;
        double gain = Utility(value, after, cash - price, player) - Utility(value, h, cash, player);
        // Left with the bank, it goes to a rival sooner or later: to the one
        // it would be worth most to, say.
        double rivals = 0;
        for (int r = 1; r <= std::min<int>(state.playerCount, 6); ++r) {
            if (r == player || !InGame(state, r)) continue;
            Holdings his = h;
            his.owner[square] = static_cast<uint8_t>(r);
            rivals = std::max(rivals, value.Worth(his, r) - value.Worth(h, r) - price);
        }
        gain += kDenialShare * rivals;
        if (gain < 0) return false;
        // Into its reserve only when what it gains covers what it spends of it.
        const double spent = std::clamp(Reserve(value, h, player) - (cash - price), 0.0, price);
        return gain >= spent;
    }

    CourtMove InCourt(const GameState& state, int player, const RandomDraw&) const override {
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
    // squares not yet passed (this one and those before it), those that
    // bring most for their cost are taken while the cash lasts.
    HoldingsMove LooksAfter(const GameState& state, int player, int square) const override {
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
        // No reserve: a forced sale gets an office's cost back whole, and a
        // business back into bankruptcy nine tenths of its recovery.
        double cash = state.players[player].cash;
        for (const Move& m : moves) {
            // An office needs more cash than its cost, a recovery as much.
            const bool affords = m.move == HoldingsMove::BuildOffice ? cash > m.cost : cash >= m.cost;
            if (!affords) continue;
            if (m.square == square) return m.move;
            cash -= m.cost;
        }
        return HoldingsMove::Keep;
    }

    // What loses least of its worth for each dollar it raises goes first.
    std::vector<SaleStep> SellsToPay(const GameState& state, int debtor, int16_t amount) const override {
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
        return Answer(Weigh(value, computer, deal), CashIn(deal, computer));
    }

    int CashReserve(const GameState& state, int computer) const override {
        const BoardValue value(state);
        return static_cast<int>(RoundedUp(Reserve(value, HoldingsOf(state), computer), 100));
    }

    std::optional<Deal> ProposesDeal(const GameState& state, int player) const override {
        if (!InGame(state, player)) return std::nullopt;
        const BoardValue value(state);
        const Holdings h = HoldingsOf(state);
        const double myCash = state.players[player].cash;
        const double myWorth = Utility(value, h, myCash, player);
        struct Candidate {
            Deal deal;
            double gain, his;  // what it and the other side gain, before the money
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
                  [](const Candidate& a, const Candidate& b) { return a.gain + a.his > b.gain + b.his; });
        if (candidates.size() > kDealsPriced) candidates.resize(kDealsPriced);
        std::optional<Deal> best;
        double bestScore = 0;
        for (Candidate& c : candidates) {
            if (!Priced(state, value, c.deal, c.gain, c.his)) continue;
            // What it gains after the money, and what it keeps from a rival.
            const double score = Utility(value, HoldingsAfter(state, c.deal), myCash - c.deal.cash, player) -
                                 myWorth + Denial(state, value, h, c.deal, player);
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
    // What a deal is worth to the computer on one side of it, but for its money.
    struct Weighed {
        double before, worth, need;  // its utility before, its holdings' worth and need after
        double cash, reserve;
        bool gives;
        double myGain, hisGain;  // the two sides' holdings, before the money
        int myOpponents, hisOpponents;
    };

    static Weighed Weigh(const BoardValue& value, int computer, const Deal& deal) {
        const GameState& state = value.state();
        const Holdings before = HoldingsOf(state), after = HoldingsAfter(state, deal);
        const int partner = PartnerIn(deal, computer);
        Weighed w;
        w.cash = state.players[computer].cash;
        w.before = Utility(value, before, w.cash, computer);
        w.worth = value.Worth(after, computer);
        w.need = Need(value, after, computer);
        w.reserve = Reserve(value, before, computer);
        w.gives = Gives(deal, computer);
        w.myGain = w.worth - value.Worth(before, computer);
        w.hisGain = w.gives ? value.Worth(after, partner) - value.Worth(before, partner) : 0;
        w.myOpponents = std::max(1, value.Opponents(computer));
        w.hisOpponents = std::max(1, value.Opponents(partner));
        return w;
    }

    // Its answer when it gets cashIn (negative: pays) and the other side the opposite.
    static Consent Answer(const Weighed& w, double cashIn) {
        const double mine = w.worth + CashWorth(w.cash + cashIn, w.need) - w.before;
        if (mine < 0) return Consent::NotForThatPrice;
        // Handing over a business, it wants no worse a deal than the other
        // side gets, each counted less what he will pay the other: a share of
        // what the other's holdings gain, as one of the players they earn from.
        if (w.gives) {
            const double theirs = w.hisGain - cashIn;
            const double myRent = w.hisGain / w.hisOpponents, theirRent = w.myGain / w.myOpponents;
            if (theirs - theirRent > mine - myRent + kEvenDeal) return Consent::NotForThatPrice;
        }
        if (cashIn < 0 && w.cash + cashIn < w.reserve) return Consent::KeepsReserve;
        return Consent::Agrees;
    }

    // Its holdings and cash together: a dollar it needs for the offices its
    // whole groups can still take counts more than one it has to spare. A
    // function of its own holdings and cash alone, rising with the cash.
    static double Utility(const BoardValue& value, const Holdings& h, double cash, int player) {
        return value.Worth(h, player) + CashWorth(cash, Need(value, h, player));
    }
    static double CashWorth(double cash, double need) { return cash + kCashPremium * std::clamp(cash, 0.0, need); }
    static double Need(const BoardValue& value, const Holdings& h, int player) {
        double need = kBaseNeed;
        for (int g = 0; g <= 7; ++g) {
            const auto& group = groupMembers[g];
            if (!std::all_of(group.begin(), group.end(), [&](uint8_t m) { return m == 0 || h.owner[m] == player; }))
                continue;
            for (uint8_t m : group)
                if (m != 0 && !h.bankrupt[m]) need += (kMaxOffices - h.offices[m]) * value.state().squares[m].officeCost;
        }
        return need;
    }

    // The cash it keeps in hand (kDangerChance).
    static double Reserve(const BoardValue& value, const Holdings& h, int player) {
        double offices = 0, businesses = 0;
        for (uint8_t s : ownableSquares)
            if (h.owner[s] == player) {
                offices += h.offices[s] * value.state().squares[s].officeCost;
                if (!h.bankrupt[s]) businesses += value.state().squares[s].liquidationValue;
            }
        return std::max(0.0, value.DangerAhead(h, player, kDangerChance) - kOfficesCover * offices -
                                 kBusinessesCover * businesses);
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
        // gain and his: what each side gains before the money.
        const int me = deal.first, q = deal.second;
        const double myCash = state.players[me].cash, hisCash = state.players[q].cash;
        const Holdings before = HoldingsOf(state), after = HoldingsAfter(state, deal);
        const double mineBefore = Utility(value, before, myCash, me);
        const double worthAfter = value.Worth(after, me), needAfter = Need(value, after, me);
        // What it gains paying cash (less the more it pays).
        auto mine = [&](double cash) { return worthAfter + CashWorth(myCash - cash, needAfter) - mineBefore; };
        // The most it would pay, keeping its cash for the danger ahead and
        // still gaining enough.
        double most = myCash - value.DangerAhead(after, me, kDealDanger);
        if (mine(most) < kLeastGain) {
            double low = -hisCash, high = most;
            if (high < low || mine(low) < kLeastGain) return false;
            while (high - low > kDealPriceStep / 2) {
                const double mid = (low + high) / 2;
                (mine(mid) >= kLeastGain ? low : high) = mid;
            }
            most = low;
        }
        const bool computer = state.players[q].isComputer || state.madeHumanThisTurn[q];
        if (computer) {
            const ComputerStrategy& other = StrategyFor(state, q);
            // Another Strong computer is weighed once and asked at each price.
            std::optional<Weighed> his;
            if (&other == this) his = Weigh(value, q, deal);
            auto agrees = [&](double cash) {
                if (his) return Answer(*his, cash) == Consent::Agrees;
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

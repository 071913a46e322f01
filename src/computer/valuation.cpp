// The worth of holdings by the board's landing odds.
#include "computer/valuation.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "computer/computer_player.h"
#include "computer/rule_constants.h"

namespace {

// An average throw: what the dice pair's rent is weighed at when its landing
// is not already weighed by its throw.
constexpr double kAverageThrow = 7;
// Fees of the squares that charge them.
constexpr int kLaughBreak = 3, kLaughBreakFee = 250;
constexpr int kIncorporationFees = 9, kIncorporationFee = 3000;

bool InDicePair(int s) { return s == dicePair[0] || s == dicePair[1]; }

// The members of a set that earn for owner.
template <std::size_t N>
int Earners(const Holdings& h, const std::array<uint8_t, N>& set, int owner) {
    // Zero entries are padding in the set. A bankrupt member drops out of the count, so it lowers
    // the rent of the others.
    return static_cast<int>(
        std::count_if(set.begin(), set.end(), [&](uint8_t m) { return m != 0 && h.owner[m] == owner && !h.bankrupt[m]; }));
}

bool DicePairWhole(const Holdings& h, int owner) {
    // The partner counts even in bankruptcy, as the rent has it.
    return h.owner[dicePair[0]] == owner && h.owner[dicePair[1]] == owner;
}

}  // namespace

// Squares count from 1; entry 0 keeps its default of no owner, which is what a padding 0 in a set
// would read.
Holdings HoldingsOf(const GameState& state) {
    Holdings h;
    for (int s = 1; s <= kSquareCount; ++s) {
        const Square& sq = state.squares[s];
        h.owner[s] = sq.owner;
        h.offices[s] = sq.offices;
        h.bankrupt[s] = sq.bankrupt;
    }
    return h;
}

Holdings HoldingsAfter(const GameState& state, const Deal& deal) {
    Holdings h = HoldingsOf(state);
    // Only owners change: offices and bankruptcy stay with the square, as they do when a deal is
    // carried out.
    for (uint8_t s : ownableSquares) h.owner[s] = static_cast<uint8_t>(OwnerAfter(state, deal, s));
    return h;
}

// Both state_ and odds_ are references, so what they refer to must outlive this object. w_ and
// inGame_ must be set before TurnsAhead and FutureOffices are called here.
BoardValue::BoardValue(const GameState& state, ValueWeights weights)
    : state_(state), odds_(OddsOfBoard(state)), w_(weights) {
    for (int p = 1; p <= std::min<int>(state_.playerCount, 6); ++p) inGame_ += state_.players[p].icon != 0;
    const double turns = TurnsAhead(std::max(inGame_ - 1, 0));
    for (const auto& group : groupMembers)
        for (uint8_t m : group)
            if (m != 0)
                for (int k = 0; k <= kMaxOffices; ++k) future_[m][k] = FutureOffices(m, k, turns);
}

double BoardValue::Rent(const Holdings& h, int s) const {
    const int owner = h.owner[s];
    if (owner == 0 || h.bankrupt[s]) return 0;
    const Square& sq = state_.squares[s];
    if (InDicePair(s)) return kAverageThrow * (DicePairWhole(h, owner) ? 100 : 50);
    // The count picks the rent: three earning members read rent[2]. The floor of 1 keeps the index
    // from going below 0.
    if (InQuartetA(s)) return sq.rent[std::max(Earners(h, quartetA, owner), 1) - 1];
    if (InQuartetB(s)) return sq.rent[std::max(Earners(h, quartetB, owner), 1) - 1];
    return sq.rent[std::min<int>(h.offices[s], kMaxOffices)];
}

double BoardValue::RentPerTurn(const Holdings& h, int s) const {
    if (InDicePair(s)) {
        const int owner = h.owner[s];
        if (owner == 0 || h.bankrupt[s]) return 0;
        // throwTotals already carries the throw, so Rent, with its average of 7, must not be used
        // here or the dice would count twice.
        return odds_.throwTotals[s] * (DicePairWhole(h, owner) ? 100 : 50);
    }
    return odds_.landings[s] * Rent(h, s);
}

double BoardValue::TurnsAhead(int opponents) const {
    // With the default weights one opponent gives max(12, 24) = 24 turns and five give 60; with
    // nobody left to pay, no rent is ahead.
    return opponents == 0 ? 0 : std::max(w_.rounds * opponents, w_.leastTurns);
}

int BoardValue::Opponents(int player) const {
    int n = 0;
    for (int p = 1; p <= std::min<int>(state_.playerCount, 6); ++p) n += p != player && state_.players[p].icon != 0;
    return n;
}

double BoardValue::FutureOffices(int s, int offices, double turns) const {
    const Square& sq = state_.squares[s];
    double best = 0;
    for (int j = offices + 1; j <= kMaxOffices; ++j) {
        // Each target count is weighed as one jump from the present count, so a poor first office
        // can't hide a good second one. With landing odds 0.025, 24 turns, offices at $500 and the
        // default weights, a rent gain of 400 for one gives 144 - 150 = -6, but 1000 for two gives
        // 360 - 300 = 60, and 60 is returned. Starting from 0 means that building is never counted
        // as a loss.
        const double rent = odds_.landings[s] * (sq.rent[j] - sq.rent[offices]) * turns * w_.futureRent;
        best = std::max(best, rent - w_.futureCost * (j - offices) * sq.officeCost);
    }
    return best;
}

double BoardValue::Earning(const Holdings& h, int player) const {
    const int opponents = Opponents(player);
    const double turns = TurnsAhead(opponents);
    // Worked out once for the players in the game.
    const bool kept = opponents == inGame_ - 1;
    auto future = [&](int m, int k) { return kept ? future_[m][k] : FutureOffices(m, k, turns); };
    double worth = 0;
    for (uint8_t s : ownableSquares) {
        if (h.owner[s] != player || h.bankrupt[s]) continue;
        const Square& sq = state_.squares[s];
        worth += sq.liquidationValue + h.offices[s] * sq.officeCost + turns * RentPerTurn(h, s);
    }
    for (int g = 0; g <= 7; ++g) {
        const auto& group = groupMembers[g];
        int held = 0, size = 0;
        double offices = 0;
        for (uint8_t m : group) {
            if (m == 0) continue;
            ++size;
            held += h.owner[m] == player;
            // Members he lacks are counted from no offices, so the sum stands for the group as if
            // he held it all, before his share is applied.
            if (!h.bankrupt[m]) offices += future(m, h.owner[m] == player ? std::min<int>(h.offices[m], kMaxOffices) : 0);
        }
        // With the default weight, one of three members counts 0.3 * 1/9, about 3% of the sum, and
        // two count 0.3 * 4/9, about 13%. The product starts with a double, so the division keeps
        // its fraction.
        if (held == size)
            worth += offices;
        else if (held > 0)
            worth += w_.partGroup * held * held / (size * size) * offices;
    }
    return worth;
}

double BoardValue::Worth(const Holdings& h, int player) const {
    const double asIs = Earning(h, player);
    double worth = asIs;
    // A business in bankruptcy is worth what taking it out would add.
    for (uint8_t s : ownableSquares) {
        if (h.owner[s] != player || !h.bankrupt[s]) continue;
        // Each business is recovered alone in a fresh copy and compared with the same asIs, so the
        // gain includes what it does for its set, but not what two recoveries would add together.
        Holdings out = h;
        out.bankrupt[s] = false;
        // Recovery is a choice, so one that costs more than it adds counts as 0.
        worth += std::max(0.0, Earning(out, player) - asIs - state_.squares[s].recoveryCost);
    }
    return std::round(worth);
}

double BoardValue::DangerAhead(const Holdings& h, int player, double chance) const {
    const SquareOdds& landing = odds_.landingsAhead[state_.players[player].position];
    std::vector<std::pair<double, double>> bills;  // (amount, chance)
    for (uint8_t s : ownableSquares)
        if (h.owner[s] != 0 && h.owner[s] != player && landing[s] > 0) bills.emplace_back(Rent(h, s), landing[s]);
    bills.emplace_back(kIncorporationFee, landing[kIncorporationFees]);
    bills.emplace_back(kLaughBreakFee, landing[kLaughBreak]);
    // Dearest first, so the running sum below is the chance of meeting a bill at least as large as
    // the current one.
    std::sort(bills.begin(), bills.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    double exceeded = 0;
    for (const auto& [amount, odds] : bills) {
        exceeded += odds;
        // With a chance of 0.10 and bills of 3000 at 0.04, 900 at 0.05 and 500 at 0.03, the sums
        // run 0.04, 0.09, 0.12 and 500 is returned: the dearer bills together stay within the
        // chance. If the sum never passes it, the answer is 0.
        if (exceeded > chance) return amount;
    }
    return 0;
}

double BoardValue::RentOfATurn(const Holdings& h, int player, int from) const {
    double rent = 0;
    for (uint8_t s : ownableSquares) {
        if (h.owner[s] == 0 || h.owner[s] == player || h.bankrupt[s]) continue;
        // The dice pair goes round Rent here too, since throwTotalsFrom already holds the throw.
        if (InDicePair(s))
            rent += odds_.throwTotalsFrom[from][s] * (DicePairWhole(h, h.owner[s]) ? 100 : 50);
        else
            rent += odds_.landingsFrom[from][s] * Rent(h, s);
    }
    // The two fixed fees are part of the result, so it is not 0 even when nobody else owns a
    // business, if either square can be reached.
    return rent + odds_.landingsFrom[from][kIncorporationFees] * kIncorporationFee +
           odds_.landingsFrom[from][kLaughBreak] * kLaughBreakFee;
}

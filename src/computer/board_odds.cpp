// The landing odds of the board, from the rules of a turn as the game plays
// them (game/movement, rules/card_effects): a turn is followed throw by throw
// as a spread of chances over the squares, never by sampling, and the turns
// of a long game are the chain's stationary spread.
#include "computer/board_odds.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDeckOneCards = 17;  // 19, less two without an effect
constexpr int kDeckTwoCards = 19;

// Where a card leaves the player, and how.
struct CardMove {
    enum class Kind { Stay, AdvanceTo, MoveTo, Back3, Court } kind = Kind::Stay;
    int square = 0;
    bool noRent = false;
    bool cashOfAPayCheck = false;  // "Advance to START. Collect $4000."
};

// The cards that move, by deck; every other card leaves the player where he
// is. The choice of any square is taken as START and that of a hotel as
// REGAL HILLS, the computer's own choices.
CardMove DeckOneCard(int k) {
    using K = CardMove::Kind;
    static const int cards[kDeckOneCards] = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    switch (cards[k]) {
        case 2: return {K::AdvanceTo, 13, true};
        case 3: return {K::AdvanceTo, 27};
        case 4: return {K::AdvanceTo, 15};
        case 6: return {K::Court};
        case 13: return {K::AdvanceTo, 28};
        case 17: return {K::AdvanceTo, 8, true};
        default: return {};
    }
}

CardMove DeckTwoCard(int k) {
    using K = CardMove::Kind;
    switch (20 + k) {
        case 21: return {K::AdvanceTo, kBankSquare};
        case 22: return {K::MoveTo, kStartSquare, false, true};
        case 26: return {K::AdvanceTo, 11, true};
        case 27: return {K::AdvanceTo, 33};
        case 28: return {K::AdvanceTo, 40};
        case 29: return {K::Back3};
        case 30: return {K::AdvanceTo, kStartSquare};
        case 34: return {K::AdvanceTo, 38, true};
        default: return {};
    }
}

enum class Deck { None, One, Two };

struct Board {
    std::array<Deck, kSquareCount + 1> deck{};
    bool operator==(const Board&) const = default;
};

Board BoardIn(const GameState& state) {
    Board b;
    for (int s = 1; s <= kSquareCount; ++s) {
        const int picture = state.squares[s].picture;
        b.deck[s] = InDeckOnePictures(picture) ? Deck::One : InDeckTwoPictures(picture) ? Deck::Two : Deck::None;
    }
    return b;
}

// One turn begun on a square, followed as chances.
class Turn {
public:
    Turn(const Board& board, BoardOdds& odds, int from) : board_(board), odds_(odds), from_(from) {}

    void Play() {
        SquareOdds at{};
        at[from_] = 1;
        for (int doubles = 0; doubles < 3; ++doubles) {
            SquareOdds again{};
            for (int s = 1; s <= kSquareCount; ++s) {
                if (at[s] == 0) continue;
                for (int d1 = 1; d1 <= 6; ++d1)
                    for (int d2 = 1; d2 <= 6; ++d2) Throw(s, at[s] / 36, d1 + d2, d1 == d2, doubles, again);
            }
            at = again;
        }
    }

private:
    void Throw(int s, double p, int total, bool isDouble, int doubles, SquareOdds& again) {
        int to = s + total;
        if (to > kSquareCount) {
            to -= kSquareCount;
            odds_.payChecksFrom[from_] += p;
        }
        // The third double: to court from where the throw went, no landing.
        if (isDouble && doubles == 2) return ToCourt(p);
        const bool rollsAgain = isDouble;
        const Deck deck = board_.deck[to];
        if (deck == Deck::None) return Land(to, p, total, false, rollsAgain, again);
        const int cards = deck == Deck::One ? kDeckOneCards : kDeckTwoCards;
        for (int k = 0; k < cards; ++k) {
            const CardMove card = deck == Deck::One ? DeckOneCard(k) : DeckTwoCard(k);
            const double q = p / cards;
            int where = to;
            switch (card.kind) {
                case CardMove::Kind::Stay: break;
                case CardMove::Kind::Court: ToCourt(q); continue;
                case CardMove::Kind::AdvanceTo:
                    if (to > card.square) odds_.payChecksFrom[from_] += q;
                    where = card.square;
                    break;
                case CardMove::Kind::MoveTo: where = card.square; break;
                case CardMove::Kind::Back3: where = to > 3 ? to - 3 : to - 3 + kSquareCount; break;
            }
            if (card.cashOfAPayCheck) odds_.payChecksFrom[from_] += q;
            Land(where, q, total, card.noRent, rollsAgain, again);
        }
    }

    void Land(int s, double p, int total, bool noRent, bool rollsAgain, SquareOdds& again) {
        if (s == kReportToCourtSquare) return ToCourt(p);
        odds_.resting[s] += p;
        // A card's "no rent" visit is to a business; elsewhere it means nothing.
        if (!noRent) {
            odds_.landingsFrom[from_][s] += p;
            odds_.throwTotalsFrom[from_][s] += p * total;
        }
        (rollsAgain ? again : odds_.next[from_])[s] += p;
    }

    // The turn ends in court.
    void ToCourt(double p) {
        odds_.resting[kCourtSquare] += p;
        odds_.next[from_][kCourtSquare] += p;
    }

    const Board& board_;
    BoardOdds& odds_;
    int from_;
};

BoardOdds WorkOut(const Board& board) {
    BoardOdds odds;
    // resting is collected per turn first, then weighed by where turns begin.
    std::array<SquareOdds, kSquareCount + 1> restingFrom{};
    for (int from = 1; from <= kSquareCount; ++from) {
        odds.resting = {};
        Turn(board, odds, from).Play();
        restingFrom[from] = odds.resting;
    }

    // Where the turns of a long game begin: the chain's stationary spread.
    SquareOdds start{};
    start[kStartSquare] = 1;
    for (int round = 0; round < 10000; ++round) {
        SquareOdds after{};
        for (int s = 1; s <= kSquareCount; ++s)
            for (int t = 1; t <= kSquareCount; ++t) after[t] += start[s] * odds.next[s][t];
        double change = 0;
        for (int s = 1; s <= kSquareCount; ++s) change += std::fabs(after[s] - start[s]);
        // Averaged with the step before, which damps any swing between squares.
        for (int s = 1; s <= kSquareCount; ++s) start[s] = (start[s] + after[s]) / 2;
        if (change < 1e-13) break;
    }

    odds.turnStarts = start;
    odds.resting = {};
    double moves = 0;
    for (int s = 1; s <= kSquareCount; ++s) {
        odds.payChecks += start[s] * odds.payChecksFrom[s];
        for (int t = 1; t <= kSquareCount; ++t) {
            odds.landings[t] += start[s] * odds.landingsFrom[s][t];
            odds.throwTotals[t] += start[s] * odds.throwTotalsFrom[s][t];
            odds.resting[t] += start[s] * restingFrom[s][t];
        }
    }
    for (int t = 1; t <= kSquareCount; ++t) moves += odds.resting[t];
    for (int t = 1; t <= kSquareCount; ++t) odds.resting[t] /= moves;

    for (int from = 1; from <= kSquareCount; ++from) {
        const int turns = std::clamp((kSquareCount + 1 - from + 7) / 8, 1, 5);
        SquareOdds at{};
        at[from] = 1;
        for (int k = 0; k < turns; ++k) {
            SquareOdds after{};
            for (int r = 1; r <= kSquareCount; ++r) {
                if (at[r] == 0) continue;
                for (int s = 1; s <= kSquareCount; ++s) {
                    odds.landingsAhead[from][s] += at[r] * odds.landingsFrom[r][s];
                    after[s] += at[r] * odds.next[r][s];
                }
            }
            at = after;
        }
    }
    return odds;
}

}  // namespace

const BoardOdds& OddsOfBoard(const GameState& state) {
    // One board in a game, and in practice in a program: the last one is kept.
    static Board kept;
    static BoardOdds odds;
    static bool worked = false;
    const Board board = BoardIn(state);
    if (!worked || !(board == kept)) {
        odds = WorkOut(board);
        kept = board;
        worked = true;
    }
    return odds;
}

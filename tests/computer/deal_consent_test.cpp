// A computer's consent to a deal, on the game's own board: the answers to a
// table of deals, and round trips in every order that never leave it holding
// what it had with less money (as it did when it doubled whichever single
// business made or broke a group: selling the cheap one of a pair at twice
// its price and the dear one at its price, then buying back the cheap one at
// its price and the dear one at twice, lost it $1,000 a round, $26,000 with
// five offices on the dear one).
#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "computer/computer_player.h"
#include "on_copy.h"
#include "state/game_state.h"
#include "support/game_fixture.h"

// Answers by name in a failure's report.
void PrintTo(Consent c, std::ostream* os) {
    *os << (c == Consent::Agrees ? "Agrees" : c == Consent::NotForThatPrice ? "NotForThatPrice" : "KeepsReserve");
}

namespace {

// Every pair of an a and a b.
template <typename A, std::size_t N, typename B, std::size_t M>
std::vector<std::pair<A, B>> Pairs(const A (&as)[N], const B (&bs)[M]) {
    std::vector<std::pair<A, B>> pairs;
    for (const A& a : as)
        for (const B& b : bs) pairs.emplace_back(a, b);
    return pairs;
}

// Player 1 is the human, player 2 the computer.
constexpr int kHuman = 1, kComputer = 2;

class DealConsentTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LoadBoard();
        Seat({false, true}, 200000);
    }

    static void Own(int player, std::initializer_list<int> businesses) {
        for (int s : businesses) squares[s].owner = static_cast<uint8_t>(player);
    }

    // The computer's answer to square changing hands at price, asked on a
    // copy of the game.
    static Consent Answer(int square, double price) {
        const int seller = squares[square].owner, buyer = seller == kComputer ? kHuman : kComputer;
        const ::Deal deal{static_cast<uint8_t>(buyer), static_cast<uint8_t>(seller), 0, SquareBit(square), price};
        return AskOnCopy([&](const GameState& state) { return StrategyFor(state, kComputer).ConsentsToDeal(state, kComputer, deal); });
    }

    // The best price the human gets: the least the computer sells for, or the
    // most it pays (in whole dollars, as the entry box takes them).
    static double BestPrice(int square) {
        const bool sells = squares[square].owner == kComputer;
        double agrees = sells ? 1e6 : 0, refuses = sells ? 0 : 1e6;
        EXPECT_EQ(Answer(square, agrees), Consent::Agrees) << square;
        while (std::abs(agrees - refuses) > 1) {
            const double mid = std::floor((agrees + refuses) / 2);
            (Answer(square, mid) == Consent::Agrees ? agrees : refuses) = mid;
        }
        return agrees;
    }

    // Makes the deal if the computer agrees.
    static bool Deal(int square, double price) {
        if (Answer(square, price) != Consent::Agrees) return false;
        const int seller = squares[square].owner, buyer = seller == kComputer ? kHuman : kComputer;
        players[seller].cash += price;
        players[buyer].cash -= price;
        squares[square].owner = static_cast<uint8_t>(buyer);
        return true;
    }
};

TEST_F(DealConsentTest, AnswersByItsWholeHoldingsBeforeAndAfter) {
    struct Case {
        const char* what;
        void (*set)();
        int square;
        double price;
        Consent answer;
    } cases[] = {
        {"a business alone at its price", [] { Own(kComputer, {8}); }, 8, 3000, Consent::Agrees},
        {"a business alone, a dollar less", [] { Own(kComputer, {8}); }, 8, 2999, Consent::NotForThatPrice},
        // Two-business group of 9000 and 10000: 38000 whole, the other alone after.
        {"the cheap one of its whole pair", [] { Own(kComputer, {42, 44}); }, 42, 28000, Consent::Agrees},
        {"the cheap one of its whole pair at twice its price", [] { Own(kComputer, {42, 44}); }, 42, 18000,
         Consent::NotForThatPrice},
        {"the cheap one at twice its price, five offices on the dear one",
         [] { Own(kComputer, {42, 44}); squares[44].offices = 5; }, 42, 18000, Consent::NotForThatPrice},
        {"the dear one of its whole pair", [] { Own(kComputer, {42, 44}); }, 44, 29000, Consent::Agrees},
        {"the dear one of its whole pair, a dollar less", [] { Own(kComputer, {42, 44}); }, 44, 28999,
         Consent::NotForThatPrice},
        // Five offices at 5000 stay with the business.
        {"the one with five offices, group broken already",
         [] { Own(kComputer, {44}); squares[44].offices = 5; }, 44, 35000, Consent::Agrees},
        // Three of 3000, 3000 and 3400: 18800 whole, 6000 the two left.
        {"one of three, the group broken", [] { Own(kComputer, {8, 10, 11}); }, 11, 12800, Consent::Agrees},
        {"one of three, a dollar less", [] { Own(kComputer, {8, 10, 11}); }, 11, 12799, Consent::NotForThatPrice},
        // A quartet's rent goes 7200, 13200, 21600, 32400 a business: one of
        // four sold drops the other three from 32400 to 21600.
        {"one of its four", [] { Own(kComputer, {6, 17, 28, 39}); }, 6, 54000, Consent::Agrees},
        {"one of its four, a dollar less", [] { Own(kComputer, {6, 17, 28, 39}); }, 6, 53999,
         Consent::NotForThatPrice},
        {"one of its four at its price", [] { Own(kComputer, {6, 17, 28, 39}); }, 6, 6000,
         Consent::NotForThatPrice},
        {"one of the dice pair", [] { Own(kComputer, {25, 43}); }, 25, 12000, Consent::Agrees},
        {"one of the dice pair, a dollar less", [] { Own(kComputer, {25, 43}); }, 25, 11999,
         Consent::NotForThatPrice},
        // Completing the human's group gives him more than its price.
        {"the one that completes his group at its list price",
         [] { Own(kHuman, {42}); Own(kComputer, {44}); }, 44, 10000, Consent::NotForThatPrice},
        {"the one that completes his group at what it adds to his",
         [] { Own(kHuman, {42}); Own(kComputer, {44}); }, 44, 29000, Consent::Agrees},
        // His three of 5000 go from 18000 to 27000 of rent each, and the
        // fourth joins them: 45000 to 90000.
        {"the fourth of his quartet, a dollar short",
         [] { Own(kHuman, {7, 18, 29}); Own(kComputer, {40}); }, 40, 44999, Consent::NotForThatPrice},
        {"the fourth of his quartet", [] { Own(kHuman, {7, 18, 29}); Own(kComputer, {40}); }, 40, 45000,
         Consent::Agrees},
        {"a bankrupt business at price less recovery",
         [] { Own(kComputer, {4}); squares[4].bankrupt = true; }, 4, 1340, Consent::Agrees},
        // Buying.
        {"buying one alone at its price", [] { Own(kHuman, {8}); }, 8, 3000, Consent::Agrees},
        {"buying one alone, a dollar more", [] { Own(kHuman, {8}); }, 8, 3001, Consent::NotForThatPrice},
        {"buying what completes its pair", [] { Own(kHuman, {44}); Own(kComputer, {42}); }, 44, 29000,
         Consent::Agrees},
        {"buying what completes its pair, a dollar more", [] { Own(kHuman, {44}); Own(kComputer, {42}); }, 44,
         29001, Consent::NotForThatPrice},
        {"buying the fourth of its quartet", [] { Own(kHuman, {39}); Own(kComputer, {6, 17, 28}); }, 39, 54000,
         Consent::Agrees},
        {"buying a bankrupt one at its price",
         [] { Own(kHuman, {4}); squares[4].bankrupt = true; }, 4, 2400, Consent::NotForThatPrice},
        {"buying at a fair price leaving it $1999",
         [] { Own(kHuman, {8}); players[kComputer].cash = 4999; }, 8, 3000, Consent::KeepsReserve},
        {"buying at a fair price leaving it $2000",
         [] { Own(kHuman, {8}); players[kComputer].cash = 5000; }, 8, 3000, Consent::Agrees},
        {"buying too dear and leaving it nothing: the price is the reason",
         [] { Own(kHuman, {8}); players[kComputer].cash = 4000; }, 8, 4000, Consent::NotForThatPrice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadBoard();
        Seat({false, true}, 200000);
        c.set();
        EXPECT_EQ(Answer(c.square, c.price), c.answer);
    }
}

// Deals of several businesses, swaps and money either way, at each level.
// Classic weighs list prices and sets (a whole group twice, the quartets by
// their rent table, the dice pair twice); Easy a plain sum of list prices
// (a whole group half as much again); Strong the rent the landing odds bring
// and, handing a business over, no better a deal for the other side.
TEST_F(DealConsentTest, AnswersBundlesSwapsAndMoneyEitherWayByItsLevel) {
    using C = Consent;
    struct Case {
        const char* what;
        void (*set)();
        std::vector<int> itGives, itGets;
        double cash;                // from the human to the computer; negative: the computer pays
        C classic, easy, strong;
    } cases[] = {
        {"a lone business at three times its price", [] { Own(kComputer, {8}); }, {8}, {}, 9000,
         C::Agrees, C::Agrees, C::Agrees},
        {"one of its whole group at its price", [] { Own(kComputer, {8, 10, 11}); }, {11}, {}, 3400,
         C::NotForThatPrice, C::NotForThatPrice, C::NotForThatPrice},
        {"two lone businesses for the sum of their prices", [] { Own(kComputer, {8, 13}); }, {8, 13}, {}, 7000,
         C::Agrees, C::Agrees, C::NotForThatPrice},
        {"its lone business for the one that completes its pair",
         [] { Own(kComputer, {42, 8}); Own(kHuman, {44}); }, {8}, {44}, 0, C::Agrees, C::Agrees, C::Agrees},
        {"the one that completes his pair for his lone business",
         [] { Own(kComputer, {44}); Own(kHuman, {42, 8}); }, {44}, {8}, 0,
         C::NotForThatPrice, C::NotForThatPrice, C::NotForThatPrice},
        {"the same with $30000 from him", [] { Own(kComputer, {44}); Own(kHuman, {42, 8}); }, {44}, {8}, 30000,
         C::Agrees, C::Agrees, C::Agrees},
        {"a lone business for a dearer one", [] { Own(kComputer, {8}); Own(kHuman, {13}); }, {8}, {13}, 0,
         C::Agrees, C::Agrees, C::Agrees},
        {"a lone business and $2000 for a business $1000 dearer",
         [] { Own(kComputer, {8}); Own(kHuman, {13}); }, {8}, {13}, -2000,
         C::NotForThatPrice, C::NotForThatPrice, C::NotForThatPrice},
        {"a bankrupt business at its price less the recovery",
         [] { Own(kComputer, {4}); squares[4].bankrupt = true; }, {4}, {}, 1340,
         C::Agrees, C::Agrees, C::NotForThatPrice},
        {"the same at three times that", [] { Own(kComputer, {4}); squares[4].bankrupt = true; }, {4}, {}, 4020,
         C::Agrees, C::Agrees, C::Agrees},
        {"five offices, the group broken, at the price and their cost",
         [] { Own(kComputer, {44}); squares[44].offices = 5; }, {44}, {}, 35000,
         C::Agrees, C::Agrees, C::NotForThatPrice},
        {"one of its four of a quartet at its price", [] { Own(kComputer, {6, 17, 28, 39}); }, {6}, {}, 6000,
         C::NotForThatPrice, C::Agrees, C::NotForThatPrice},
        {"one of its dice pair at half its price", [] { Own(kComputer, {25, 43}); }, {25}, {}, 2000,
         C::NotForThatPrice, C::NotForThatPrice, C::NotForThatPrice},
        {"one of its dice pair at three times its price", [] { Own(kComputer, {25, 43}); }, {25}, {}, 12000,
         C::Agrees, C::Agrees, C::Agrees},
        {"buying a lone business cheap with five offices of his ahead",
         [] {
             Own(kHuman, {8, 10, 11, 13});
             for (int s : {8, 10, 11}) squares[s].offices = 5;
             players[kComputer].cash = 6000;
         },
         {}, {13}, -2000, C::Agrees, C::Agrees, C::KeepsReserve},
    };
    for (const Case& c : cases)
        for (const ComputerLevel level : {ComputerLevel::Classic, ComputerLevel::Easy, ComputerLevel::Strong}) {
            SCOPED_TRACE(std::string(c.what) + ", " + LevelWord(level));
            LoadBoard();
            Seat({false, true}, 200000);
            gameState.levels[kComputer] = level;
            c.set();
            ::Deal deal{kHuman, kComputer, 0, 0, c.cash};
            for (int s : c.itGives) deal.fromSecond |= SquareBit(s);
            for (int s : c.itGets) deal.fromFirst |= SquareBit(s);
            const Consent answer = AskOnCopy(
                [&](const GameState& state) { return StrategyFor(state, kComputer).ConsentsToDeal(state, kComputer, deal); });
            EXPECT_EQ(answer, level == ComputerLevel::Classic ? c.classic
                              : level == ComputerLevel::Easy  ? c.easy
                                                              : c.strong);
        }
}

// Whatever the order of the deals and at the best price the human can get
// for each, selling businesses to the computer and buying them back (or the
// other way round) never leaves the computer holding what it had with less
// money: the holdings weigh the same however they were reached.
TEST_F(DealConsentTest, NoRoundTripLeavesItWithWhatItHadAndLessMoneyAtAnyLevel) {
    struct Start {
        const char* what;
        std::vector<int> computer, human;
        int offices44;
    } starts[] = {
        {"a whole two-business group", {42, 44}, {}, 0},
        {"a whole two-business group, five offices on the dear one", {42, 44}, {}, 5},
        {"a whole three-business group", {8, 10, 11}, {}, 0},
        {"three of a quartet, the fourth the human's", {6, 17, 28}, {39}, 0},
        {"the dice pair and a colour business", {25, 43, 2}, {4}, 0},
    };
    const ComputerLevel levels[] = {ComputerLevel::Classic, ComputerLevel::Easy, ComputerLevel::Strong};
    for (const auto& [st, level] : Pairs(starts, levels)) {
        SCOPED_TRACE(std::string(st.what) + ", " + LevelWord(level));
        std::vector<int> moving = st.computer;
        moving.insert(moving.end(), st.human.begin(), st.human.end());
        std::vector<int> there = moving, back = moving;
        std::sort(there.begin(), there.end());
        do {
            std::sort(back.begin(), back.end());
            do {
                LoadBoard();
                Seat({false, true}, 200000);
                gameState.levels[kComputer] = level;
                for (int s : st.computer) Own(kComputer, {s});
                for (int s : st.human) Own(kHuman, {s});
                squares[44].offices = static_cast<uint8_t>(st.offices44);
                // Every business moves to the other side and back.
                for (int s : there) ASSERT_TRUE(Deal(s, BestPrice(s))) << s;
                for (int s : back) ASSERT_TRUE(Deal(s, BestPrice(s))) << s;
                for (int s : st.computer) ASSERT_EQ(squares[s].owner, kComputer);
                EXPECT_GE(players[kComputer].cash, 200000) << "there " << there[0] << ", back " << back[0];
            } while (std::next_permutation(back.begin(), back.end()));
        } while (std::next_permutation(there.begin(), there.end()));
    }
}

}  // namespace

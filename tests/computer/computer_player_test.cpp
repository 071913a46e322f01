// The computer player's seam: the game state as one value that copies apart
// from the game, and every decision asked of the strategy on a copy (with the
// game's own state empty meanwhile) coming out as the game carries it out.
#include <ostream>
#include <vector>

#include "base/program_exit.h"
#include "computer/computer_player.h"
#include "game/game.h"
#include "on_copy.h"
#include "platform/headless/headless_platform.h"
#include "rules/rules.h"
#include "screen/random.h"
#include "state/game_state.h"
#include "support/game_fixture.h"

void PrintTo(const SaleStep& step, std::ostream* os) {
    *os << (step.kind == SaleStep::Kind::SellOffice ? "SellOffice " : "Bankrupt ") << int(step.square);
}

namespace {

constexpr int kComputer = 1, kHuman = 2;

TEST(GameStateTest, ACopyGoesItsOwnWayFromTheGame) {
    ResetGameState();
    squares[8].owner = 1;
    players[1].cash = 500;
    players[1].name = "ANN";
    playerCount = 2;
    madeHumanThisTurn[2] = true;

    GameState copy = gameState;
    copy.squares[8].owner = 2;
    copy.players[1].cash = 0;
    copy.players[1].name = "BOB";
    copy.playerCount = 3;
    copy.madeHumanThisTurn[2] = false;
    EXPECT_EQ(squares[8].owner, 1);
    EXPECT_EQ(players[1].cash, 500);
    EXPECT_EQ(players[1].name.str(), "ANN");
    EXPECT_EQ(playerCount, 2);
    EXPECT_TRUE(madeHumanThisTurn[2]);

    doublesCount = 2;
    squares[10].offices = 3;
    EXPECT_EQ(copy.doublesCount, 0);
    EXPECT_EQ(copy.squares[10].offices, 0);

    // Put back, the game is the copy again, through its old names too.
    gameState = copy;
    EXPECT_EQ(squares[8].owner, 2);
    EXPECT_EQ(players[1].name.str(), "BOB");
    EXPECT_EQ(playerCount, 3);
    EXPECT_EQ(doublesCount, 0);
    ResetGameState();
}

class ComputerPlayerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseGameDirectory();
        InstallGameHooks();
        Seat({true, false});
        for (int s = 1; s <= kSquareCount; ++s) {
            squares[s].owner = 0;
            squares[s].offices = 0;
            squares[s].bankrupt = false;
        }
        transcript.clear();
    }

    static void Own(std::initializer_list<int> businesses) {
        for (int s : businesses) squares[s].owner = kComputer;
    }

    // Every square's offices and bankruptcy, and every player's cash.
    static void ExpectHoldingsAsIn(const GameState& expected) {
        for (int s = 1; s <= kSquareCount; ++s) {
            EXPECT_EQ(squares[s].offices, expected.squares[s].offices) << "square " << s;
            EXPECT_EQ(squares[s].bankrupt, expected.squares[s].bankrupt) << "square " << s;
        }
        for (int p = 1; p <= 2; ++p) EXPECT_EQ(players[p].cash, expected.players[p].cash) << "player " << p;
    }
};

TEST_F(ComputerPlayerTest, TheBanksOfferIsBoughtAsTheStrategyAnswers) {
    // KEYSTONE HOMES costs 3000; the computer keeps 2000 in hand.
    for (const double cash : {5000.0, 4999.0}) {
        SCOPED_TRACE(cash);
        squares[8].owner = 0;
        players[kComputer].cash = cash;
        players[kComputer].position = 8;
        const bool buys = AskOnCopy(
            [](const GameState& state) { return StrategyFor(state, kComputer).BuysBusiness(state, kComputer, 8); });
        EXPECT_EQ(buys, cash == 5000);

        LandOnSquare(kComputer);

        EXPECT_EQ(squares[8].owner, buys ? kComputer : 0);
        EXPECT_EQ(players[kComputer].cash, buys ? cash - 3000 : cash);
    }
}

TEST_F(ComputerPlayerTest, ThePassOverTheHoldingsMakesTheMovesTheStrategyAnswers) {
    // The whole first colour group with room on two of its businesses, and a
    // bankrupt business of a quartet; the cash runs out before the last move.
    Own({7, 8, 10, 11});
    for (int s : {8, 10, 11}) squares[s].officeCost = 1000;
    squares[10].offices = 4;
    squares[11].offices = 5;
    squares[7].bankrupt = true;
    squares[7].recoveryCost = 500;
    players[kComputer].cash = 3600;
    players[kComputer].position = 9;  // a roll of 3 ends in the court room: nothing to pay

    struct Move {
        int square;
        HoldingsMove move;
    };
    // Asked square by square, the last first, each move carried out on the copy.
    const auto [moves, expected] = AskOnCopy([](GameState& state) {
        std::vector<Move> made;
        for (auto s = ownableSquares.rbegin(); s != ownableSquares.rend(); ++s) {
            if (state.squares[*s].owner != kComputer) continue;
            Square& sq = state.squares[*s];
            const HoldingsMove move = StrategyFor(state, kComputer).LooksAfter(state, kComputer, *s);
            if (move == HoldingsMove::BuildOffice) {
                ++sq.offices;
                state.players[kComputer].cash -= sq.officeCost;
            } else if (move == HoldingsMove::Recover) {
                sq.bankrupt = false;
                state.players[kComputer].cash -= sq.recoveryCost;
            }
            if (move != HoldingsMove::Keep) made.push_back({*s, move});
        }
        return std::pair{made, state};
    });
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].square, 10);
    EXPECT_EQ(moves[0].move, HoldingsMove::BuildOffice);
    EXPECT_EQ(moves[1].square, 8);
    EXPECT_EQ(moves[1].move, HoldingsMove::BuildOffice);
    EXPECT_EQ(moves[2].square, 7);
    EXPECT_EQ(moves[2].move, HoldingsMove::Recover);

    ForceDice({{1, 2}});
    bool turnDone = false;
    ComputerTurn(kComputer, turnDone);

    ExpectHoldingsAsIn(expected);
    EXPECT_EQ(players[kComputer].position, 12);
}

TEST_F(ComputerPlayerTest, ADebtIsRaisedByTheSaleTheStrategyAnswers) {
    using K = SaleStep::Kind;
    struct Case {
        const char* what;
        int16_t amount;
        std::vector<SaleStep> steps;
    };
    // HARBOR MARKET alone, and the first colour group with 2, 2 and 1 offices.
    const Case cases[] = {
        {"covered half-way through the second business's visit", 4500,
         {{K::Bankrupt, 2}, {K::SellOffice, 8}, {K::SellOffice, 10}, {K::SellOffice, 11}, {K::SellOffice, 8},
          {K::SellOffice, 10}}},
        {"never covered: everything is sold, the business with offices left last, and he forfeits", 20000,
         {{K::Bankrupt, 2}, {K::SellOffice, 8}, {K::SellOffice, 10}, {K::SellOffice, 11}, {K::SellOffice, 8},
          {K::SellOffice, 10}, {K::Bankrupt, 10}, {K::Bankrupt, 11}, {K::Bankrupt, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seat({true, false, true}, 0);  // one who forfeits leaves two behind: no winner yet
        transcript.clear();
        for (int s = 1; s <= kSquareCount; ++s) {
            squares[s].owner = 0;
            squares[s].bankrupt = false;
        }
        Own({2, 8, 10, 11});
        squares[2].liquidationValue = 600;
        for (int s : {8, 10, 11}) {
            squares[s].officeCost = 1000;
            squares[s].liquidationValue = 700;
        }
        squares[8].offices = 2;
        squares[10].offices = 2;
        squares[11].offices = 1;

        const auto [steps, expected] = AskOnCopy([&](GameState& state) {
            const auto answer = StrategyFor(state, kComputer).SellsToPay(state, kComputer, c.amount);
            for (const SaleStep& step : answer) {
                Square& sq = state.squares[step.square];
                if (step.kind == K::SellOffice) {
                    --sq.offices;
                    state.players[kComputer].cash += sq.officeCost;
                } else {
                    sq.bankrupt = true;
                    state.players[kComputer].cash += sq.liquidationValue;
                }
            }
            return std::pair{answer, state};
        });
        EXPECT_EQ(steps, c.steps);
        const bool covers = expected.players[kComputer].cash > c.amount;

        PayBank(kComputer, c.amount);

        if (covers) {
            GameState paid = expected;
            paid.players[kComputer].cash -= c.amount;
            ExpectHoldingsAsIn(paid);
        } else {
            EXPECT_EQ(players[kComputer].icon, 0) << "forfeited";
            for (int s : {2, 8, 10, 11}) EXPECT_EQ(squares[s].bankrupt, expected.squares[s].bankrupt) << s;
        }
    }
}

// A seed under which the game's first Random(2000) satisfies want.
template <typename Want>
uint64_t SeedDrawing(Want want) {
    for (uint64_t seed = 1; seed < 100000; ++seed) {
        RandSeed(seed);
        if (want(Random(2000))) return seed;
    }
    ADD_FAILURE() << "no such seed";
    return 1;
}

TEST_F(ComputerPlayerTest, TheCourtIsLeftAsTheStrategyAnswersWithTheGamesRandomNumbers) {
    // With 5000 in hand the computer pays above a threshold of 4000 and a
    // draw of up to 1999: the draw decides.
    const uint64_t lowDraw = SeedDrawing([](int r) { return r < 1000; });
    const uint64_t highDraw = SeedDrawing([](int r) { return r >= 1000; });
    struct Case {
        const char* what;
        double cash;
        int releaseCards;
        uint64_t seed;
        CourtMove move;
        std::vector<std::string> says;  // the message that shows the move carried out; none for a roll
    };
    const Case cases[] = {
        {"a release card", 100000, 1, 1, CourtMove::UseReleaseCard, {"", "Used release from court card", ""}},
        {"above the threshold drawn", 5000, 0, lowDraw, CourtMove::Pay, {"ANN", "You paid  $  2000 to the bank.", ""}},
        {"below the threshold drawn", 5000, 0, highDraw, CourtMove::Roll, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        transcript.clear();
        Player& cpu = players[kComputer];
        cpu.position = kCourtSquare;
        cpu.courtTurns = 1;
        cpu.cash = c.cash;
        cpu.dismissCards = static_cast<uint8_t>(c.releaseCards);
        currentPlayer = kComputer;
        // The question comes once his turn has counted another turn in court.
        RandSeed(c.seed);
        const CourtMove move = AskOnCopy([](GameState& state) {
            state.players[kComputer].courtTurns = 2;
            return StrategyFor(state, kComputer).InCourt(state, kComputer, Random);
        });
        EXPECT_EQ(move, c.move);

        RandSeed(c.seed);
        ForceDice({{1, 2}, {1, 2}});  // no double: a roll stays in court
        try {
            PlayGame();
        } catch (const ProgramExit& e) {
            EXPECT_EQ(e.code, kExitKeysExhausted);  // at the human's turn menu
        }
        if (!c.says.empty()) {
            EXPECT_TRUE(Has(Tabs({"message", c.says[0], c.says[1], c.says[2]})));
            EXPECT_EQ(cpu.courtTurns, 0);
        } else {
            EXPECT_EQ(cpu.position, kCourtSquare);
            EXPECT_EQ(cpu.courtTurns, 2);
            EXPECT_EQ(cpu.cash, c.cash);
        }
    }
}

TEST_F(ComputerPlayerTest, ACardsChoiceTakesTheComputerWhereTheStrategyAnswers) {
    struct Case {
        int card;
        std::vector<int> owned;
        int square;
    };
    const Case cases[] = {
        {30, {}, kStartSquare},  // any square: START
        {34, {}, 38},            // a hotel: the first it has not got
        {34, {38}, 36},
        {34, {38, 36}, 35},
        {34, {38, 36, 35}, 38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("card " + std::to_string(c.card) + ", " + std::to_string(c.owned.size()) + " hotels");
        for (int s : {35, 36, 38}) squares[s].owner = 0;
        for (int s : c.owned) squares[s].owner = kComputer;
        players[kComputer].position = 5;  // SURPRISE 1
        currentPlayer = kComputer;
        const int chosen = AskOnCopy([&](const GameState& state) {
            const ComputerStrategy& strategy = StrategyFor(state, kComputer);
            return c.card == 30 ? strategy.ChoosesDestination(state, kComputer) : strategy.ChoosesHotel(state, kComputer);
        });
        EXPECT_EQ(chosen, c.square);

        ApplyCard(c.card);

        EXPECT_EQ(players[kComputer].position, c.square);
    }
}

}  // namespace

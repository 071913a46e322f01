// The board's landing odds: shares that sum to one, and the same shares as a
// long walk over the board by the rules of a turn, thrown die by die and card
// by card (written here again, plainly), and as the game's own turns played
// by a computer alone.
#include <cmath>
#include <random>

#include "computer/board_odds.h"
#include "game/game.h"
#include "state/game_events.h"
#include "state/instruments.h"
#include "base/program_exit.h"
#include "support/game_fixture.h"

namespace {

class BoardOddsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LoadBoard();
    }
};

// A walk of many turns by the rules, counting where each move ends, the
// landings that charge rent, the pay checks and where each turn begins.
struct Walk {
    SquareOdds resting{}, landings{}, turnStarts{};
    double moves = 0, turns = 0;

    void Play(long count) {
        std::mt19937_64 random(12345);
        auto draw = [&](int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); };
        int at = 1;
        for (long t = 0; t < count; ++t) {
            ++turns;
            ++turnStarts[at];
            for (int doubles = 0;;) {
                const int d1 = draw(6) + 1, d2 = draw(6) + 1;
                const bool isDouble = d1 == d2;
                at += d1 + d2;
                if (at > 44) at -= 44;
                ++moves;
                if (isDouble && ++doubles == 3) {
                    at = 12;
                    ++resting[12];
                    break;
                }
                bool noRent = false, court = at == 34;
                if (at == 5 || at == 20 || at == 37) {  // SURPRISE: 19 cards, 7 and 8 drawn again
                    int card;
                    do card = draw(19) + 1; while (card == 7 || card == 8);
                    switch (card) {
                        case 2: at = 13; noRent = true; break;
                        case 3: at = 27; break;
                        case 4: at = 15; break;
                        case 6: court = true; break;
                        case 13: at = 28; break;
                        case 17: at = 8; noRent = true; break;
                    }
                } else if (at == 14 || at == 32 || at == 41) {  // TREASURE HUNT
                    switch (draw(19) + 20) {
                        case 21: at = 23; break;
                        case 22: at = 1; break;
                        case 26: at = 11; noRent = true; break;
                        case 27: at = 33; break;
                        case 28: at = 40; break;
                        case 29: at -= 3; break;
                        case 30: at = 1; break;   // the computer's choice of any square
                        case 34: at = 38; noRent = true; break;  // and of a hotel
                    }
                }
                if (court || at == 34) {
                    at = 12;
                    ++resting[12];
                    break;
                }
                ++resting[at];
                if (!noRent) ++landings[at];
                if (!isDouble) break;
            }
        }
    }
};

TEST_F(BoardOddsTest, TheSharesSumToOneAndAreWhereALongWalkByTheRulesEnds) {
    const BoardOdds& odds = OddsOfBoard(gameState);
    double resting = 0, starts = 0;
    for (int s = 1; s <= kSquareCount; ++s) {
        resting += odds.resting[s];
        starts += odds.turnStarts[s];
    }
    EXPECT_NEAR(resting, 1, 1e-12);
    EXPECT_NEAR(starts, 1, 1e-12);
    EXPECT_EQ(odds.resting[kReportToCourtSquare], 0);

    Walk walk;
    walk.Play(3'000'000);
    for (int s = 1; s <= kSquareCount; ++s) {
        SCOPED_TRACE("square " + std::to_string(s));
        // Five standard errors of the walk's share.
        const double p = odds.resting[s], n = walk.moves;
        EXPECT_NEAR(walk.resting[s] / n, p, 5 * std::sqrt(p * (1 - p) / n) + 1e-9);
        const double q = odds.turnStarts[s], t = walk.turns;
        EXPECT_NEAR(walk.turnStarts[s] / t, q, 5 * std::sqrt(q * (1 - q) / t) + 1e-9);
        // Landings a turn: a Poisson-like count, its error about sqrt(x / turns).
        const double l = odds.landings[s];
        EXPECT_NEAR(walk.landings[s] / t, l, 5 * std::sqrt(l / t) + 1e-9);
    }
}

// The game itself: a computer alone at the board (the other seat has left,
// holding the hotels, so that the card's hotel is the one the odds take)
// with money enough to pay its way out of court at once.
TEST_F(BoardOddsTest, TheGamesOwnTurnsBeginWhereTheOddsSay) {
    UseGameDirectory();
    InstallGameHooks();
    Seat({true, true}, 1e12);
    players[2].icon = 0;
    for (int s : {35, 36, 38}) squares[s].owner = 2;
    const BoardOdds& odds = OddsOfBoard(gameState);

    SquareOdds starts{};
    double turns = 0;
    const ListenToEvents listen([&](const GameEvent& e) {
        if (e.kind != EventKind::Turn) return;
        ++starts[players[1].position];
        ++turns;
    });
    RunnerInstrumentOptions options;
    options.maxTurns = 20000;
    RunnerInstruments limited(std::move(options));
    const ScopedInstruments installed(&limited);
    try {
        PlayGame();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, kExitTurnLimit);
    }
    ASSERT_EQ(turns, 20000);
    for (int s = 1; s <= kSquareCount; ++s) {
        SCOPED_TRACE("square " + std::to_string(s));
        const double q = odds.turnStarts[s];
        EXPECT_NEAR(starts[s] / turns, q, 5 * std::sqrt(q * (1 - q) / turns) + 1e-9);
    }
}

}  // namespace

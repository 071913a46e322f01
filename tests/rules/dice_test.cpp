// The throw of the dice: its faces, total and run of doubles are the rule's,
// taken from the game's random numbers; the picture of the fall draws from a
// stream of its own, so that no change of it changes a game.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/run.h"
#include "rules/rules.h"
#include "rules_fixture.h"
#include "screen/random.h"
#include "screen/sprites.h"
#include "state/game_state.h"
#include "state/saved_game.h"

namespace {

class DiceTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        Seat({false, false});
    }
    static std::string Roll(int d1, int d2) { return Tabs({"roll", std::to_string(d1), std::to_string(d2)}); }
};

TEST_F(DiceTest, AThrowCountsItsTotalAndTheRunOfDoubles) {
    struct Case {
        int d1, d2, doubles;
    } cases[] = {{3, 3, 1}, {6, 6, 2}, {2, 5, 0}, {4, 4, 1}, {1, 1, 2}, {1, 1, 3}, {6, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.d1) + std::to_string(c.d2));
        ForceDice({{c.d1, c.d2}});
        transcript.clear();
        EXPECT_EQ(RollDice(), c.d1 + c.d2);
        EXPECT_EQ(diceTotal, c.d1 + c.d2);
        EXPECT_EQ(doublesCount, c.doubles);
        EXPECT_EQ(transcript, std::vector<std::string>{Roll(c.d1, c.d2)});
        // The dice at rest show the throw.
        EXPECT_EQ(spriteIcon[kDie1], c.d1 - 1);
        EXPECT_EQ(spriteIcon[kDie2], c.d2 - 1);
    }
}

// A throw takes exactly its two faces from the game's numbers, die 1 first,
// and a forced throw none: the fall's own draws leave the game's stream alone.
TEST_F(DiceTest, TheFacesAreTheGamesNextTwoNumbersAndTheFallTakesNone) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        RandSeed(seed);
        const int d1 = Random(6) + 1, d2 = Random(6) + 1, next = Random(1000);
        RandSeed(seed);
        transcript.clear();
        RollDice();
        EXPECT_EQ(transcript, std::vector<std::string>{Roll(d1, d2)});
        EXPECT_EQ(Random(1000), next);

        RandSeed(seed);
        const int first = Random(1000);
        RandSeed(seed);
        ForceDice({{2, 5}});
        RollDice();
        EXPECT_EQ(Random(1000), first);
    }
}

TEST_F(DiceTest, TotalsFollowTheTwoDiceDistribution) {
    RandSeed(20240611);
    constexpr int kThrows = 3600;
    std::array<int, 13> totals{};
    for (int i = 0; i < kThrows; ++i) {
        const uint8_t before = doublesCount;
        const int total = RollDice();
        const int d1 = spriteIcon[kDie1], d2 = spriteIcon[kDie2];
        ASSERT_TRUE(d1 >= 0 && d1 <= 5 && d2 >= 0 && d2 <= 5);
        ASSERT_EQ(total, d1 + d2 + 2);
        ASSERT_EQ(doublesCount, d1 == d2 ? before + 1 : 0);
        ++totals[total];
    }
    double chi = 0;
    for (int t = 2; t <= 12; ++t) {
        const double expected = kThrows * (6 - std::abs(t - 7)) / 36.0;
        chi += (totals[t] - expected) * (totals[t] - expected) / expected;
    }
    EXPECT_LT(chi, 29.59) << "chi-square over 10 degrees of freedom";  // p = 0.001
}

// Whole games of three computers, played as the runner plays them.
class DicePictureTest : public GameTest {
protected:
    struct Played {
        int code = -1;
        std::vector<std::string> lines;
        std::string state;
        std::vector<int> rests;  // where the two dice came to rest, throw by throw
        int64_t end = 0;         // the virtual clock at the end
    };

    // With `otherFall` the tumble's numbers are seeded anew once the first
    // turn begins: every fall after it stops elsewhere, after another number
    // of steps, from other faces.
    Played Play(uint64_t seed, bool otherFall) {
        ResetProgram();
        Played out;
        bool reseeded = false;
        HeadlessOptions options;
        options.seed = seed;
        options.keys = "ENTER ENTER DOWN ENTER DOWN ENTER DOWN ENTER ESC";
        options.transcript = [&](const std::string& line) {
            out.lines.push_back(line);
            if (otherFall && !reseeded && line.rfind("turn\t", 0) == 0) {
                SeedTumble(seed + 1000);
                reseeded = true;
            }
            if (line.rfind("roll\t", 0) == 0) out.rests.push_back(spriteY[kDie1] * 1000 + spriteY[kDie2]);
        };
        RunnerInstrumentOptions instrumentOptions;
        instrumentOptions.maxTurns = 2000;
        instrumentOptions.transcript = options.transcript;
        HeadlessPlatform runner(std::move(options));
        RunnerInstruments runnerInstruments(std::move(instrumentOptions));
        const ScopedInstruments installed(&runnerInstruments);
        out.code = RunProgram(runner);
        out.end = runner.nowMs();
        out.state = GameStateText();
        return out;
    }
};

TEST_F(DicePictureTest, AnotherFallOfTheDiceChangesNoGame) {
    UseGameDirectory();
    for (uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        const Played plain = Play(seed, false);
        const Played other = Play(seed, true);
        ASSERT_EQ(plain.code, 0) << "a winner";
        EXPECT_EQ(other.code, plain.code);
        EXPECT_EQ(other.lines, plain.lines);
        EXPECT_EQ(other.state, plain.state);
        // The picture did change.
        EXPECT_NE(other.rests, plain.rests);
        EXPECT_NE(other.end, plain.end);
    }
}

}  // namespace

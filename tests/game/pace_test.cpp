// The computers' pace: the same turn at every pace, only its pauses shorter.
#include <string>
#include <vector>

#include "app/runner_instruments.h"
#include "game/game.h"
#include "screen/pace.h"
#include "screen/random.h"
#include "state/game_state.h"
#include "state/saved_game.h"
#include "support/game_fixture.h"

namespace {

class PaceTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseGameDirectory();
        InstallGameHooks();
    }

    struct Run {
        std::vector<std::string> lines;
        std::vector<int64_t> at;  // the clock when each line was written
        std::string state;
        int64_t end = 0;          // the human's menu is up
    };

    // A computer (player 1) plays one turn from square 1 with the dice given;
    // the human after him has no key, so the run stops at his menu.
    Run ComputerTurn(ComputerSpeed speed, std::pair<int, int> dice, std::vector<int> cards) {
        ResetGameState();
        LoadBoard();
        RandSeed(1);
        Seat({true, false});
        SetComputerSpeed(speed);
        RunnerInstrumentOptions options;
        Run run;
        options.transcript = [this, &run](const std::string& line) {
            run.lines.push_back(line);
            run.at.push_back(platform().nowMs());
        };
        options.dice = {dice};
        options.cards = std::move(cards);
        RunnerInstruments instruments(std::move(options));
        const ScopedInstruments installed(&instruments);
        try {
            PlayGame();
        } catch (const ProgramExit& e) {
            EXPECT_EQ(e.code, kExitKeysExhausted);
        }
        run.end = platform().nowMs();
        run.state = GameStateText();
        SetComputerSpeed(ComputerSpeed::Normal);
        return run;
    }

    // The time the dice took to fall: each roll line is written as they come
    // to rest, right after the line before it.
    static int64_t Dice(const Run& r) {
        int64_t ms = 0;
        for (size_t i = 1; i < r.lines.size(); ++i)
            if (r.lines[i].rfind("roll\t", 0) == 0) ms += r.at[i] - r.at[i - 1];
        return ms;
    }
    // From the start of the turn to the next player's menu, less the dice.
    static int64_t Pauses(const Run& r) { return r.end - r.at.front() - Dice(r); }
};

}  // namespace

TEST_F(PaceTest, EveryPacePlaysTheSameTurnWithShorterPauses) {
    struct Case {
        const char* what;
        std::pair<int, int> dice;
        std::vector<int> cards;
    } cases[] = {
        {"a business bought", {1, 2}, {}},
        {"a fee, a double's second throw, a business bought", {1, 1}, {}},
        {"a card drawn", {1, 3}, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Run normal = ComputerTurn(ComputerSpeed::Normal, c.dice, c.cards);
        const Run fast = ComputerTurn(ComputerSpeed::Fast, c.dice, c.cards);
        const Run fastest = ComputerTurn(ComputerSpeed::Fastest, c.dice, c.cards);

        EXPECT_EQ(fast.lines, normal.lines);
        EXPECT_EQ(fastest.lines, normal.lines);
        EXPECT_EQ(fast.state, normal.state);
        EXPECT_EQ(fastest.state, normal.state);
        EXPECT_EQ(Dice(fast), Dice(normal)) << "the dice fall as they always do";
        EXPECT_EQ(Dice(fastest), Dice(normal));

        int pauses = 0, said = 0;
        for (const std::string& l : normal.lines) {
            if (l.rfind("list\t", 0) == 0) ++pauses;
            if (l.rfind("message\t", 0) == 0 || l.rfind("card\t", 0) == 0) ++said;
        }
        EXPECT_GT(Pauses(normal), 2000 * (pauses + said));
        // A pause of the time of day's seconds is up to 990 ms shorter.
        EXPECT_NEAR(Pauses(fast), Pauses(normal) / 3, 330 * (pauses + said) + 1);
        // The fastest keeps only a beat after each thing the computer says.
        EXPECT_EQ(Pauses(fastest), 400 * said);
    }
}

TEST(PaceWords, TheSettingsWordsNameEachPaceAndNothingElse) {
    for (ComputerSpeed s : {ComputerSpeed::Normal, ComputerSpeed::Fast, ComputerSpeed::Fastest})
        EXPECT_EQ(ComputerSpeedFromWord(ComputerSpeedWord(s)), s);
    EXPECT_EQ(ComputerSpeedFromWord("FAST"), ComputerSpeed::Fast);
    for (const char* bad : {"", "faster", "fast ", "3"}) EXPECT_FALSE(ComputerSpeedFromWord(bad)) << bad;
    EXPECT_EQ(NextComputerSpeed(ComputerSpeed::Fastest), ComputerSpeed::Normal);
}

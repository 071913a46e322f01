// Whole games between computer players, from the set-up to the winner, with
// the rules' invariants checked at every game event: no cash below zero,
// owners still in the game, offices within bounds, court only on the COURT
// ROOM square; and the events alone, applied to the game as it stood before
// the first of them, give every player's cash, every business's owner,
// offices and bankruptcy, and every token's square as the game has them.
#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

#include <filesystem>

#include "app/run.h"
#include "app/runner_instruments.h"
#include "game/game.h"
#include "platform/headless/headless_platform.h"
#include "screen/backend.h"
#include "screen/graph.h"
#include "state/game_events.h"
#include "state/game_state.h"
#include "support/event_board.h"

namespace {

namespace fs = std::filesystem;

// Watches one game through its events.
class InvariantWatch {
public:
    void OnEvent(const GameEvent& e) {
        ++events_;
        if (!started_) board_ = EventBoard::OfGame();
        started_ = true;
        board_.Apply(e);
        const std::string what = EventFields(e)[0];
        CheckState(what);
        const std::string difference = board_.DifferenceFromGame();
        if (!difference.empty()) Fault(difference, what);
        if (e.kind == EventKind::Won) winner_ = e.player;
    }

    std::vector<std::string> faults;
    int winner() const { return winner_; }

private:
    void Fault(const std::string& what, const std::string& event) {
        if (faults.size() < 10) faults.push_back(what + " at event " + std::to_string(events_) + ": " + event);
    }

    void CheckState(const std::string& event) {
        for (int p = 1; p <= playerCount; ++p) {
            if (players[p].cash < 0) Fault("negative cash of player " + std::to_string(p), event);
            if (players[p].courtTurns > 0 && players[p].position != kCourtSquare)
                Fault("in court off the court square", event);
        }
        for (int q = 1; q <= kSquareCount; ++q) {
            const Square& s = squares[q];
            if (s.owner != 0 && (s.owner > playerCount || players[s.owner].icon == 0))
                Fault("square " + std::to_string(q) + " owned by a player out of the game", event);
            if (s.offices > 5) Fault("more than five offices", event);
            if (s.offices > 0 && s.owner == 0) Fault("offices on a bank's business", event);
        }
    }

    EventBoard board_;
    bool started_ = false;
    int winner_ = 0;
    long events_ = 0;
};

// The seats' levels: one for each computer of the game.
using Levels = std::vector<ComputerLevel>;

class SoakTest : public testing::TestWithParam<Levels> {
protected:
    void SetUp() override {
        char buf[4096];
        oldDir_ = getcwd(buf, sizeof buf) ? buf : ".";
        std::string tmpl = (fs::temp_directory_path() / "valmorada-soak-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        dir_ = tmpl;
        for (const auto& entry : fs::directory_iterator(VALMORADA_GAME_DIR))
            fs::copy(entry.path(), fs::path(dir_) / entry.path().filename());
        ASSERT_EQ(chdir(dir_.c_str()), 0);
    }
    void TearDown() override {
        SetPlatform(nullptr);
        [[maybe_unused]] int rc = chdir(oldDir_.c_str());
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The set-up by keys; from then on no key is pressed.
    static std::string SetUpKeys(int computers) {
        std::string keys = "ENTER ENTER";  // the introduction, "Start a new game"
        for (int i = 0; i < computers; ++i) keys += " DOWN ENTER";
        if (computers < 6) keys += " ESC";
        return keys;
    }

    std::string dir_, oldDir_;
};

// Classic computers never trade, so only the board's figures make their
// games end: rent must drain a player who owns little faster than pay checks
// fill him up. Strong computers deal with each other and with the rest, by
// the rules' own deals. Every game here must come to a winner well inside
// the turn limit.
TEST_P(SoakTest, ComputerGamesKeepTheRulesAndTheLastOneLeftWins) {
    const Levels& levels = GetParam();
    const int computers = static_cast<int>(levels.size());
    // CI plays 10 seeds a player count; `make soak SOAK_SEEDS=N` plays more.
    const char* wanted = std::getenv("SOAK_SEEDS");
    const uint64_t seeds = wanted && std::atoi(wanted) > 0 ? static_cast<uint64_t>(std::atoi(wanted)) : 10;
    for (uint64_t seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE(testing::Message() << computers << " computers, seed " << seed);
        ResetProgram();
        InvariantWatch watch;
        HeadlessOptions options;
        options.seed = seed;
        options.keys = SetUpKeys(computers);
        RunnerInstrumentOptions instrumentOptions;
        instrumentOptions.maxTurns = 2000;
        for (int seat = 1; seat <= computers; ++seat) instrumentOptions.levels.emplace_back(seat, levels[seat - 1]);
        HeadlessPlatform platform(std::move(options));
        RunnerInstruments instruments(std::move(instrumentOptions));

        const ScopedInstruments installed(&instruments);
        const ListenToEvents listening([&watch](const GameEvent& e) { watch.OnEvent(e); });
        const int code = RunProgram(platform);

        EXPECT_TRUE(watch.faults.empty()) << testing::PrintToString(watch.faults);
        EXPECT_EQ(playerCount, computers);
        int left = 0;
        for (int p = 1; p <= playerCount; ++p) left += players[p].icon != 0;
        EXPECT_EQ(code, 0) << "the game did not come to a winner within the turn limit";
        EXPECT_EQ(left, 1);
        EXPECT_TRUE(watch.winner() >= 1 && players[watch.winner()].icon != 0) << "won by " << watch.winner();
    }
}

constexpr ComputerLevel C = ComputerLevel::Classic, E = ComputerLevel::Easy, S = ComputerLevel::Strong;
INSTANTIATE_TEST_SUITE_P(Players, SoakTest,
                         testing::Values(Levels{C, C}, Levels{C, C, C}, Levels{C, C, C, C}, Levels{C, C, C, C, C},
                                         Levels{C, C, C, C, C, C}));
INSTANTIATE_TEST_SUITE_P(Levels, SoakTest,
                         testing::Values(Levels{S, S}, Levels{S, C, E}, Levels{S, S, S, S}, Levels{E, S, C, S, E, C}));

}  // namespace

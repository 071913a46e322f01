// Whole games between computer players, from the set-up to the winner, with
// the rules' invariants checked at every event of the transcript: no cash
// below zero, owners still in the game, offices within bounds, court only on
// the COURT ROOM square, and every dollar that moves accounted for.
#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <regex>
#include <sstream>

#include "app/run.h"
#include "app/runner_instruments.h"
#include "game/game.h"
#include "platform/headless/headless_platform.h"
#include "screen/backend.h"
#include "screen/graph.h"
#include "state/game_state.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

struct Snapshot {
    std::array<double, 7> cash{};
    std::array<int, 7> icon{};
    std::array<int, 45> owner{}, offices{};
    std::array<bool, 45> bankrupt{};

    static Snapshot Take() {
        Snapshot s;
        for (int p = 1; p <= playerCount; ++p) {
            s.cash[p] = players[p].cash;
            s.icon[p] = players[p].icon;
        }
        for (int q = 1; q <= kSquareCount; ++q) {
            s.owner[q] = squares[q].owner;
            s.offices[q] = squares[q].offices;
            s.bankrupt[q] = squares[q].bankrupt;
        }
        return s;
    }
    double Total() const {
        double t = 0;
        for (double c : cash) t += c;
        return t;
    }
};

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string f;
    while (std::getline(in, f, '\t')) out.push_back(f);
    if (!line.empty() && line.back() == '\t') out.push_back("");
    return out;
}

int PlayerNamed(const std::string& name) {
    for (int p = 1; p <= playerCount; ++p)
        if (players[p].name == name) return p;
    return 0;
}

// Watches one game. Money that moves without a message of its own is worked
// out from the board: offices sold back or built, businesses put into or
// taken out of bankruptcy by the same owner.
class InvariantWatch {
public:
    void OnEvent(const std::string& written) {
        const std::string line = WithoutDecider(written);
        ++events_;
        if (playerCount < 2) return;  // still in the set-up
        const Snapshot now = Snapshot::Take();
        if (started_) {
            CheckState(line);
            CheckMoney(line, now);
        }
        started_ = true;
        before_ = now;
        if (line.rfind("message\tWE HAVE A WINNER!!", 0) == 0) winner_ = true;
    }

    std::vector<std::string> faults;
    bool winner() const { return winner_; }

private:
    void Fault(const std::string& what, const std::string& line) {
        if (faults.size() < 10) faults.push_back(what + " at event " + std::to_string(events_) + ": " + line);
    }

    void CheckState(const std::string& line) {
        for (int p = 1; p <= playerCount; ++p) {
            if (players[p].cash < 0) Fault("negative cash of player " + std::to_string(p), line);
            if (players[p].courtTurns > 0 && players[p].position != kCourtSquare)
                Fault("in court off the court square", line);
        }
        for (int q = 1; q <= kSquareCount; ++q) {
            const Square& s = squares[q];
            if (s.owner != 0 && (s.owner > playerCount || players[s.owner].icon == 0))
                Fault("square " + std::to_string(q) + " owned by a player out of the game", line);
            if (s.offices > 5) Fault("more than five offices", line);
            if (s.offices > 0 && s.owner == 0) Fault("offices on a bank's business", line);
        }
    }

    // Money the board changes explain, between the last event and this one.
    double SilentFlows(const Snapshot& now) const {
        double flow = 0;
        for (int q = 1; q <= kSquareCount; ++q) {
            if (now.owner[q] != before_.owner[q] || now.owner[q] == 0) continue;
            flow += static_cast<double>(before_.offices[q] - now.offices[q]) * squares[q].officeCost;
            if (now.bankrupt[q] && !before_.bankrupt[q]) flow += squares[q].liquidationValue;
            if (!now.bankrupt[q] && before_.bankrupt[q]) flow -= squares[q].recoveryCost;
        }
        return flow;
    }

    void CheckMoney(const std::string& line, const Snapshot& now) {
        static const std::regex receive(R"(^Receive \$ *(\d+) in cash!$)");
        static const std::regex payCheck(R"(^Receive \$4000 pay check$)");
        static const std::regex toBank(R"(^You paid  \$ *(\d+) to the bank\.$)");
        static const std::regex toPlayer(R"(^Paid \$ *(\d+) in cash to (.*)$)");
        static const std::regex interest(R"(^You receive  \$ *(\d+)$)");
        static const std::regex buying(R"(for  \$ *(\d+)$)");

        double flow = SilentFlows(now) + pending_;
        pending_ = 0;
        const auto f = Fields(line);
        std::smatch m;
        if (!f.empty() && f[0] == "message" && f.size() >= 4) {
            const std::string& l1 = f[1];
            const std::string& l2 = f[2];
            if (std::regex_match(l2, m, receive)) {
                flow += std::stod(m[1]);
            } else if (std::regex_match(l2, payCheck)) {
                flow += 4000;
            } else if (std::regex_match(l2, m, toBank)) {
                flow -= std::stod(m[1]);
            } else if (std::regex_match(l2, m, toPlayer)) {
                const int payee = PlayerNamed(m[2]);
                const double amount = std::stod(m[1]);
                if (payee == 0 || PlayerNamed(l1) == 0) {
                    Fault("payment between unknown players", line);
                } else if (now.cash[payee] - before_.cash[payee] != amount) {
                    Fault("payee did not get exactly the amount", line);
                }
            } else if (std::regex_match(l2, m, interest)) {
                pending_ = std::stod(m[1]);  // added once the message has closed
            } else if (l1 == "I AM BUYING" && std::regex_search(l2, m, buying)) {
                pending_ = -std::stod(m[1]);
            }
        }
        const double change = now.Total() - before_.Total();
        if (change != flow)
            Fault("money changed by " + std::to_string(change) + " where " + std::to_string(flow) +
                      " is accounted for",
                  line);
    }

    Snapshot before_;
    double pending_ = 0;
    bool started_ = false;
    bool winner_ = false;
    long events_ = 0;
};

class SoakTest : public testing::TestWithParam<int> {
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

// Computers never trade, so only the board's figures make their games end:
// rent must drain a player who owns little faster than pay checks fill him up.
// Every game here must come to a winner well inside the turn limit.
TEST_P(SoakTest, ComputerGamesKeepTheRulesAndTheLastOneLeftWins) {
    const int computers = GetParam();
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
        options.transcript = [&watch](const std::string& line) { watch.OnEvent(line); };
        RunnerInstrumentOptions instrumentOptions;
        instrumentOptions.maxTurns = 2000;
        instrumentOptions.transcript = options.transcript;
        HeadlessPlatform platform(std::move(options));
        RunnerInstruments instruments(std::move(instrumentOptions));

        const ScopedInstruments installed(&instruments);
        const int code = RunProgram(platform);

        EXPECT_TRUE(watch.faults.empty()) << testing::PrintToString(watch.faults);
        EXPECT_EQ(playerCount, computers);
        int left = 0;
        for (int p = 1; p <= playerCount; ++p) left += players[p].icon != 0;
        EXPECT_EQ(code, 0) << "the game did not come to a winner within the turn limit";
        EXPECT_TRUE(watch.winner());
        EXPECT_EQ(left, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Players, SoakTest, testing::Values(2, 3, 4, 5, 6));

}  // namespace

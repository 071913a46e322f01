// What a decision of the Strong computer costs, on positions of a game under
// way: four computers, the businesses spread over them and the bank, offices
// on the whole groups. The landing odds are worked out before the first
// measured call, as a game works them out at its first decision.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "computer/board_odds.h"
#include "computer/computer_player.h"
#include "state/board_file.h"
#include "state/game_state.h"

namespace {

constexpr int kStrong = 1;

std::vector<GameState> Positions() {
    ResetGameState();
    ReadBoardFileFrom(std::string(VALMORADA_GAME_FILES) + "/squares.dat");
    const GameState board = gameState;
    std::mt19937 random(7);
    std::vector<GameState> positions;
    for (int k = 0; k < 32; ++k) {
        GameState state = board;
        state.playerCount = 4;
        for (int p = 1; p <= 4; ++p) {
            state.players[p].icon = static_cast<uint8_t>(10 + p);
            state.players[p].position = static_cast<uint8_t>(1 + random() % 33);
            state.players[p].cash = 2000.0 + 1000.0 * (random() % 40);
            state.players[p].isComputer = true;
            // Against Classic computers, and in every other position against Strong ones.
            state.levels[p] = p == kStrong || k % 2 ? ComputerLevel::Strong : ComputerLevel::Classic;
        }
        for (uint8_t s : ownableSquares) state.squares[s].owner = static_cast<uint8_t>(random() % 5);
        for (int g = 0; g <= 7; ++g) {
            const int owner = state.squares[groupMembers[g][0]].owner;
            if (owner != 0 && OwnsWholeGroup(state, owner, g))
                for (uint8_t m : groupMembers[g])
                    if (m != 0) state.squares[m].offices = static_cast<uint8_t>(random() % 6);
        }
        positions.push_back(state);
    }
    OddsOfBoard(positions.front());
    return positions;
}

const std::vector<GameState>& ThePositions() {
    static const std::vector<GameState> positions = Positions();
    return positions;
}

const ComputerStrategy& strong = StrongStrategy();

template <typename Decide>
void Run(benchmark::State& st, Decide decide) {
    const auto& positions = ThePositions();
    std::size_t k = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(decide(positions[k]));
        k = (k + 1) % positions.size();
    }
}

void BM_StrongBuys(benchmark::State& st) {
    Run(st, [](const GameState& s) {
        for (uint8_t sq : ownableSquares)
            if (s.squares[sq].owner == 0) return strong.BuysBusiness(s, kStrong, sq);
        return false;
    });
}
// Its last business, where the pass begins: every move of the pass weighed.
void BM_StrongLooksAfterItsLastBusiness(benchmark::State& st) {
    Run(st, [](const GameState& s) {
        int last = 0;
        for (uint8_t sq : ownableSquares)
            if (s.squares[sq].owner == kStrong) last = sq;
        return last != 0 && strong.LooksAfter(s, kStrong, last) == HoldingsMove::Keep;
    });
}
void BM_StrongInCourt(benchmark::State& st) {
    Run(st, [](const GameState& s) { return strong.InCourt(s, kStrong, [](int) { return 0; }); });
}
void BM_StrongSellsToPay(benchmark::State& st) {
    Run(st, [](const GameState& s) { return strong.SellsToPay(s, kStrong, 30000).size(); });
}
void BM_StrongConsents(benchmark::State& st) {
    Run(st, [](const GameState& s) {
        for (uint8_t sq : ownableSquares)
            if (s.squares[sq].owner == kStrong)
                return strong.ConsentsToDeal(s, kStrong, Deal{2, kStrong, 0, SquareBit(sq), 5000});
        return Consent::Agrees;
    });
}
// The dearest decision: every deal with every other player weighed, the
// promising ones priced against the other side's answer. The slowest
// position's time is counted too (its quickest run, which the machine's
// other work did not lengthen).
void BM_StrongProposesADeal(benchmark::State& st) {
    const auto& positions = ThePositions();
    std::vector<double> slowest(positions.size(), 1e18);
    std::size_t k = 0;
    for (auto _ : st) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(strong.ProposesDeal(positions[k], kStrong).has_value());
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        slowest[k] = std::min(slowest[k], us);
        k = (k + 1) % positions.size();
    }
    st.counters["slowest_position_us"] = *std::max_element(slowest.begin(), slowest.end());
}

}  // namespace

BENCHMARK(BM_StrongBuys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrongLooksAfterItsLastBusiness)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrongInCourt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrongSellsToPay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrongConsents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrongProposesADeal)->Unit(benchmark::kMicrosecond);

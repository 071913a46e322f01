// A headless run as the simulation figures take it: three computer players
// from the start, every page drawn, the transcript written, on the runner's
// virtual clock; seed 39, whose game is won in its 330th turn. Stopped before
// the first turn it is the cost of a run's start; played to the end, less
// that, the cost of the turns.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/runner_instruments.h"
#include "game/game.h"
#include "screen/backend.h"

namespace fs = std::filesystem;

namespace {

// A copy of the built run directory, which the runs play in.
struct RunDirectory {
    RunDirectory() {
        char pattern[] = "/tmp/valmorada-bench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        path = pattern;
        fs::copy(VALMORADA_GAME_FILES, path, fs::copy_options::recursive);
        std::ofstream(path / "keys") << "ENTER ENTER DOWN ENTER DOWN ENTER DOWN ENTER ESC\n";
    }
    ~RunDirectory() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

int Run(const RunDirectory& dir, int turns) {
    std::vector<std::string> args = {"valmorada-headless",  "--dir",        dir.path.string(),
                                     "--seed",              "39",           "--keys",
                                     (dir.path / "keys").string(), "--transcript", (dir.path / "log").string(),
                                     "--max-turns",         std::to_string(turns)};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const fs::path before = fs::current_path();
    ResetProgram();
    const int code = RunHeadless(static_cast<int>(args.size()), argv.data());
    SetPlatform(nullptr);
    fs::current_path(before);
    return code;
}

// The turns the last run played, from its transcript.
int TurnsPlayed(const RunDirectory& dir) {
    std::ifstream log(dir.path / "log");
    int turns = 0;
    for (std::string line; std::getline(log, line);) turns += line.rfind("turn\t", 0) == 0;
    return turns;
}

void BM_HeadlessStart(benchmark::State& state) {
    const RunDirectory dir;
    for (auto _ : state)
        if (Run(dir, 0) != kExitTurnLimit) {
            state.SkipWithError("the run did not stop before the first turn");
            break;
        }
}

void BM_HeadlessGame(benchmark::State& state) {
    const RunDirectory dir;
    for (auto _ : state)
        if (Run(dir, 2000) != 0) {
            state.SkipWithError("the game was not won");
            break;
        }
    const int turns = TurnsPlayed(dir);
    state.SetItemsProcessed(state.iterations() * turns);
    state.counters["turns"] = turns;
}

}  // namespace

BENCHMARK(BM_HeadlessStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessGame)->Unit(benchmark::kMillisecond);

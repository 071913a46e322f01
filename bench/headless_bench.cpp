// A headless run as the simulation figures take it: three computer players
// from the start, every page drawn, the transcript written, on the runner's
// virtual clock. Stopped before the first turn it is the cost of a run's
// start; stopped after 60 turns, less that, the cost of the turns.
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

// Seed 39's game lasts well beyond 60 turns.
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

void BM_HeadlessRun(benchmark::State& state) {
    const RunDirectory dir;
    const int turns = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (Run(dir, turns) != kExitTurnLimit) {
            state.SkipWithError("the game did not reach the turn limit");
            break;
        }
    }
    if (turns > 0) state.SetItemsProcessed(state.iterations() * turns);
}

}  // namespace

BENCHMARK(BM_HeadlessRun)->ArgName("turns")->Arg(0)->Arg(60)->Unit(benchmark::kMillisecond);

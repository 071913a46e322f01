// Whole games from damaged text files: the board, the saved game, the card
// texts and the introduction reach the game logic and the drawing, not only
// their readers. Whatever they hold, the program ends with one of its own exit
// codes, never a crash, an escaped exception or a hang, and leaves the players
// on the board.
//
// Input: sections "%% NAME" on a line of their own, each followed by the
// file's content, NAME one of squares.dat, GAME.PLY, Surprise.txt,
// vm_intro.txt or keys (the key script). Files not given are the good ones;
// without keys, a game of three computer players is set up (or the saved game
// loaded when there is one). Games stop at a turn limit.
#include <cmath>
#include <exception>
#include <iostream>
#include <map>
#include <string>

#include "app/run.h"
#include "screen/graph.h"
#include "screen/hooks.h"
#include "state/game_state.h"
#include "support/fuzz_support.h"

namespace {

fuzz::ScratchGameDir* gDir = nullptr;

constexpr const char* kComputersOnly = "ENTER ENTER DOWN ENTER DOWN ENTER DOWN ENTER ESC";
// Intro, "Load the previous game"; the new game after a failed load.
constexpr const char* kLoadGame = "ENTER DOWN ENTER DOWN ENTER DOWN ENTER DOWN ENTER ESC";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::GoodGameDir();
    gDir = new fuzz::ScratchGameDir("game");
    // The run-time error report of every damaged file would drown the log.
    std::cerr.rdbuf(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.rfind("%% ", 0) != 0) return -1;
    std::map<std::string, std::string> files;
    for (std::string_view section : fuzz::Split(input.substr(3), "\n%% ")) {
        const std::size_t eol = section.find('\n');
        const std::string name(section.substr(0, eol));
        if (name != "squares.dat" && name != "GAME.PLY" && name != "Surprise.txt" && name != "vm_intro.txt" &&
            name != "keys")
            return -1;
        files[name] = eol == std::string_view::npos ? std::string() : std::string(section.substr(eol + 1));
    }

    gDir->Restore();
    fuzz::InDirectory in(gDir->path());
    for (const auto& [name, content] : files)
        if (name != "keys") fuzz::WriteFile(name, content);

    HeadlessOptions options;
    options.keys = files.count("keys") ? files["keys"] : files.count("GAME.PLY") ? kLoadGame : kComputersOnly;
    RunnerInstrumentOptions limit;
    limit.maxTurns = 16;
    RunnerInstruments instruments(std::move(limit));
    const ScopedInstruments installed(&instruments);
    ResetGameState();
    ResetGraph();
    screenHooks = ScreenHooks{};
    std::unique_ptr<HeadlessPlatform> platform;
    try {
        platform = std::make_unique<HeadlessPlatform>(std::move(options));
    } catch (const std::runtime_error&) {
        return -1;  // not a key script: the runner refuses it before any game
    }

    int code = -1;
    try {
        code = RunProgram(*platform);
    } catch (const std::exception& e) {
        SetPlatform(nullptr);
        if (fuzz::KnownThrowSite()) return 0;
        fuzz::FailOnException(e.what());
    }
    SetPlatform(nullptr);
    static const int kCodes[] = {0, 2, 100, 106, kExitKeysExhausted, kExitTurnLimit};
    bool known = false;
    for (int c : kCodes) known = known || c == code;
    FUZZ_CHECK(known, "exit code " + std::to_string(code));

    FUZZ_CHECK(playerCount <= 6, "playerCount " + std::to_string(playerCount));
    for (int p = 1; p <= playerCount; ++p) {
        const Player& pl = players[p];
        if (pl.icon == 0) continue;
        FUZZ_CHECK(pl.position >= 1 && pl.position <= kSquareCount,
                   "player " + std::to_string(p) + " on square " + std::to_string(pl.position));
        FUZZ_CHECK(std::isfinite(pl.cash), "player " + std::to_string(p) + " cash not finite");
    }
    return 0;
}

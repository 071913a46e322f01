// The headless runner's command line, with a key script it can read: any
// arguments end in one of the runner's exit codes, never in a crash or an
// internal error, and never write outside the run directory.
//
// Input: one argument a line; a line "%%" ends the arguments and the rest is
// written to the file "keys" in the run directory (so "--keys keys" reads it).
// Arguments naming other folders ('/' or "..") are not tried: the runner
// would write there. A turn limit is always added last, so that a game of
// computer players ends.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/run.h"
#include "app/runner_instruments.h"
#include "platform/headless/headless_platform.h"
#include "screen/graph.h"
#include "screen/hooks.h"
#include "state/game_state.h"
#include "support/fuzz_support.h"

namespace {

fuzz::ScratchGameDir* gDir = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::GoodGameDir();
    gDir = new fuzz::ScratchGameDir("runner");
    // "--keys -" reads standard input and "--transcript -" writes standard
    // output; neither may wait on or fill the terminal.
    if (!std::freopen("/dev/null", "r", stdin) || !std::freopen("/dev/null", "w", stdout))
        fuzz::Fail("cannot silence standard input and output");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view argText = input, keys;
    bool haveKeys = false;
    if (input.rfind("%%\n", 0) == 0) {
        argText = {};
        keys = input.substr(3);
        haveKeys = true;
    } else if (std::size_t at = input.find("\n%%\n"); at != std::string_view::npos) {
        argText = input.substr(0, at);
        keys = input.substr(at + 4);
        haveKeys = true;
    }
    std::vector<std::string> args = {"valmorada-headless"};
    if (!argText.empty())
        for (std::string_view a : fuzz::Split(argText, "\n")) {
            if (a.find('/') != std::string_view::npos || a.find("..") != std::string_view::npos) return -1;
            if (a.find('\0') != std::string_view::npos) return -1;  // no such argument can be passed
            args.emplace_back(a);
        }
    if (args.size() > 40) return -1;
    args.push_back("--max-turns=30");

    gDir->Restore();
    fuzz::InDirectory in(gDir->path());  // and back, after --dir too
    if (haveKeys) fuzz::WriteFile("keys", keys);

    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    ResetGameState();
    ResetGraph();
    screenHooks = ScreenHooks{};
    const int code = RunHeadless(static_cast<int>(args.size()), argv.data());
    SetPlatform(nullptr);
    if (code == kExitInternalError) {
        if (fuzz::KnownThrowSite()) return 0;
        fuzz::FailOnException("the runner's internal error (exit 70)");
    }
    static const int kCodes[] = {0, 1, 2, 100, 106, kExitKeysExhausted, kExitTurnLimit, kExitUsage, kExitOutputFailed};
    bool known = false;
    for (int c : kCodes) known = known || c == code;
    FUZZ_CHECK(known, "exit code " + std::to_string(code));
    return 0;
}

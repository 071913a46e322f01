// The game on a web page. Its run directory is the packed data at /game; the
// saved game lives in the browser's storage too, put back into /game at
// every start; the page offers to play again when the program ends.
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "app/run.h"
#include "app/speed_setting.h"
#include "platform/web/web_platform.h"
#include "state/saved_game.h"

namespace {

constexpr const char* kRunDirectory = "/game";

// --seed N, as the page passes ?seed=N: a whole number 0..2^64-1, as
// valmorada-headless takes it.
std::optional<uint64_t> SeedOption(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) != "--seed") continue;
        const std::string_view value = argv[i + 1];
        uint64_t seed = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
        // At most 20 digits, leading zeros included, as the runner takes it.
        if (error == std::errc() && end == value.data() + value.size() && !value.empty() && value.size() <= 20)
            return seed;
        std::fprintf(stderr, "valmorada: the seed '%s' is not a whole number; the clock seeds the game\n",
                     argv[i + 1]);
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    WebPlatform platform(SeedOption(argc, argv));
    int code = kExitInternalError;
    if (chdir(kRunDirectory) == 0) {
        RestoreKeptFiles(kRunDirectory);
        SetSavedGameKeeper(KeepInBrowser);
        UseKeptComputerSpeed(KeepInBrowser);
        code = RunProgram(platform);
    } else {
        std::fprintf(stderr, "valmorada: the game's files are missing\n");
    }
    platform.ended(code);
    return code;
}

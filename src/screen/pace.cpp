/*
 * Keeps one pace for the whole run and scales a computer player's waits by it. The pace is read at
 * each call, so a change counts from the next wait worked out. Only ChangeComputerSpeed tells the
 * keeper; SetComputerSpeed just stores, so a pace can be set without being saved again.
 */
#include "screen/pace.h"
#include "state/translation.h"

#include <algorithm>
#include <cctype>

namespace {

ComputerSpeed gSpeed = ComputerSpeed::Normal;
void (*gKeeper)(ComputerSpeed) = nullptr;

// Long enough to read that something was said, short enough not to wait on.
constexpr int kMessageBeatMs = 400;

bool SameWord(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Each pace as the player reads it and as the settings file keeps it.
struct Pace {
    ComputerSpeed speed;
    const char* name;
    const char* word;
};
// PaceOf indexes this by the enum's value, so the rows must keep the enum's order.
constexpr Pace kPaces[] = {
    {ComputerSpeed::Normal, TrKey("Normal"), "normal"},
    {ComputerSpeed::Fast, TrKey("Fast"), "fast"},
    {ComputerSpeed::Fastest, TrKey("Fastest"), "fastest"},
};
const Pace& PaceOf(ComputerSpeed speed) { return kPaces[static_cast<int>(speed)]; }

}  // namespace

ComputerSpeed CurrentComputerSpeed() { return gSpeed; }
void SetComputerSpeed(ComputerSpeed speed) { gSpeed = speed; }

ComputerSpeed NextComputerSpeed(ComputerSpeed speed) {
    return speed == ComputerSpeed::Fastest ? ComputerSpeed::Normal : static_cast<ComputerSpeed>(static_cast<int>(speed) + 1);
}

const char* ComputerSpeedName(ComputerSpeed speed) { return PaceOf(speed).name; }
const char* ComputerSpeedWord(ComputerSpeed speed) { return PaceOf(speed).word; }

std::optional<ComputerSpeed> ComputerSpeedFromWord(std::string_view word) {
    for (const Pace& p : kPaces)
        if (SameWord(word, p.word)) return p.speed;
    return std::nullopt;
}

int PacedPauseMs(int ms) {
    switch (gSpeed) {
        case ComputerSpeed::Normal: return ms;
        // Whole milliseconds, rounded down: 1000 gives 333, and 2 gives 0.
        case ComputerSpeed::Fast: return ms / 3;
        case ComputerSpeed::Fastest: break;
    }
    return 0;
}

int PacedMessageMs(int ms) {
    // At Fastest 1500 becomes 400, while 250 stays 250: the beat shortens a message, never
    // lengthens it.
    return gSpeed == ComputerSpeed::Fastest ? std::min(ms, kMessageBeatMs) : PacedPauseMs(ms);
}

void SetComputerSpeedKeeper(void (*keeper)(ComputerSpeed)) { gKeeper = keeper; }

ComputerSpeed ChangeComputerSpeed() {
    // Stored before the keeper runs, so CurrentComputerSpeed already gives the new pace there.
    gSpeed = NextComputerSpeed(gSpeed);
    if (gKeeper) gKeeper(gSpeed);
    return gSpeed;
}

void ResetPace() {
    gSpeed = ComputerSpeed::Normal;
    gKeeper = nullptr;
}

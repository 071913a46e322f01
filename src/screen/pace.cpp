#include "screen/pace.h"

#include <algorithm>
#include <cctype>

namespace {

ComputerSpeed gSpeed = ComputerSpeed::Normal;
void (*gKeeper)(ComputerSpeed) = nullptr;

// Long enough to read that something was said, short enough not to wait on.
constexpr int kMessageBeatMs = 400;

bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

ComputerSpeed CurrentComputerSpeed() { return gSpeed; }
void SetComputerSpeed(ComputerSpeed speed) { gSpeed = speed; }

ComputerSpeed NextComputerSpeed(ComputerSpeed speed) {
    switch (speed) {
        case ComputerSpeed::Normal: return ComputerSpeed::Fast;
        case ComputerSpeed::Fast: return ComputerSpeed::Fastest;
        case ComputerSpeed::Fastest: break;
    }
    return ComputerSpeed::Normal;
}

const char* ComputerSpeedName(ComputerSpeed speed) {
    switch (speed) {
        case ComputerSpeed::Normal: return "Normal";
        case ComputerSpeed::Fast: return "Fast";
        case ComputerSpeed::Fastest: break;
    }
    return "Fastest";
}

const char* ComputerSpeedWord(ComputerSpeed speed) {
    switch (speed) {
        case ComputerSpeed::Normal: return "normal";
        case ComputerSpeed::Fast: return "fast";
        case ComputerSpeed::Fastest: break;
    }
    return "fastest";
}

std::optional<ComputerSpeed> ComputerSpeedFromWord(std::string_view word) {
    for (ComputerSpeed s : {ComputerSpeed::Normal, ComputerSpeed::Fast, ComputerSpeed::Fastest})
        if (SameWord(word, ComputerSpeedWord(s))) return s;
    return std::nullopt;
}

int PacedPauseMs(int ms) {
    switch (gSpeed) {
        case ComputerSpeed::Normal: return ms;
        case ComputerSpeed::Fast: return ms / 3;
        case ComputerSpeed::Fastest: break;
    }
    return 0;
}

int PacedMessageMs(int ms) {
    return gSpeed == ComputerSpeed::Fastest ? std::min(ms, kMessageBeatMs) : PacedPauseMs(ms);
}

void SetComputerSpeedKeeper(void (*keeper)(ComputerSpeed)) { gKeeper = keeper; }

ComputerSpeed ChangeComputerSpeed() {
    gSpeed = NextComputerSpeed(gSpeed);
    if (gKeeper) gKeeper(gSpeed);
    return gSpeed;
}

void ResetPace() {
    gSpeed = ComputerSpeed::Normal;
    gKeeper = nullptr;
}

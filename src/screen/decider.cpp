#include "screen/decider.h"

#include "screen/backend.h"
#include "state/game_state.h"

namespace {

// The seat the innermost scope names; below zero when none does.
constexpr int kOnTurn = -1;
int gNamed = kOnTurn;
// What the backend was last told; below zero when that is not known.
constexpr int kUnknown = -1;
int gTold = kUnknown;

}  // namespace

int Decider() {
    if (gNamed != kOnTurn) return gNamed;
    return currentPlayer >= 1 && currentPlayer <= 6 ? currentPlayer : kNobody;
}

bool DeciderIsComputer() {
    const int seat = Decider();
    return seat >= 1 && seat <= 6 && players[seat].isComputer;
}

std::string DeciderField() { return "@" + std::to_string(Decider()); }

void TellDecider() {
    const int seat = Decider();
    if (seat == gTold || !HavePlatform()) return;
    gTold = seat;
    CurrentPlatform().setDecider(seat);
}

DeciderScope::DeciderScope(int seat) : before_(gNamed) {
    gNamed = seat >= 1 && seat <= 6 ? seat : kNobody;
    TellDecider();
}

void DeciderScope::End() {
    if (!active_) return;
    active_ = false;
    gNamed = before_;
    TellDecider();
}

void ResetDecider() {
    gNamed = kOnTurn;
    // The backend may be a new one: the next wait tells it whatever it is.
    gTold = kUnknown;
}

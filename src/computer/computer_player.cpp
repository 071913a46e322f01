// Which strategy plays which seat: the seat's level.
#include "computer/computer_player.h"

// Leads from a seat to its level and on to a strategy; a level without a case of its own ends at
// Classic.
const ComputerStrategy& StrategyOfLevel(ComputerLevel level) {
    switch (level) {
        case ComputerLevel::Easy: return EasyStrategy();
        case ComputerLevel::Strong: return StrongStrategy();
        case ComputerLevel::Classic: break;
    }
    return ClassicStrategy();
}

// The range check comes before the index: seat 0 or 7 gets Classic without reading levels.
const ComputerStrategy& StrategyFor(const GameState& state, int seat) {
    return StrategyOfLevel(seat >= 1 && seat <= 6 ? state.levels[seat] : ComputerLevel::Classic);
}

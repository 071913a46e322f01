// Asking a computer strategy on a copy of the game.
#pragma once

#include "state/game_state.h"

// Runs ask on a copy of the game state while the game's own state is empty,
// then puts the game back as it was: a strategy that read anything but the
// state it is handed would answer for an empty board with nobody at it.
template <typename Ask>
auto AskOnCopy(Ask ask) {
    const GameState original = gameState;
    GameState copy = gameState;
    ResetGameState();
    auto answer = ask(copy);
    gameState = original;
    return answer;
}

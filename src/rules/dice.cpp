// The throw of the two dice: the faces from the game's random numbers, or the
// runner's forced dice; then their fall on the screen, the total and the run
// of doubles.
#include <algorithm>
#include <string>

#include "rules/rules.h"
#include "screen/random.h"
#include "screen/sprites.h"
#include "screen/transcript.h"
#include "state/game_state.h"
#include "state/instruments.h"

int RollDice() {
    int die[2];
    Instruments* instruments = CurrentInstruments();
    if (instruments && instruments->forcedDice(die[0], die[1])) {
        for (int& d : die) d = std::clamp(d, 1, 6);
    } else {
        die[0] = Random(6) + 1;
        die[1] = Random(6) + 1;
    }
    ShowDiceThrow(die[0], die[1]);

    diceTotal = static_cast<uint8_t>(die[0] + die[1]);
    if (die[0] == die[1])
        ++doublesCount;
    else
        doublesCount = 0;
    // Once the dice are at rest, as the player sees the throw.
    EmitEvent({.kind = EventKind::Rolled, .player = currentPlayer, .die1 = die[0], .die2 = die[1]});
    Transcript({"roll", std::to_string(die[0]), std::to_string(die[1])});
    return diceTotal;
}
